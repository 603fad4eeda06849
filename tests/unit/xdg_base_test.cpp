// The player's own folders for settings and data follow one rule: the XDG variable when it is an absolute
// path, else the default under the home folder.
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/data_dirs.h"
#include "platform/registry.h"
#include "tests/unit/env_vars.h"

namespace zorvane {
namespace {

// The account's home, from the user database: what stands in for a HOME that is unset or not absolute.
std::string AccountHome() {
    const passwd* pw = getpwuid(getuid());
    return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "";
}

// What each variable decides, read back from the paths the game really uses.
std::string StripSuffix(const std::string& path, const std::string& suffix) {
    if (path.size() < suffix.size() || path.compare(path.size() - suffix.size(), suffix.size(), suffix) != 0)
        return "(" + path + ")";
    return path.substr(0, path.size() - suffix.size());
}
std::string DataHome() {
    // With one system folder the player's place, when there is one, is the second of three.
    const std::vector<std::string> places = DataFilePlaces("f");
    return places.size() == 3 ? StripSuffix(places[1], "/zorvane/f") : "(none)";
}
std::string ConfigHome() { return StripSuffix(RegistryFilePath(), "/zorvane/settings.reg"); }

struct TVariable {
    const char* Name;
    const char* UnderHome;
    std::string (*Decided)();
};

struct TCase {
    const char* What;
    std::optional<std::string> Value, Home;
    std::string Want;  // "~" stands for the account's home
};

TEST(XdgUserFolders, AnAbsoluteValueElseTheDefaultUnderHome) {
    const TVariable variables[] = {
        {"XDG_DATA_HOME", "/.local/share", DataHome},
        {"XDG_CONFIG_HOME", "/.config", ConfigHome},
    };
    const TCase cases[] = {
        {"unset", std::nullopt, "/home/u", "/home/u<default>"},
        {"empty", "", "/home/u", "/home/u<default>"},
        {"relative", "rel/dir", "/home/u", "/home/u<default>"},
        {"dot-relative", "./dir", "/home/u", "/home/u<default>"},
        {"absolute", "/x/dir", "/home/u", "/x/dir"},
        {"absolute, trailing slashes", "/x/dir//", "/home/u", "/x/dir"},
        {"home with a trailing slash", std::nullopt, "/home/u/", "/home/u<default>"},
        {"absolute without a home", "/x/dir", std::nullopt, "/x/dir"},
        {"unset without a home", std::nullopt, std::nullopt, "~<default>"},
        {"unset with a relative home", std::nullopt, "rel/home", "~<default>"},
        {"relative with an empty home", "rel/dir", "", "~<default>"},
    };
    const std::string account = AccountHome();
    ASSERT_FALSE(account.empty()) << "the test needs an account with a home folder";
    for (const TVariable& v : variables) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(v.Name) + ": " + c.What);
            test::TEnv env;
            env.Set("XDG_DATA_HOME", std::nullopt);
            env.Set("XDG_CONFIG_HOME", std::nullopt);
            env.Set("XDG_DATA_DIRS", "/system");
            env.Set(v.Name, c.Value);
            env.Set("HOME", c.Home);
            std::string want = c.Want;
            if (want.starts_with('~')) want = (account == "/" ? "" : account) + want.substr(1);
            if (const auto at = want.find("<default>"); at != std::string::npos)
                want.replace(at, 9, v.UnderHome);
            EXPECT_EQ(v.Decided(), want);
        }
    }
}

}  // namespace
}  // namespace zorvane
