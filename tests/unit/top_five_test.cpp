// Game over and the table of the five best: the entry scan, the red row, the date, the screens' flow.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/play_state.h"
#include "app/settings.h"
#include "platform/calendar.h"
#include "platform/formats/replay_log.h"
#include "platform/formats/text1251.h"
#include "platform/registry.h"
#include "screens/game_over.h"
#include "screens/name_entry.h"
#include "tests/unit/play_fixture.h"

namespace zorvane::test {
namespace {

void SetScores(std::array<int, 5> scores) {
    for (int n = 1; n <= 5; ++n) {
        TopFive[n] = EmptyRow();
        TopFive[n].Name = "ROW" + std::to_string(n);
        TopFive[n].Score = static_cast<std::uint16_t>(scores[n - 1]);
    }
}
std::array<int, 5> Scores() {
    std::array<int, 5> s{};
    for (int n = 1; n <= 5; ++n) s[n - 1] = TopFive[n].Score;
    return s;
}

struct TEntryCase {
    const char* What;
    std::array<int, 5> Before;
    int Result;
    int Row;  // 6: does not enter
    std::array<int, 5> After;
};

TEST(TopFiveScan, EntryCases) {
    const TEntryCase cases[] = {
        {"empty table", {0, 0, 0, 0, 0}, 25, 1, {25, 0, 0, 0, 0}},
        {"ties go below", {50, 40, 40, 30, 20}, 40, 4, {50, 40, 40, 40, 30}},
        {"out of order", {10, 50, 0, 0, 0}, 20, 3, {10, 50, 20, 0, 0}},
        {"zero never enters", {0, 0, 0, 0, 0}, 0, 6, {0, 0, 0, 0, 0}},
        {"below zero never enters", {0, 0, 0, 0, 0}, -3, 6, {0, 0, 0, 0, 0}},
        {"equal to row 5 stays out", {90, 80, 70, 60, 50}, 50, 6, {90, 80, 70, 60, 50}},
        {"one above row 5", {90, 80, 70, 60, 50}, 51, 5, {90, 80, 70, 60, 51}},
        {"the best", {90, 80, 70, 60, 50}, 91, 1, {91, 90, 80, 70, 60}},
        {"70000 enters as the most the table holds", {65535, 3, 2, 1, 0}, 70000, 1, {65535, 65535, 3, 2, 1}},
        {"65535 ties with a stored 65535", {65535, 3, 2, 1, 0}, 65535, 2, {65535, 65535, 3, 2, 1}},
    };
    for (const TEntryCase& c : cases) {
        SCOPED_TRACE(c.What);
        SetScores(c.Before);
        const std::string rowBelow = c.Row <= 4 ? TopFive[c.Row].Name : "";
        EXPECT_EQ(EnterTopFive(c.Result, "IVAN", 45000.5), c.Row);
        EXPECT_EQ(Scores(), c.After);
        if (c.Row <= 5) {
            EXPECT_EQ(TopFive[c.Row].Name, "IVAN");
            EXPECT_DOUBLE_EQ(TopFive[c.Row].Date, 45000.5);
        }
        if (c.Row <= 4) {
            EXPECT_EQ(TopFive[c.Row + 1].Name, rowBelow) << "whole rows move down";
        }
    }
}

TEST(TopFiveScan, NameIsCutToTenCharacters) {
    SetScores({0, 0, 0, 0, 0});
    EnterTopFive(5, "ABCDEFGHIJKL", 1.0);
    EXPECT_EQ(TopFive[1].Name, "ABCDEFGHIJ");
    EnterTopFive(6, "", 1.0);
    EXPECT_EQ(TopFive[1].Name, "");
}

struct TCalendarCase {
    int Year, Month, Day, Hour, Minute;
    double Date;        // days since 30 December 1899, worked out by hand
    const char* Shown;  // the table's "dd.mm.yy"
};

// The calendar over the whole range the table keeps, 1 January 100 to 31 December 9999, and back to the year
// 1 that a replay may start on: the leap years of every rule, both sides of each end of February, and the
// days around the epoch, where a time of day counts away from zero.
TEST(TopFiveDate, EveryRuleOfTheCalendarFromTheFirstDayToTheLast) {
    const TCalendarCase cases[] = {
        {1899, 12, 30, 0, 0, 0.0, "30.12.99"},
        {1899, 12, 29, 6, 0, -1.25, "29.12.99"},
        {1899, 12, 30, 18, 0, 0.75, "30.12.99"},
        {1899, 12, 31, 0, 0, 1.0, "31.12.99"},
        {1900, 1, 1, 0, 0, 2.0, "01.01.00"},
        {1900, 2, 28, 12, 0, 60.5, "28.02.00"},  // 1900: a century, no leap year
        {1900, 3, 1, 0, 0, 61.0, "01.03.00"},
        {1999, 12, 31, 23, 59, 36525.0 + 1439.0 / 1440, "31.12.99"},
        {2000, 1, 1, 0, 0, EmptyRowDate, "01.01.00"},
        {2000, 2, 29, 6, 0, 36585.25, "29.02.00"},  // 2000: a fourth century, a leap year
        {2000, 3, 1, 0, 0, 36586.0, "01.03.00"},
        {2024, 2, 29, 18, 0, 45351.75, "29.02.24"},
        {2024, 5, 17, 12, 0, 45429.5, "17.05.24"},
        {2024, 12, 31, 0, 0, 45657.0, "31.12.24"},
        {2100, 2, 28, 0, 0, 73109.0, "28.02.00"},
        {2100, 3, 1, 0, 0, 73110.0, "01.03.00"},
        {2400, 2, 29, 0, 0, 182682.0, "29.02.00"},
        {9999, 12, 31, 23, 59, 2958465.0 + 1439.0 / 1440, "31.12.99"},  // the last minute stored
        {1700, 2, 28, 0, 0, -72988.0, "28.02.00"},
        {1700, 3, 1, 12, 0, -72987.5, "01.03.00"},
        {1600, 2, 29, 12, 0, -109512.5, "29.02.00"},
        {104, 2, 29, 0, 0, -655915.0, "29.02.04"},
        {100, 2, 28, 0, 0, -657376.0, "28.02.00"},  // the year 100: a century, no leap year
        {100, 3, 1, 0, 0, -657375.0, "01.03.00"},
        {100, 1, 1, 0, 0, -657434.0, "01.01.00"},  // the first day stored
        {1, 1, 1, 0, 0, -693593.0, "01.01.01"},    // the first day a replay may start on
    };
    for (const TCalendarCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day) +
                     " " + std::to_string(c.Hour) + ":" + std::to_string(c.Minute));
        EXPECT_DOUBLE_EQ(ToDateTime(c.Year, c.Month, c.Day, c.Hour, c.Minute, 0), c.Date);
        EXPECT_EQ(FormatShortDate(c.Date), c.Shown);
    }
}

