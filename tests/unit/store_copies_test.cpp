// Two copies of the game on one settings store: at a save, the rows another copy saved meanwhile are kept,
// merged into this copy's table by the table's order, none twice, and the save waits for another's; the
// table shown takes them in too, without a write.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "platform/atomic_file.h"
#include "platform/registry.h"
#include "screens/game_over.h"
#include "tests/unit/scratch_folder.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

struct TRow {
    const char* Name;
    double Date;
    int Score;
};

// Rows 1 to 5 from the given ones, the rest empty.
std::array<TTopFiveEntry, 6> Table(const std::vector<TRow>& rows) {
    std::array<TTopFiveEntry, 6> table{};
    for (int n = 1; n <= 5; ++n) table[n] = EmptyRow();
    for (std::size_t i = 0; i < rows.size() && i < 5; ++i) {
        table[i + 1] = TTopFiveEntry{rows[i].Name, rows[i].Date, static_cast<std::uint16_t>(rows[i].Score)};
    }
    return table;
}

// What another copy's save leaves in the store: its whole table.
void SaveTableAsAnotherCopy(const fs::path& file, const std::array<TTopFiveEntry, 6>& table) {
    TRegistry reg(file.string());
    ASSERT_TRUE(reg.OpenKey(SettingsKey, true));
    for (int n = 1; n <= 5; ++n) {
        const std::string num = std::to_string(n);
        reg.WriteString("Name" + num, table[n].Name);
        reg.WriteDateTime("Date" + num, table[n].Date);
        reg.WriteInteger("Score" + num, table[n].Score);
    }
}

// The table in the store, as the next start reads it (the settings in memory are put back afterwards).
std::array<TTopFiveEntry, 6> StoredTable(const fs::path& file) {
    TRegistry reg(file.string());
    std::array<TTopFiveEntry, 6> table{};
    EXPECT_TRUE(reg.OpenKey(SettingsKey, false));
    for (int n = 1; n <= 5; ++n) {
        const std::string num = std::to_string(n);
        table[n] = TTopFiveEntry{reg.ReadString("Name" + num), reg.ReadDateTime("Date" + num),
                                 static_cast<std::uint16_t>(reg.ReadInteger("Score" + num))};
    }
    return table;
}

std::string Show(const std::array<TTopFiveEntry, 6>& table) {
    std::string out;
    for (int n = 1; n <= 5; ++n) {
        out += std::to_string(n) + ". " + table[n].Name + " " + std::to_string(table[n].Date) + " " +
               std::to_string(table[n].Score) + "\n";
    }
    return out;
}

bool Same(const std::array<TTopFiveEntry, 6>& a, const std::array<TTopFiveEntry, 6>& b) {
    for (int n = 1; n <= 5; ++n) {
        if (a[n].Name != b[n].Name || a[n].Date != b[n].Date || a[n].Score != b[n].Score) return false;
    }
    return true;
}

struct TCopiesCase {
    const char* What;
    std::vector<TRow> Read;    // the store's table when this copy started
    std::vector<TRow> Mine;    // this copy's table at its save
    int Red;                   // this copy's red row then
    bool TheirsSaved;          // the other copy saved meanwhile (else the store is as this copy read it)
    std::vector<TRow> Theirs;  // the table that copy saved ({} with TheirsSaved: it removed the file)
    std::vector<TRow> Saved;   // the table saved, and this copy's table afterwards
    int RedAfter;
};

void PrintTo(const TCopiesCase& c, std::ostream* os) { *os << c.What; }

