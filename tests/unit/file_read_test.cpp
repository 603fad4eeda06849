// The bounded reader of outside files, and where the optional data files are looked for.
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/data_dirs.h"
#include "platform/formats/file_read.h"
#include "platform/soundfont.h"
#include "tests/unit/env_vars.h"
#include "tests/unit/test_fixture.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

// The stream is a temporary, so the file is flushed and closed by the end of the statement, before
// a reader looks at it.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

struct TReadCase {
    const char* What;
    std::function<void(const fs::path&)> Make;  // makes "f" in the folder given
    TFileRead Status;
    std::string Why;  // the start of the reason ("" for a file read)
    // Left at 0 by the refused and missing cases, which must hand back no bytes.
    std::size_t Size = 0;
};

TEST(BoundedRead, OnlyARegularFileWithinTheLimit) {
    // Small enough to test both sides of the bound: 64 bytes are read, 65 are refused.
    constexpr std::size_t limit = 64;
    const TReadCase cases[] = {
        {"a file", [](const fs::path& f) { Write(f, "hello"); }, TFileRead::Read, "", 5},
        {"empty", [](const fs::path& f) { Write(f, ""); }, TFileRead::Read, "", 0},
        {"at the limit", [](const fs::path& f) { Write(f, std::string(limit, 'x')); }, TFileRead::Read, "",
         limit},
        {"one past the limit", [](const fs::path& f) { Write(f, std::string(limit + 1, 'x')); },
         TFileRead::Refused, "is larger than 64 bytes"},
        {"sparse and huge",
         [](const fs::path& f) {
             Write(f, "");
             // Claims 1 TiB while storing next to nothing, so the reader has to refuse it by its
             // size and not by reading up to the end.
             fs::resize_file(f, std::uintmax_t(1) << 40);
         },
         TFileRead::Refused, "is larger than 64 bytes"},
        {"a link to a file",
         [](const fs::path& f) {
             Write(f.parent_path() / "real", "linked");
             // A relative target is resolved from the link's own folder, so this finds the "real"
             // written beside it. The 6 bytes expected are those of "linked".
             fs::create_symlink("real", f);
         },
         TFileRead::Read, "", 6},
        {"missing", [](const fs::path&) {}, TFileRead::Missing, "does not exist"},
        {"a dangling link", [](const fs::path& f) { fs::create_symlink("nowhere", f); }, TFileRead::Missing,
         "does not exist"},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, TFileRead::Refused, "is a folder"},
        {"a link to a folder", [](const fs::path& f) { fs::create_directory_symlink("/", f); },
         TFileRead::Refused, "is a folder"},
        {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, TFileRead::Refused,
         "is a FIFO"},
        {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         TFileRead::Refused, "is a device"},
        {"unreadable",
         [](const fs::path& f) {
             Write(f, "secret");
             // Permission bits do not stop root, so the expected result below depends on the
             // effective user: root reads the 6 bytes of "secret", others are refused.
             fs::permissions(f, fs::perms::none);
         },
         geteuid() == 0 ? TFileRead::Read : TFileRead::Refused, geteuid() == 0 ? "" : "cannot be opened",
         geteuid() == 0 ? 6U : 0U},
    };
    for (const TReadCase& c : cases) {
        SCOPED_TRACE(c.What);
        // A new folder for each case, since they all make the same name "f". An ASSERT that fails
        // inside Make leaves only that lambda, and the checks below still run.
        test::TTempHome home;
        const fs::path f = home.Dir() / "f";
        c.Make(f);
        // Both results start with old contents, so a reader that leaves them untouched fails: a
        // file read must clear the reason, and a refusal must clear the bytes.
        std::vector<std::uint8_t> bytes{1, 2, 3};
        std::string why = "stale";
        EXPECT_EQ(ReadBoundedFile(f.string(), limit, bytes, why), c.Status);
        EXPECT_EQ(why.rfind(c.Why, 0), 0U) << why;
        // The prefix test above passes for any text when the expected reason is "", so this is
        // what makes a successful read leave no reason.
        EXPECT_EQ(why.empty(), c.Why.empty()) << why;
        EXPECT_EQ(bytes.size(), c.Size);
    }
}

