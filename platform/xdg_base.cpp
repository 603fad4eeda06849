// The player's own base folders: the variable when it is valid, else the default under the home folder.
#include "platform/xdg_base.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace zorvane {

namespace {

// The rules allow absolute paths only; a relative one would name a different folder from every start.
bool Absolute(const char* dir) { return dir != nullptr && dir[0] == '/'; }

}  // namespace

std::string UserHome() {
    if (const char* home = std::getenv("HOME"); Absolute(home)) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && Absolute(pw->pw_dir)) return pw->pw_dir;
    return "";
}

std::string XdgUserDir(const char* variable, std::string_view underHome) {
    std::string dir;
    if (const char* v = std::getenv(variable); Absolute(v)) {
        dir = v;
    } else {
        dir = UserHome();
        if (dir.empty()) return "";
        if (dir.back() != '/') dir += '/';
        dir += underHome;
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace zorvane