class StoreCopiesTest : public ::testing::TestWithParam<TCopiesCase> {
  protected:
    void SetUp() override {
        ResetSettingsState();
        ResetGameOverState();
    }
    void TearDown() override {
        ResetSettingsState();
        ResetGameOverState();
    }
    // This copy started on the store of Read, its table then Mine with its red row, and the other copy saved
    // its own meanwhile or not.
    void ReachTheCase(const TCopiesCase& c) {
        if (!c.Read.empty()) SaveTableAsAnotherCopy(File, Table(c.Read));
        {
            TRegistry reg(File.string());
            LoadSettingsFrom(reg);
        }
        ASSERT_TRUE(Same(TopFive, Table(c.Read))) << Show(TopFive);
        TopFive = Table(c.Mine);
        NewRecordRow = c.Red;
        if (c.TheirsSaved) {
            if (c.Theirs.empty()) {
                fs::remove(File);
            } else {
                SaveTableAsAnotherCopy(File, Table(c.Theirs));
            }
        }
    }
    test::TScratchFolder Scratch{"store-copies"};
    fs::path File = Scratch.Path / "zorvane" / "settings.reg";
};

TEST_P(StoreCopiesTest, ASaveKeepsWhatAnotherCopySavedMeanwhile) {
    const TCopiesCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ReachTheCase(c));
    testing::internal::CaptureStderr();
    {
        TRegistry reg(File.string());
        SaveSettingsTo(reg);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Same(TopFive, Table(c.Saved))) << "in memory:\n" << Show(TopFive);
    EXPECT_TRUE(Same(StoredTable(File), Table(c.Saved))) << "stored:\n" << Show(StoredTable(File));
    EXPECT_EQ(NewRecordRow, c.RedAfter);

    // The next save, with nothing new in the store, writes the same table again.
    {
        TRegistry reg(File.string());
        SaveSettingsTo(reg);
    }
    EXPECT_TRUE(Same(StoredTable(File), Table(c.Saved))) << "saved again:\n" << Show(StoredTable(File));
}

