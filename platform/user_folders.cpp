// The named folders of the desktop, read from user-dirs.dirs.
#include "platform/user_folders.h"

#include <sys/stat.h>

#include <vector>

#include "platform/formats/file_read.h"
#include "platform/formats/user_dirs.h"
#include "platform/xdg_base.h"

namespace zorvane {

std::string UserFolder(const char* key) {
    std::string home = UserHome();
    const std::string config = XdgUserDir("XDG_CONFIG_HOME", ".config");
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (config.empty() ||
        ReadBoundedFile(config + "/user-dirs.dirs", std::size_t(64) << 10, bytes, why) != TFileRead::Read)
        return home;
    std::string dir =
        UserDirFrom(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), key, home);
    struct stat st = {};
    if (dir.empty() || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return home;
    return dir;
}

}  // namespace zorvane
