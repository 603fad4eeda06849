// The desktop's own folders for the picture chooser: home, pictures, desktop, downloads.
#pragma once
#include <string>

namespace zorvane {

// The folder user-dirs.dirs ($XDG_CONFIG_HOME/user-dirs.dirs) gives for key (XDG_PICTURES_DIR, ...). When
// the file or the key is missing, the folder xdg-user-dirs' defaults give it (~/Pictures, ~/Desktop,
// ~/Downloads); the home folder when that folder does not exist either.
std::string UserFolder(const char* key);

}  // namespace zorvane