// The bytes of the store, or none when it is not there.
std::optional<std::string> StoreBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The table shown: the same merge at once, read from the store, which is left byte for byte as it was; the
// save after it writes that table, each row once.
TEST_P(StoreCopiesTest, ShowingTheTableTakesWhatAnotherCopySavedAndWritesNothing) {
    const TCopiesCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(ReachTheCase(c));
    const std::optional<std::string> before = StoreBytes(File);
    testing::internal::CaptureStderr();
    for (int shown = 0; shown < 2; ++shown) {
        TRegistry reg(File.string());
        TakeStoredRowsFrom(reg);
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(Same(TopFive, Table(c.Saved))) << "shown:\n" << Show(TopFive);
    EXPECT_EQ(NewRecordRow, c.RedAfter);
    EXPECT_EQ(StoreBytes(File), before) << "the store was written";
    {
        TRegistry reg(File.string());
        SaveSettingsTo(reg);
    }
    EXPECT_TRUE(Same(StoredTable(File), Table(c.Saved))) << "saved:\n" << Show(StoredTable(File));
    EXPECT_TRUE(Same(TopFive, Table(c.Saved))) << "after the save:\n" << Show(TopFive);
}

constexpr double D1 = 46000.25, D2 = 46000.5, D3 = 46001.75;
const std::vector<TRow> kFull = {{"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}, {"E", D1, 10}};

INSTANTIATE_TEST_SUITE_P(
    Cases, StoreCopiesTest,
    ::testing::Values(
        TCopiesCase{"a copy left at the intro keeps the other's result",
                    {},
                    {},
                    -1,
                    true,
                    {{"A", D1, 50}},
                    {{"A", D1, 50}},
                    -1},
        TCopiesCase{"both played: the higher score above, the red row follows its own",
                    {},
                    {{"MINE", D2, 30}},
                    1,
                    true,
                    {{"THEIRS", D1, 50}},
                    {{"THEIRS", D1, 50}, {"MINE", D2, 30}},
                    2},
        TCopiesCase{"the same score: the older result above, theirs",
                    {},
                    {{"MINE", D2, 30}},
                    1,
                    true,
                    {{"THEIRS", D1, 30}},
                    {{"THEIRS", D1, 30}, {"MINE", D2, 30}},
                    2},
        TCopiesCase{"the same score: the older result above, mine",
                    {},
                    {{"MINE", D1, 30}},
                    1,
                    true,
                    {{"THEIRS", D2, 30}},
                    {{"MINE", D1, 30}, {"THEIRS", D2, 30}},
                    1},
        TCopiesCase{"a row both copies hold stands once",
                    {{"A", D1, 50}},
                    {{"A", D1, 50}, {"MINE", D3, 30}},
                    2,
                    true,
                    {{"A", D1, 50}, {"THEIRS", D2, 40}},
                    {{"A", D1, 50}, {"THEIRS", D2, 40}, {"MINE", D3, 30}},
                    3},
        TCopiesCase{"a row this copy's result pushed out does not come back",
                    kFull,
                    {{"MINE", D3, 60}, {"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    1,
                    false,
                    {},
                    {{"MINE", D3, 60}, {"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    1},
        TCopiesCase{"a row the other copy pushed out stays out: five rows at most",
                    kFull,
                    kFull,
                    -1,
                    true,
                    {{"A", D1, 50}, {"THEIRS", D2, 45}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    {{"A", D1, 50}, {"THEIRS", D2, 45}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    -1},
        TCopiesCase{"both pushed out the same row: each result by its score",
                    kFull,
                    {{"A", D1, 50}, {"B", D1, 40}, {"MINE", D3, 35}, {"C", D1, 30}, {"D", D1, 20}},
                    3,
                    true,
                    {{"THEIRS", D2, 55}, {"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    {{"THEIRS", D2, 55}, {"A", D1, 50}, {"B", D1, 40}, {"MINE", D3, 35}, {"C", D1, 30}},
                    4},
        TCopiesCase{"another copy's result below this copy's table does not enter",
                    kFull,
                    {{"MINE", D3, 60}, {"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    1,
                    true,
                    {{"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}, {"THEIRS", D2, 15}},
                    {{"MINE", D3, 60}, {"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    1},
        TCopiesCase{"the red row pushed out of the table is red no more",
                    kFull,
                    {{"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}, {"MINE", D3, 15}},
                    5,
                    true,
                    {{"THEIRS", D2, 99}, {"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    {{"THEIRS", D2, 99}, {"A", D1, 50}, {"B", D1, 40}, {"C", D1, 30}, {"D", D1, 20}},
                    -1},
        TCopiesCase{"a store removed meanwhile gives nothing, and this copy's rows stay",
                    {{"A", D1, 50}},
                    {{"A", D1, 50}},
                    -1,
                    true,
                    {},
                    {{"A", D1, 50}},
                    -1},
        TCopiesCase{"a row of score 0 is no result",
                    {},
                    {{"MINE", D2, 30}},
                    1,
                    true,
                    {{"ZERO", D3, 0}},
                    {{"MINE", D2, 30}},
                    1}),
    [](const testing::TestParamInfo<TCopiesCase>& p) { return "Case" + std::to_string(p.index); });

// A real second process saving while this one holds the store, as a copy in the middle of its own save
// does: it waits, then reads the store as this one left it, and keeps the row written meanwhile.
TEST(StoreCopiesHold, ASaveWaitsForAnotherAndReadsWhatThatOneWrote) {
    ResetSettingsState();
    ResetGameOverState();
    test::TScratchFolder scratch{"store-hold"};
    const fs::path file = scratch.Path / "zorvane" / "settings.reg";
    SaveTableAsAnotherCopy(file, Table({}));
    {
        TRegistry reg(file.string());
        LoadSettingsFrom(reg);
    }
    const int held = HoldFolderOf(file.string());
    ASSERT_GE(held, 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(held);  // the hold is this process's, not the child's
        TopFive = Table({{"CHILD", D3, 70}});
        TRegistry reg(file.string());
        SaveSettingsTo(reg);
        _exit(0);
    }
    // The save this process holds the store for: written while the child waits for it.
    SaveTableAsAnotherCopy(file, Table({{"HOLDER", D1, 50}}));
    close(held);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(Same(StoredTable(file), Table({{"CHILD", D3, 70}, {"HOLDER", D1, 50}})))
        << Show(StoredTable(file));
    ResetSettingsState();
}

}  // namespace
}  // namespace zorvane
