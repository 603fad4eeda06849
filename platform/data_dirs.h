// Where the optional data files (music.mid, face.bmp, face.dxg) are looked for, in order.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The folder the game starts in first (the name as given, relative), then $XDG_DATA_HOME/zorvane/
// (~/.local/share/zorvane/ when unset, empty or relative, XdgUserDir), then DIR/zorvane/ for each DIR of
// $XDG_DATA_DIRS (/usr/local/share:/usr/share when unset or empty; relative entries are passed over).
std::vector<std::string> DataFilePlaces(std::string_view name);

}  // namespace zorvane
