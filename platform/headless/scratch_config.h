// A settings folder of a replay's own, removed when the replay ends, however it ends.
#pragma once
#include <functional>
#include <string>

namespace zorvane {

// Makes a fresh folder in $TMPDIR (/tmp when unset or not absolute) holding settingsText as
// zorvane/settings.reg, and runs run() in a child process whose XDG_CONFIG_HOME is that folder, so the
// player's own settings are neither read nor changed. This process only waits, passing SIGINT, SIGTERM,
// SIGHUP and SIGQUIT on to the child (those it was not started ignoring, which both keep ignoring), and
// removes the folder whatever became of the child, a crash included.
// Returns the child's exit code; a child ended by a signal is reported in one line (naming what) and ends
// this process by the same signal when it was one of those passed on, else gives 128 + the signal.
// Returns -1 with why when the folder or the child cannot be made.
int RunWithScratchConfig(const std::string& settingsText, const std::string& what, const std::function<int()>& run,
                         std::string& why);

}  // namespace zorvane