// A file (or a FIFO, or a link to a file) where the path needs a folder: the file is not there, and the
// reason names the part of the path that is not a folder, as the path was given.
TEST(BoundedRead, AFileWhereThePathNeedsAFolderIsNamed) {
    struct TPathCase {
        const char* What;
        std::function<void(const fs::path&)> Make;  // makes what stands in the folder given
        std::string Path;                           // read, under the folder
        std::string NotAFolder;                     // named, under the folder
    };
    const auto file = [](const fs::path& d) { Write(d / "notes", "x"); };
    const TPathCase cases[] = {
        {"a file as the folder", file, "notes/face.bmp", "notes"},
        {"a file two folders up", file, "notes/zorvane/face.bmp", "notes"},
        {"a file below a real folder",
         [](const fs::path& d) {
             fs::create_directory(d / "data");
             // The first part of the path is a real folder here, so the reason has to name
             // "data/zorvane" and not simply the first part.
             Write(d / "data" / "zorvane", "x");
         },
         "data/zorvane/face.bmp", "data/zorvane"},
        {"a link to a file",
         [](const fs::path& d) { Write(d / "real", "x"), fs::create_symlink("real", d / "link"); },
         "link/face.bmp", "link"},
        {"a FIFO", [](const fs::path& d) { ASSERT_EQ(mkfifo((d / "pipe").c_str(), 0600), 0); },
         "pipe/face.bmp", "pipe"},
    };
    for (const TPathCase& c : cases) {
        SCOPED_TRACE(c.What);
        test::TTempHome home;
        c.Make(home.Dir());
        std::vector<std::uint8_t> bytes{1};
        std::string why;
        EXPECT_EQ(ReadBoundedFile((home.Dir() / c.Path).string(), 64, bytes, why), TFileRead::Missing);
        // The whole text is compared. For the link it must hold "link", the name in the path, and
        // not "real", the file it leads to.
        EXPECT_EQ(why, "does not exist (" + (home.Dir() / c.NotAFolder).string() + " is not a folder)");
        EXPECT_TRUE(bytes.empty());
    }
}

// Opening a FIFO releases a writer waiting on it, and opening a device may act on it: what is refused for
// what it is, is refused unopened. (A FIFO of the test's own: nothing else opens it.)
TEST(BoundedRead, AFifoIsNeverOpened) {
    test::TTempHome home;
    const fs::path fifo = home.Dir() / "real";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // The FIFO is tried under its own name and through this link, as a link must not hide what it
    // leads to.
    fs::create_symlink("real", home.Dir() / "f");
    // Non-blocking, so that the read at the end returns at once when no event is waiting instead
    // of hanging the test.
    const int events = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(events, 0);
    // The watch must be in place before the first attempt, or an open would go unseen. It follows
    // the FIFO itself, so an open through the link is reported as well.
    ASSERT_GE(inotify_add_watch(events, fifo.c_str(), IN_OPEN), 0);
    for (const char* name : {"real", "f"}) {
        std::vector<std::uint8_t> bytes;
        std::string why;
        EXPECT_EQ(ReadBoundedFile((home.Dir() / name).string(), 64, bytes, why), TFileRead::Refused) << name;
    }
    char buffer[4096];
    // With no event queued the read fails and gives -1; a single open would give a positive count
    // of bytes. The buffer has to hold a whole event, because one too small also makes the read
    // fail and would hide an open.
    EXPECT_LT(read(events, buffer, sizeof buffer), 0) << "the FIFO was opened";
    close(events);
}

// The largest unit that divides the size evenly is used: 1 << 20 is also 1024 KiB but reads as 1
// MiB, while 300 is no whole number of KiB and stays in bytes.
TEST(BoundedRead, SizesInMessages) {
    EXPECT_EQ(SizeText(std::size_t(1) << 20), "1 MiB");
    EXPECT_EQ(SizeText(std::size_t(64) << 20), "64 MiB");
    EXPECT_EQ(SizeText(256 * 1024), "256 KiB");
    EXPECT_EQ(SizeText(300), "300 bytes");
}

struct TPlacesCase {
    const char* What;
    // None unsets the variable and "" sets it to nothing; the two are separate cases that must
    // give the same places.
    std::optional<std::string> Home, DataHome, DataDirs;
    std::vector<std::string> Places;
};

