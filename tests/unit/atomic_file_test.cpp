// The atomic save on its own: which leftovers of killed saves it removes, and links it cannot follow.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/unit/scratch_folder.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

class AtomicFileTest : public ::testing::Test {
  protected:
    test::TScratchFolder Scratch{"atomic"};
    fs::path Dir = Scratch.Path, File = Dir / "store.reg";
};

struct TLeftoverCase {
    const char* Title;
    bool OtherOwner;  // the clean-up runs for another user than the file's
    bool Locked;      // a save that is still writing holds it
    bool Gone;
};

TEST_F(AtomicFileTest, RemovesOnlyTheUsersOwnLeftoversThatNoSaveHolds) {
    const TLeftoverCase cases[] = {
        {"left by a killed save", false, false, true},
        {"another user's", true, false, false},
        {"a live save's", false, true, false},
    };
    for (const TLeftoverCase& c : cases) {
        SCOPED_TRACE(c.Title);
        const fs::path temp = Dir / "store.reg.zorvane-save-aB3dE9";
        std::ofstream(temp) << "half a sto";
        int fd = ::open(temp.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        if (c.Locked) {
            ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        }
        RemoveLeftoverTemps(File.string(), c.OtherOwner ? ::geteuid() + 1 : ::geteuid());
        ::close(fd);
        EXPECT_EQ(fs::exists(temp), !c.Gone);
        fs::remove(temp);
    }
}

// Each way a save can fail, told by the folder or the step that failed, and nothing left behind.
TEST_F(AtomicFileTest, AFailedSaveSaysWhatStoppedIt) {
    struct TCase {
        const char* Title;
        std::function<fs::path(const fs::path&)> Plant;  // makes the place, gives the path to save at
        std::string Why;                                 // "%" for the test's folder
    } cases[] = {
        {"a link in a loop",
         [](const fs::path& d) {
             fs::create_symlink(d / "b.reg", d / "a.reg");
             fs::create_symlink(d / "a.reg", d / "b.reg");
             return d / "a.reg";
         },
         "its link cannot be followed (Too many levels of symbolic links)"},
        {"a file where a folder should be",
         [](const fs::path& d) {
             std::ofstream(d / "config") << "x";
             return d / "config" / "zorvane" / "store.reg";
         },
         "%/config is not a folder"},
        {"a file system that makes no folders",
         [](const fs::path&) { return fs::path("/proc/self/zorvane/store.reg"); },
         "the folder /proc/self/zorvane cannot be made (the file system there makes no folders)"},
        {"a link into a folder that is not there",
         [](const fs::path& d) {
             fs::create_symlink(d / "gone" / "store.reg", d / "store.reg");
             return d / "store.reg";
         },
         "it is a link to %/gone/store.reg, and the folder %/gone is not there (No such file or directory)"},
        {"no room for the temporary file's name", [](const fs::path& d) { return d / std::string(250, 'S'); },
         "no file can be made in % (File name too long)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Title);
        test::TScratchFolder scratch{"atomic-fail"};
        const fs::path path = c.Plant(scratch.Path);
        std::string why;
        for (char ch : c.Why) why += ch == '%' ? scratch.Path.string() : std::string(1, ch);
        const auto before = std::distance(fs::directory_iterator(scratch.Path), fs::directory_iterator());
        EXPECT_EQ(ReplaceFileAtomically(path.string(), "text\n"), why);
        EXPECT_EQ(std::distance(fs::directory_iterator(scratch.Path), fs::directory_iterator()), before)
            << "nothing made, nothing left behind";
    }
}

// A file that cannot be written whole (here: the process may write no file past 4 bytes, as a full disk
// stops it) leaves the old file as it was and no temporary file.
TEST_F(AtomicFileTest, AWriteCutShortLeavesTheOldFile) {
    std::ofstream(File) << "old";
    struct rlimit old = {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldXfsz = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::string why = ReplaceFileAtomically(File.string(), "a new text, longer than four bytes\n");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldXfsz);
    EXPECT_EQ(why, "writing it failed (File too large)");
    std::ifstream in(File);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace zorvane
