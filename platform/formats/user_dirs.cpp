// user-dirs.dirs as xdg-user-dirs writes it: shell assignments of quoted paths, relative to $HOME or
// absolute, with backslash escapes.
#include "platform/formats/user_dirs.h"

namespace zorvane {

std::string UserDirFrom(std::string_view text, std::string_view key, const std::string& home) {
    std::string found;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
        if (line.substr(0, key.size()) != key || line.substr(key.size(), 2) != "=\"") continue;
        line.remove_prefix(key.size() + 2);
        const std::size_t close = line.rfind('"');
        if (close == std::string_view::npos) continue;
        line = line.substr(0, close);
        std::string value;
        if (line.substr(0, 5) == "$HOME") {
            value = home;
            line.remove_prefix(5);
            if (!line.empty() && line.front() != '/') continue;
        } else if (line.empty() || line.front() != '/') {
            continue;
        }
        for (std::size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            value += line[i];
        }
        while (value.size() > 1 && value.back() == '/') value.pop_back();
        found = value;  // the last assignment wins, as in the shell
    }
    return found;
}

}  // namespace zorvane