TEST(TopFiveDate, NowIsTheLocalDateAndTime) {
    const double now = NowDateTime();
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    const double expected = ToDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, local.tm_sec);
    EXPECT_NEAR(now, expected, 5.0 / 86400);
}

TEST(TopFiveDate, ShortFormat) {
    const std::pair<double, const char*> cases[] = {
        {EmptyRowDate, "01.01.00"},
        {45429.5, "17.05.24"},
        {45429.999, "17.05.24"},
        {0.0, "30.12.99"},
        {-1.25, "29.12.99"},
        {2958465.9, "31.12.99"},
        {45351.0, "29.02.24"},
        {40000.0, "06.07.09"},
        {NAN, "00.00.00"},
        {1e300, "00.00.00"},
        // Outside the years 1 to 9999 there is no calendar day to show.
        {2958466.0, "00.00.00"},
        {-693594.0, "00.00.00"},
        {INFINITY, "00.00.00"},
        {-INFINITY, "00.00.00"},
    };
    for (auto [date, text] : cases) EXPECT_EQ(FormatShortDate(date), text) << date;
}

// A catalogue gives its language's own short form of a date: the day, month and year fields wherever the
// pattern puts them, every other byte as it is (UTF-8 too), and zeros for a date with no calendar day.
TEST(ShortDate, FollowsTheCataloguesPattern) {
    const struct {
        double Date;
        std::string_view Pattern, Shown;
    } cases[] = {
        {45429.5, "DD/MM/YY", "17/05/24"},
        {45429.5, "MM/DD/YY", "05/17/24"},
        {45429.5, "YYYY-MM-DD", "2024-05-17"},
        {45429.5, "DD.MM.YY р.", "17.05.24 р."},
        {45429.5, "D M Y", "D M Y"},  // a single letter is no field
        {45429.5, "", ""},
        {NAN, "DD/MM/YYYY", "00/00/0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatShortDate(c.Date, c.Pattern), c.Shown) << c.Pattern;
}

class TopFiveScreenTest : public TPlayFixture {};

TEST_F(TopFiveScreenTest, GameOverDrawsOverTheFrozenGame) {
    StartGame();
    const long before = Presents();
    const TColor corner = Form->DXDraw.Surface.ColorAt(940, 45);
    Type(' ');
    EXPECT_EQ(Screen, 9);
    EXPECT_FALSE(Form->DXTimerGame.Enabled());
    EXPECT_EQ(Sounds(), std::vector<std::string>{"GAMEOVR"});
    EXPECT_EQ(Presents() - before, 1);
    EXPECT_EQ(Form->DXDraw.Surface.ColorAt(940, 45), corner) << "nothing cleared";
    TCanvas& c = Form->DXDraw.Canvas;
    EXPECT_EQ(c.Font.Name, "Tahoma");
    EXPECT_EQ(c.Font.Size, 120);
    EXPECT_EQ(c.Font.Style, TFontStyle::Bold);
    EXPECT_EQ(c.Font.Color, clMaroon);
    EXPECT_EQ(c.Brush.Style, TBrushStyle::Clear);
    // Maroon letters somewhere in both lines.
    auto maroonIn = [&](int y1, int y2) {
        for (int y = y1; y < y2; ++y)
            for (int x = 0; x < 944; ++x)
                if (Is(x, y, clMaroon)) return true;
        return false;
    };
    EXPECT_TRUE(maroonIn(150, 380));
    EXPECT_TRUE(maroonIn(380, 600));
    RunFor(5000);
    EXPECT_EQ(Screen, 9) << "no tick any more";
}

struct TRunDayCase {
    const char* Log;    // the log's date line, or none
    long long WaitMs;   // how long the game-over screen waits for its press, on the run's clock
    const char* Shown;  // the new row's date
};

void PrintTo(const TRunDayCase& c, std::ostream* os) { *os << c.Log << " + " << c.WaitMs << " ms"; }

class TopFiveRunDayTest : public TPlayFixture, public ::testing::WithParamInterface<TRunDayCase> {};

// A replay's calendar starts at midnight of its log's day and runs on its own clock: a result is dated by
// that day and the time played since, across the ends of months, leap days and the last day the table shows.
TEST_P(TopFiveRunDayTest, TheDateOfAResultComesFromTheCalendarOfTheRun) {
    const TRunDayCase& c = GetParam();
    const TReplayLog log = ParseReplayLog(c.Log, [](int, const std::string& why) { ADD_FAILURE() << why; });
    const double start = ToDateTime(log.Date.Year, log.Date.Month, log.Date.Day, 0, 0, 0);
    TManualCalendar calendar(Clock, start);
    Calendar = &calendar;
    StartGame();
    Score = 25;
    Type(27);
    RunFor(c.WaitMs);  // the game-over screen waits for a press
    Press(700, 720);
    ASSERT_EQ(NewRecordRow, 1);
    EXPECT_EQ(FormatShortDate(TopFive[1].Date), std::string(c.Shown));
}

constexpr long long Hour = 3600 * 1000;
INSTANTIATE_TEST_SUITE_P(
    Days, TopFiveRunDayTest,
    ::testing::Values(TRunDayCase{"date 2026-12-20\n", 3 * Hour, "20.12.26"},
                      TRunDayCase{"seed 1\n", 3 * Hour, "01.01.00"},  // no date line: 1 January 2000
                      TRunDayCase{"date 2026-12-31\n", 25 * Hour, "01.01.27"},
                      TRunDayCase{"date 2000-02-28\n", 25 * Hour, "29.02.00"},
                      TRunDayCase{"date 2100-02-28\n", 25 * Hour, "01.03.00"},
                      TRunDayCase{"date 2024-02-29\n", 25 * Hour, "01.03.24"},
                      TRunDayCase{"date 1899-12-30\n", 1 * Hour, "30.12.99"},
                      TRunDayCase{"date 9999-12-31\n", 23 * Hour, "31.12.99"},
                      // Before the table's first day the time of day still runs forward from midnight.
                      TRunDayCase{"date 1899-12-29\n", 1 * Hour, "29.12.99"},
                      TRunDayCase{"date 1899-12-29\n", 25 * Hour, "30.12.99"},
                      TRunDayCase{"date 0001-01-01\n", 1 * Hour, "01.01.01"},
                      TRunDayCase{"date 1600-02-28\n", 25 * Hour, "29.02.00"}));

TEST_F(TopFiveScreenTest, PressOnGameOverEntersAndShowsTheTable) {
    StartGame();
    PlayerName = "ВАСЯ"_w;
    Score = 25;
    Type(27);
    Sounds();
    const double before = NowDateTime();
    Press(700, 720);
    EXPECT_EQ(Screen, 10);
    EXPECT_EQ(NewRecordRow, 1);
    EXPECT_EQ(TopFive[1].Score, 25);
    EXPECT_EQ(TopFive[1].Name, "ВАСЯ"_w);
    EXPECT_GE(TopFive[1].Date, before - 1e-6);
    EXPECT_LE(TopFive[1].Date, NowDateTime() + 1e-6);
    EXPECT_EQ(TopFive[2].Name, "[пусто]"_w);
    const std::vector<std::string> sounds = Sounds();
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds[0], "DIAL1");
    // Row 1 in red, the others maroon.
    auto has = [&](int y, TColor colour) {
        for (int yy = y; yy < y + 45; ++yy)
            for (int x = 40; x < 1000; ++x)
                if (Is(x, yy, colour)) return true;
        return false;
    };
    EXPECT_TRUE(has(350, clRed));
    EXPECT_FALSE(has(410, clRed));
    EXPECT_TRUE(has(410, clMaroon));
    // The white frame round the button.
    EXPECT_TRUE(Is(573, 690, clWhite));
    EXPECT_TRUE(Is(974, 751, clWhite));
    EXPECT_FALSE(Is(975, 751, clWhite));
    // A second press is needed to leave, and only on the button.
    Press(573, 720);
    EXPECT_EQ(Screen, 10);
    Press(574, 690);
    EXPECT_EQ(Screen, 1);
}

// Row n of the store as another start would read it, while this run goes on.
TTopFiveEntry StoredRow(const std::filesystem::path& file, int n) {
    TRegistry reg(file.string());
    TTopFiveEntry row;
    if (!reg.OpenKey(SettingsKey, false)) return row;
    const std::string num = std::to_string(n);
    row.Name = reg.ReadString("Name" + num);
    row.Date = reg.ReadDateTime("Date" + num);
    row.Score = static_cast<std::uint16_t>(reg.ReadInteger("Score" + num));
    return row;
}

TEST_F(TopFiveScreenTest, AResultIsInTheStoreAsSoonAsItEntersTheTable) {
    StartGame();
    PlayerName = "ВАСЯ"_w;
    Score = 25;
    Type(27);
    EXPECT_FALSE(std::filesystem::exists(Home.SettingsFile())) << "the end of a game saves nothing";
    Press(700, 720);
    ASSERT_EQ(Screen, 10);
    const TTopFiveEntry row1 = StoredRow(Home.SettingsFile(), 1);
    EXPECT_EQ(row1.Name, "ВАСЯ"_w);
    EXPECT_EQ(row1.Score, 25);
    EXPECT_EQ(row1.Date, TopFive[1].Date);
    EXPECT_EQ(StoredRow(Home.SettingsFile(), 2).Name, "[пусто]"_w);
    EXPECT_FALSE(App.Terminated()) << "the game goes on";
}

TEST_F(TopFiveScreenTest, AResultThatDoesNotEnterIsNoSave) {
    StartGame();
    Score = 0;
    Type(' ');
    Press(10, 10);
    ASSERT_EQ(Screen, 10);
    EXPECT_FALSE(std::filesystem::exists(Home.SettingsFile()));
}

TEST_F(TopFiveScreenTest, AResultThatDoesNotEnterLeavesNoRedRow) {
    StartGame();
    NewRecordRow = -1;
    Score = 0;
    Type(' ');
    Press(10, 10);
    EXPECT_EQ(Screen, 10);
    EXPECT_EQ(NewRecordRow, -1);
    for (int y = 350; y < 650; ++y)
        for (int x = 40; x < 1000; ++x) ASSERT_FALSE(Is(x, y, clRed)) << x << "," << y;
}

TEST_F(TopFiveScreenTest, HoverOnOk) {
    StartAt(10);
    Sounds();
    Move(700, 720);
    EXPECT_EQ(HoverItem, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"CROSS1"});
    Move(710, 725);
    EXPECT_TRUE(Sounds().empty()) << "moving within the button";
    const long before = Presents();
    Move(975, 725);
    EXPECT_EQ(HoverItem, 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(Presents() - before, 1);
    Move(974, 750);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"CROSS1"});
    for (auto [x, y] : {std::pair{573, 720}, std::pair{700, 689}, std::pair{700, 751}}) {
        Press(x, y);
        EXPECT_EQ(Screen, 10) << x << "," << y;
    }
}

TEST_F(TopFiveScreenTest, CursorOnOkWhenTheTableIsShown) {
    Start();
    Form->DXTimerPosv.SetEnabled(false);
    Move(600, 700);
    Sounds();
    Screen = 10;
    DrawScreen(10);
    EXPECT_EQ(HoverItem, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"CROSS1"});
}

}  // namespace
}  // namespace zorvane::test
