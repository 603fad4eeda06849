// The desktop's own folders for the picture chooser: home, pictures, desktop, downloads.
#pragma once
#include <string>

namespace zorvane {

// The folder user-dirs.dirs ($XDG_CONFIG_HOME/user-dirs.dirs) gives for key (XDG_PICTURES_DIR, ...), as
// xdg-user-dir tells it: the home folder when the file or the key is missing, or the folder does not exist.
std::string UserFolder(const char* key);

}  // namespace zorvane
