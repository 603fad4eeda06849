// The desktop's named folders the picture chooser offers: the entry of user-dirs.dirs, else the folder
// xdg-user-dirs' defaults give the key, else home.
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/unit/env_vars.h"
#include "tests/unit/scratch_folder.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

// Each row describes a disk and a question: File and Folders are laid out first, then UserFolder
// is asked for Key. An empty Folders also puts a plain file at Pictures.
struct TUserFolderCase {
    const char* What;
    std::optional<std::string> File;   // user-dirs.dirs, none for no file
    std::vector<const char*> Folders;  // made under home
    const char* Key;
    const char* Want;  // under home; "" is home itself
};

// A value that is neither under $HOME nor absolute counts as no entry, so the default is tried; a
// usable entry whose folder is missing gives home, even with Pictures there.
TEST(UserFolders, TheEntryElseTheDefaultFolderElseHome) {
    const TUserFolderCase cases[] = {
        {"no file, the default folder there", std::nullopt, {"Pictures"}, "XDG_PICTURES_DIR", "Pictures"},
        {"no file, no default folder", std::nullopt, {"Bilder"}, "XDG_PICTURES_DIR", ""},
        {"the file without the key",
         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         {"Pictures", "Schreibtisch"},
         "XDG_PICTURES_DIR",
         "Pictures"},
        {"the file without the key, no default folder",
         "XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n",
         {"Schreibtisch"},
         "XDG_PICTURES_DIR",
         ""},
        {"the key's value neither under home nor absolute",
         "XDG_PICTURES_DIR=\"Bilder\"\n",
         {"Pictures", "Bilder"},
         "XDG_PICTURES_DIR",
         "Pictures"},
        {"the entry wins over the default",
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         {"Pictures", "Bilder"},
         "XDG_PICTURES_DIR",
         "Bilder"},
        {"the entry's folder missing: home, not another",
         "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         {"Pictures"},
         "XDG_PICTURES_DIR",
         ""},
        {"the default is a file, not a folder", std::nullopt, {}, "XDG_PICTURES_DIR", ""},
        {"desktop by default", std::nullopt, {"Desktop"}, "XDG_DESKTOP_DIR", "Desktop"},
        {"downloads by default",
         "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n",
         {"Pictures", "Downloads"},
         "XDG_DOWNLOAD_DIR",
         "Downloads"},
        {"no key of xdg-user-dirs: home", std::nullopt, {"Pictures", "HOME"}, "HOME", ""},
    };
    for (const TUserFolderCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Made inside the loop so that no row sees another's folders: the second row wants home,
        // and a Pictures left by the first would change its answer.
        const test::TScratchFolder scratch("user-folders");
        // The config folder lies beside home, not in it, so the entry is found only by way of
        // XDG_CONFIG_HOME.
        const fs::path home = scratch.Path / "home", config = scratch.Path / "config";
        fs::create_directories(home);
        fs::create_directories(config);
        for (const char* folder : c.Folders) fs::create_directories(home / folder);
        // The name exists but is no directory, so a check for mere existence would wrongly give
        // home/Pictures.
        if (c.Folders.empty()) std::ofstream(home / "Pictures") << "not a folder";
        if (c.File)
            std::ofstream(config / "user-dirs.dirs") << "# written by xdg-user-dirs-update\n" << *c.File;
        // Both variables must be set before UserFolder runs, or it would look at the real
        // desktop's folders.
        test::TEnv env;
        env.Set("HOME", home.string());
        env.Set("XDG_CONFIG_HOME", config.string());
        // Joining an empty path would add a trailing slash, and the comparison is between strings,
        // so home is taken as it is.
        const std::string want = *c.Want != 0 ? (home / c.Want).string() : home.string();
        EXPECT_EQ(UserFolder(c.Key), want);
    }
}

}  // namespace
}  // namespace zorvane