// Order matters, as the lists are compared whole. "rel:/x::also" keeps only /x, because the other
// entries are relative or empty, and the /usr defaults do not come back once one entry is usable.
// The slash ending "/b/" is not doubled.
TEST(DataFilePlaces, StartingFolderThenTheXdgDataFolders) {
    const TPlacesCase cases[] = {
        {"nothing set",
         "/home/u",
         std::nullopt,
         std::nullopt,
         {"music.mid", "/home/u/.local/share/zorvane/music.mid", "/usr/local/share/zorvane/music.mid",
          "/usr/share/zorvane/music.mid"}},
        {"both set",
         "/home/u",
         "/d/home",
         "/a:/b/",
         {"music.mid", "/d/home/zorvane/music.mid", "/a/zorvane/music.mid", "/b/zorvane/music.mid"}},
        {"empty values are unset",
         "/home/u",
         "",
         "",
         {"music.mid", "/home/u/.local/share/zorvane/music.mid", "/usr/local/share/zorvane/music.mid",
          "/usr/share/zorvane/music.mid"}},
        {"relative entries are passed over",
         "/home/u",
         "rel",
         "rel:/x::also",
         {"music.mid", "/home/u/.local/share/zorvane/music.mid", "/x/zorvane/music.mid"}},
    };
    for (const TPlacesCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Lives for one turn of the loop, so the variables are put back before the next case. All
        // three are set or unset each time, which keeps the machine's own values out of the
        // result.
        test::TEnv env;
        env.Set("HOME", c.Home);
        env.Set("XDG_DATA_HOME", c.DataHome);
        env.Set("XDG_DATA_DIRS", c.DataDirs);
        EXPECT_EQ(DataFilePlaces("music.mid"), c.Places);
    }
}

struct TFontCase {
    const char* What;
    // Null stands for a variable that is not set. The value is passed straight to ChooseSoundFont,
    // so the real environment is left alone.
    const char* Env;
    std::vector<std::string> Existing;
    std::string Fonts;  // "" for none
};

TEST(SoundFont, TheVariableThenTimGm6mbThenTheSystemDefault) {
    const std::string tim = "/usr/share/sounds/sf2/TimGM6mb.sf2",
                      gm2 = "/usr/share/sounds/sf2/default-GM.sf2",
                      gm3 = "/usr/share/sounds/sf3/default-GM.sf3",
                      fluid = "/usr/share/sounds/sf2/FluidR3_GM.sf2";
    // Existing is only a set of files; the order of preference has to come from ChooseSoundFont. A
    // list in the variable is returned whole if one of its files exists, "/gone.sf2" included. If
    // none does, the answer is no font, even with TimGM6mb present: the system fonts are not a
    // fallback for a variable that is set.
    const TFontCase cases[] = {
        {"the variable wins", "/my/font.sf2", {"/my/font.sf2", tim}, "/my/font.sf2"},
        {"a list of which one exists", "/gone.sf2:/my/b.sf2", {"/my/b.sf2"}, "/gone.sf2:/my/b.sf2"},
        {"the variable naming nothing that exists", "/gone.sf2", {tim}, ""},
        {"empty is unset", "", {tim}, tim},
        {"TimGM6mb before the default", nullptr, {gm2, tim, fluid}, tim},
        {"the default sf2", nullptr, {gm2, gm3, fluid}, gm2},
        {"the default sf3", nullptr, {gm3, fluid}, gm3},
        {"FluidR3 last", nullptr, {fluid}, fluid},
        {"none", nullptr, {}, ""},
    };
    for (const TFontCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Stands in for the file system, so the result does not depend on the fonts installed on
        // the machine.
        const TSoundFontChoice choice = ChooseSoundFont(c.Env, [&](const std::string& f) {
            return std::find(c.Existing.begin(), c.Existing.end(), f) != c.Existing.end();
        });
        EXPECT_EQ(choice.Fonts, c.Fonts);
        // A reason is given exactly when no font is chosen.
        EXPECT_EQ(choice.Why.empty(), !c.Fonts.empty()) << choice.Why;
    }
}

}  // namespace
}  // namespace zorvane
