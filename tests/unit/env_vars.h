// Environment variables set or unset for one case, and put back as they were afterwards.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zorvane::test {

class TEnv {
  public:
    TEnv() = default;
    TEnv(const TEnv&) = delete;
    TEnv& operator=(const TEnv&) = delete;
    // Sets the variable to the value, or unsets it for none.
    void Set(const char* name, const std::optional<std::string>& value) {
        if (const char* old = std::getenv(name)) {
            Saved_.emplace_back(name, std::string(old));
        } else {
            Saved_.emplace_back(name, std::nullopt);
        }
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~TEnv() {
        for (auto it = Saved_.rbegin(); it != Saved_.rend(); ++it) {
            if (it->second) {
                setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                unsetenv(it->first.c_str());
            }
        }
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> Saved_;
};

}  // namespace zorvane::test
