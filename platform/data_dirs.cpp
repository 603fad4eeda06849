// The search path of the optional data files: the starting folder first, as the game always did, then the
// XDG data folders, where an installed game keeps its tune and a player keeps faces.
// DIFFERENCE(optional-file-places): an installed game finds its tune from any folder.
#include "platform/data_dirs.h"

#include <cstdlib>

#include "platform/xdg_base.h"

namespace zorvane {

namespace {

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v != nullptr ? v : "";
}

// Only absolute entries are valid; a relative one is ignored.
bool Absolute(const std::string& dir) { return !dir.empty() && dir[0] == '/'; }

std::string InZorvane(std::string dir, std::string_view name) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir + "/zorvane/" + std::string(name);
}

}  // namespace

std::vector<std::string> DataFilePlaces(std::string_view name) {
    std::vector<std::string> places{std::string(name)};
    if (const std::string home = XdgUserDir("XDG_DATA_HOME", ".local/share"); !home.empty())
        places.push_back(InZorvane(home, name));
    std::string dirs = Env("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::size_t pos = 0;
    while (pos <= dirs.size()) {
        std::size_t colon = dirs.find(':', pos);
        if (colon == std::string::npos) colon = dirs.size();
        const std::string dir = dirs.substr(pos, colon - pos);
        if (Absolute(dir)) places.push_back(InZorvane(dir, name));
        pos = colon + 1;
    }
    return places;
}

}  // namespace zorvane
