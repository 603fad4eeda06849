// The desktop's named folders (pictures, desktop, downloads) as user-dirs.dirs lists them.
#pragma once
#include <string>
#include <string_view>

namespace zorvane {

// The folder of key (XDG_PICTURES_DIR, say) in the text of a user-dirs.dirs: a line KEY="$HOME/sub" or
// KEY="/absolute"; "" when the key is missing, or its value neither. home stands in for $HOME.
std::string UserDirFrom(std::string_view text, std::string_view key, const std::string& home);

}  // namespace zorvane
