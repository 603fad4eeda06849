// The player's own base folders by the XDG Base Directory rules, one rule for the settings and the data.
#pragma once
#include <string>
#include <string_view>

namespace zorvane {

// $HOME when it is an absolute path, else the account's home folder from the user database; "" when
// neither gives one.
std::string UserHome();

// The folder the variable names when it is an absolute path; unset, empty and relative values are invalid
// and ignored, and then UserHome()/underHome stands in. Trailing slashes are dropped; "" without a home.
std::string XdgUserDir(const char* variable, std::string_view underHome);

}  // namespace zorvane
