// A folder of one test's own below /tmp, removed with all it holds when the test is over.
#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace zorvane::test {

class TScratchFolder {
  public:
    explicit TScratchFolder(const std::string& name) {
        std::string pattern = "/tmp/zorvane-" + name + "-XXXXXX";
        if (const char* made = mkdtemp(pattern.data())) Path = made;
    }
    ~TScratchFolder() {
        std::error_code ec;
        if (!Path.empty()) std::filesystem::remove_all(Path, ec);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;

    std::filesystem::path Path;
};

}  // namespace zorvane::test
