// The atomic save on its own: which leftovers of killed saves it removes, and links it cannot follow.
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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

TEST_F(AtomicFileTest, ALinkThatLeadsNowhereIsReportedAndKept) {
    fs::create_symlink(Dir / "b.reg", File);
    fs::create_symlink(File, Dir / "b.reg");
    EXPECT_EQ(ReplaceFileAtomically(File.string(), "text\n"), "Too many levels of symbolic links");
    EXPECT_TRUE(fs::is_symlink(File));
    EXPECT_TRUE(fs::is_symlink(Dir / "b.reg"));
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace zorvane
