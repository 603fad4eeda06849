// The named folders of the desktop, read from user-dirs.dirs.
#include "platform/user_folders.h"

#include <sys/stat.h>

#include <string_view>
#include <vector>

#include "platform/formats/file_read.h"
#include "platform/formats/user_dirs.h"
#include "platform/xdg_base.h"

namespace zorvane {

namespace {

bool IsFolder(const std::string& path) {
    struct stat st = {};
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The folder under home that xdg-user-dirs' own defaults give a key, the one a desktop without a
// user-dirs.dirs (or one written before the key was) still has; "" for a key it gives none.
std::string_view DefaultSubfolder(std::string_view key) {
    if (key == "XDG_PICTURES_DIR") return "Pictures";
    if (key == "XDG_DESKTOP_DIR") return "Desktop";
    if (key == "XDG_DOWNLOAD_DIR") return "Downloads";
    return {};
}

}  // namespace

std::string UserFolder(const char* key) {
    std::string home = UserHome();
    const std::string config = XdgUserDir("XDG_CONFIG_HOME", ".config");
    std::vector<std::uint8_t> bytes;
    std::string why;
    std::string dir;
    if (!config.empty() &&
        ReadBoundedFile(config + "/user-dirs.dirs", std::size_t(64) << 10, bytes, why) == TFileRead::Read)
        dir = UserDirFrom(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), key,
                          home);
    if (dir.empty()) {
        // No entry for the key: its default folder, as xdg-user-dirs would have named it, when it is there.
        const std::string_view sub = DefaultSubfolder(key);
        if (!sub.empty() && !home.empty()) dir = home + (home.ends_with('/') ? "" : "/") + std::string(sub);
    }
    return IsFolder(dir) ? dir : home;
}

}  // namespace zorvane
