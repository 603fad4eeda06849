// Where a replay makes its own settings folder, for every kind of TMPDIR: a folder it names by an absolute
// path, else /tmp; one that cannot hold the folder is told and nothing is made anywhere.
#include "platform/headless/scratch_store.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>

#include "tests/unit/env_vars.h"
#include "tests/unit/test_fixture.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

struct TTmpCase {
    const char* What;
    // TMPDIR for the case (none: unset), given the test's own folder, where it may make what it names.
    std::function<std::optional<std::string>(const fs::path& dir)> TmpDir;
    // The folder the store is made in, given the test's folder; empty: none, the error names Refused.
    std::function<std::string(const fs::path& dir)> Root;
    const char* Refused = "";  // the end of the error
};

const auto InTmp = [](const fs::path&) { return std::string("/tmp"); };

const TTmpCase TmpCases[] = {
    {"unset", [](const fs::path&) { return std::nullopt; }, InTmp},
    {"empty", [](const fs::path&) { return std::string(); }, InTmp},
    {"relative, though a folder of that name is here",
     [](const fs::path& d) {
         fs::create_directory(d / "tmp");
         return std::string("tmp");
     },
     InTmp},
    {"a dot", [](const fs::path&) { return std::string("."); }, InTmp},
    {"an absolute folder",
     [](const fs::path& d) {
         fs::create_directory(d / "mine");
         return (d / "mine").string();
     },
     [](const fs::path& d) { return (d / "mine").string(); }},
    {"an absolute folder with a slash at its end",
     [](const fs::path& d) {
         fs::create_directory(d / "mine");
         return (d / "mine").string() + "/";
     },
     [](const fs::path& d) { return (d / "mine").string(); }},
    {"a link to a folder",
     [](const fs::path& d) {
         fs::create_directory(d / "real");
         fs::create_directory_symlink(d / "real", d / "link");
         return (d / "link").string();
     },
     [](const fs::path& d) { return (d / "real").string(); }},
    {"a file",
     [](const fs::path& d) {
         std::ofstream(d / "file") << "x";
         return (d / "file").string();
     },
     {},
     "Not a directory"},
    {"missing", [](const fs::path& d) { return (d / "gone").string(); }, {}, "No such file or directory"},
    // Even root cannot make a folder here.
    {"not writable", [](const fs::path&) { return std::string("/proc/self"); }, {}, ""},
};

class ScratchStoreTmpDir : public ::testing::TestWithParam<TTmpCase> {};

TEST_P(ScratchStoreTmpDir, MakesItsFolderWhereTmpDirSaysOrInTmp) {
    const TTmpCase& c = GetParam();
    test::TTempHome home;  // also the current folder, for the relative names
    test::TEnv env;
    const std::optional<std::string> tmp = c.TmpDir(home.Dir());
    env.Set("TMPDIR", tmp);
    std::string dir;
    {
        TScratchStore store("REGEDIT4\n");
        if (!c.Root) {
            EXPECT_EQ(store.SettingsFile(), "");
            const std::string want = "cannot make a settings folder in " + *tmp + ": ";
            EXPECT_EQ(store.Error().rfind(want, 0), 0U) << store.Error();
            EXPECT_TRUE(store.Error().ends_with(c.Refused)) << store.Error();
            EXPECT_FALSE(fs::exists(home.Dir() / "tmp"));
            return;
        }
        ASSERT_EQ(store.Error(), "");
        const fs::path file = store.SettingsFile();
        dir = file.parent_path().parent_path().string();
        EXPECT_TRUE(fs::equivalent(fs::path(dir).parent_path(), c.Root(home.Dir()))) << dir;
        EXPECT_EQ(fs::path(dir).filename().string().rfind("zorvane-replay-", 0), 0U) << dir;
        EXPECT_EQ(file.filename(), "settings.reg");
        std::ifstream in(file);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "REGEDIT4\n");
        // A relative TMPDIR made nothing in the current folder.
        if (fs::exists(home.Dir() / "tmp")) {
            EXPECT_TRUE(fs::is_empty(home.Dir() / "tmp"));
        }
    }
    EXPECT_FALSE(fs::exists(dir)) << "the folder stays after the replay";
}

INSTANTIATE_TEST_SUITE_P(Cases, ScratchStoreTmpDir, ::testing::ValuesIn(TmpCases), [](const auto& p) {
    std::string name;
    for (const char* c = p.param.What; *c != 0; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
    return name;
});

}  // namespace
}  // namespace zorvane
