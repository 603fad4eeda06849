// The input-log reader: every kind of line, bad lines reported by number and skipped, and the writer's
// output read back unchanged.
#include "platform/formats/replay_log.h"

#include <gtest/gtest.h>
#include <cstdio>

#include <optional>
#include <sstream>

namespace zorvane {
namespace {

// Couples the parsed log with the numbers of the lines the reader refused, in the order it
// reported them, so one test can check both what was kept and what was dropped.
struct TParsed {
    TReplayLog Log;
    std::vector<int> BadLines;
};

// The callback fills BadLines through its reference to p while the text is being read, and ignores
// the message. Tests that go through here therefore depend on line numbers and not on wording; the
// wording has its own test further down.
TParsed Parse(std::string_view text) {
    TParsed p;
    p.Log = ParseReplayLog(text, [&p](int line, const std::string&) { p.BadLines.push_back(line); });
    return p;
}

// One log with every event word, plus the things that may surround them: comments, blank lines, a
// leading tab, extra spaces and a \r\n line end.
TEST(ReplayLog, ReadsEveryKindOfLine) {
    const auto p = Parse(
        "# a comment line\n"
        "seed 12345\n"
        "\n"
        "10 move 1023 767   # trailing comment\n"
        "20 down 1 5 6\n"
        "20 down 3 0 0\r\n"
        "30 key 224\n"
        "31 key -1\n"
        "40 close\n"
        "41 resize\n"
        "42 music\n"
        "43 lost\n"
        "44 mark\n"
        "\t50   mark\n"
        "900 end\n");
    EXPECT_TRUE(p.BadLines.empty());
    EXPECT_EQ(p.Log.Seed, 12345u);
    EXPECT_TRUE(p.Log.HasSeed);
    EXPECT_TRUE(p.Log.HasEnd);
    EXPECT_EQ(p.Log.EndAt, 900u);
    // A mark is counted here and also kept as an event, so the two at 44 and 50 show up in the
    // list below as well.
    EXPECT_EQ(p.Log.Marks, 2);
    // Fifteen lines give eleven events: the comment, the seed, the blank line and the end add
    // none. The two presses at 20 show that equal times are allowed and stay in file order.
    const std::vector<std::pair<std::uint64_t, TEventKind>> want = {
        {10, TEventKind::MouseMove}, {20, TEventKind::MouseDown},     {20, TEventKind::MouseDown},
        {30, TEventKind::KeyPress},  {31, TEventKind::KeyPress},      {40, TEventKind::Close},
        {41, TEventKind::Resize},    {42, TEventKind::MusicFinished}, {43, TEventKind::SurfaceLost},
        {44, TEventKind::Mark},      {50, TEventKind::Mark}};
    // Has to stop the test on a mismatch, because the loop and the checks after it index Events
    // directly.
    ASSERT_EQ(p.Log.Events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(p.Log.Events[i].At, want[i].first) << i;
        EXPECT_EQ(p.Log.Events[i].Event.Kind, want[i].second) << i;
    }
    const TEvent& move = p.Log.Events[0].Event;
    EXPECT_EQ(move.X, 1023);
    EXPECT_EQ(move.Y, 767);
    // The second of the two presses at 20. Its line ends in \r\n, so the carriage return must not
    // be taken as part of the last number.
    const TEvent& right = p.Log.Events[2].Event;
    EXPECT_EQ(right.Button, 3);
    EXPECT_EQ(p.Log.Events[1].Event.X, 5);
    EXPECT_EQ(p.Log.Events[1].Event.Y, 6);
    EXPECT_EQ(p.Log.Events[3].Event.Key, 224);
    EXPECT_EQ(p.Log.Events[4].Event.Key, -1);
}

// What a log gets when it leaves these lines out: seed 1, with HasSeed telling that apart from a
// written seed, and an end at the time of the last event, here 70.
TEST(ReplayLog, WithoutSeedOrEndDefaults) {
    const auto p = Parse("5 move 1 2\n70 key 13");  // no newline at the end either
    EXPECT_TRUE(p.BadLines.empty());
    EXPECT_FALSE(p.Log.HasSeed);
    EXPECT_EQ(p.Log.Seed, 1u);
    EXPECT_FALSE(p.Log.HasEnd);
    EXPECT_EQ(p.Log.EndAt, 70u);
    EXPECT_EQ(p.Log.Events.size(), 2u);
}

struct TBadCase {
    const char* Line;
};

class ReplayLogBadLine : public ::testing::TestWithParam<TBadCase> {};

// Each bad line sits between two good ones: it is reported as line 2 and the good ones survive.
TEST_P(ReplayLogBadLine, IsReportedByNumberAndSkipped) {
    // The times of the good lines matter too. The 100 before makes "50 move 1 1" a step back in
    // time, and the 200 after shows that a refused line leaves no trace: had "150 end extra" ended
    // the log, or the overlong time moved the clock, the key line would be refused as well.
    const std::string text = std::string("100 move 1 1\n") + GetParam().Line + "\n200 key 65\n";
    const auto p = Parse(text);
    // Comparing the whole list also catches a line reported twice, or a good neighbour reported
    // with it.
    ASSERT_EQ(p.BadLines, std::vector<int>{2});
    ASSERT_EQ(p.Log.Events.size(), 2u);
    EXPECT_EQ(p.Log.Events[1].Event.Key, 65);
}

// The limits these cases sit just outside: X 0 to 1023, Y 0 to 767, button 1 to 3, key -1 to 255,
// seed from 1 up. Too few or too many words are refused, as are fractions and a plus sign. Both
// version lines are bad here, even the one with this format's number, because an event comes
// before them.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReplayLogBadLine,
    ::testing::Values(TBadCase{"hello"}, TBadCase{"150"}, TBadCase{"150 jump"}, TBadCase{"150 move 1"},
                      TBadCase{"150 move 1 2 3"}, TBadCase{"150 move 1024 0"}, TBadCase{"150 move 0 768"},
                      TBadCase{"150 move -1 0"}, TBadCase{"150 move x 0"}, TBadCase{"150 down 4 1 1"},
                      TBadCase{"150 down 0 1 1"}, TBadCase{"150 down 1 1"}, TBadCase{"150 key 256"},
                      TBadCase{"150 key -2"}, TBadCase{"150 key"}, TBadCase{"150 key 1.5"},
                      TBadCase{"150 close now"}, TBadCase{"50 move 1 1"}, TBadCase{"-5 move 1 1"},
                      TBadCase{"150 end extra"}, TBadCase{"seed"}, TBadCase{"seed 0"}, TBadCase{"seed x"},
                      TBadCase{"seed 1 2"}, TBadCase{"99999999999999999999999 move 1 1"},
                      TBadCase{"+150 move 1 1"}, TBadCase{"version 1"}, TBadCase{"version 2"}));

// OtherVersion has three outcomes to keep apart: none when the log is read as this format, the
// text after the word when it names another version, and an empty string when the word stands
// alone.
struct TVersionCase {
    const char* What;
    const char* Text;
    std::optional<std::string> OtherVersion;  // none: read as this game's format
    std::vector<int> BadLines;
    std::size_t Events;
};

class ReplayLogVersion : public ::testing::TestWithParam<TVersionCase> {};

// A log of this format is read whole, with or without its version line; one of another version is read no
// further than that line, so none of its lines is taken for this format's (nor reported as a bad one).
TEST_P(ReplayLogVersion, OnlyThisFormatIsRead) {
    const TVersionCase& c = GetParam();
    const auto p = Parse(c.Text);
    EXPECT_EQ(p.Log.OtherVersion, c.OtherVersion);
    EXPECT_EQ(p.BadLines, c.BadLines);
    EXPECT_EQ(p.Log.Events.size(), c.Events);
}

// The version is compared as text once the comment, outer blanks and \r are gone, so "01" is
// another version although it equals 1 as a number. Comments and blank lines may come before the
// line, but after a settings line or an earlier version line it is just a bad line: number 2 is
// reported, reading goes on and the move still counts.
INSTANTIATE_TEST_SUITE_P(
    Logs, ReplayLogVersion,
    ::testing::Values(
        TVersionCase{"this one", "version 1\nseed 5\n10 move 1 1\n", std::nullopt, {}, 1},
        TVersionCase{
            "this one after comments", "# log\n\n  version 1  # now\r\n10 move 1 1\n", std::nullopt, {}, 1},
        TVersionCase{"none: the format before the line", "seed 5\n10 move 1 1\n", std::nullopt, {}, 1},
        TVersionCase{"another", "version 2\nseed 5\n10 move 1 1\n20 jump\n", "2", {}, 0},
        TVersionCase{"another, written otherwise", "version 01\n10 move 1 1\n", "01", {}, 0},
        TVersionCase{"no number", "version\n10 move 1 1\n", "", {}, 0},
        TVersionCase{"more than a number", "version 1 beta\n10 move 1 1\n", "1 beta", {}, 0},
        TVersionCase{"after a settings line", "settings x\nversion 2\n10 move 1 1\n", std::nullopt, {2}, 1},
        TVersionCase{"twice", "version 1\nversion 1\n10 move 1 1\n", std::nullopt, {2}, 1}));

// Settings text goes through line by line. The # inside the quoted name must survive, although
// elsewhere it starts a comment, and the blank line must come back as an empty entry. The \r of
// the first line is not kept.
TEST(ReplayLog, SettingsLinesAreKeptVerbatimAndWrittenBack) {
    const std::string settings =
        "Windows Registry Editor Version 5.00\r\n\n[HKEY_CURRENT_USER\\Software\\Zorvane]\n"
        "\"Name1\"=\"#1 player\"\n";
    // The writer puts its text into this stream, which is declared first so that it outlives the
    // writer. The text is read back with no call to End, so a log cut short is still readable.
    std::ostringstream out;
    TReplayLogWriter writer(out);
    writer.Seed(3);
    writer.Settings(settings);
    const auto p = Parse(out.str());
    EXPECT_TRUE(p.BadLines.empty());
    const std::vector<std::string> want = {"Windows Registry Editor Version 5.00", "",
                                           "[HKEY_CURRENT_USER\\Software\\Zorvane]",
                                           "\"Name1\"=\"#1 player\""};
    EXPECT_EQ(p.Log.Settings, want);
}

TEST(ReplayLog, SecondSeedAndEventsAfterEndAreBad) {
    const auto p = Parse("seed 7\nseed 8\n10 move 1 1\n20 end\n30 move 2 2\n");
    EXPECT_EQ(p.BadLines, (std::vector<int>{2, 5}));
    EXPECT_EQ(p.Log.Seed, 7u);
    EXPECT_EQ(p.Log.Events.size(), 1u);
    EXPECT_EQ(p.Log.EndAt, 20u);
}

TEST(ReplayLog, WriterOutputReadsBackTheSame) {
    std::ostringstream out;
    TReplayLogWriter writer(out);
    writer.Version();
    writer.Seed(99);
    std::vector<TTimedEvent> events;
    TEvent e;
    e.Kind = TEventKind::MouseMove, e.X = 300, e.Y = 200;
    // The same event is changed and pushed again, so each entry carries leftovers: the press at 9
    // keeps X 300 and Y 200 from the move, which are its expected position.
    events.push_back({5, e});
    e.Kind = TEventKind::MouseDown, e.Button = 2;
    events.push_back({9, e});
    // Clears the position and button before the key press. The mark and the close that follow
    // still hold Key -1.
    e = {};
    e.Kind = TEventKind::KeyPress, e.Key = -1;
    events.push_back({9, e});
    e.Kind = TEventKind::Mark;
    events.push_back({12, e});
    e.Kind = TEventKind::Close;
    events.push_back({15, e});
    for (const TTimedEvent& t : events) writer.Event(t.At, t.Event);
    writer.End(15);
    const auto p = Parse(out.str());
    EXPECT_TRUE(p.BadLines.empty()) << out.str();
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix. It pins the order too: the version has to come before the seed, and only a comment
    // stands ahead of it.
    EXPECT_EQ(out.str().rfind("# zorvane input log\nversion 1\nseed 99\n", 0), 0u) << out.str();
    EXPECT_FALSE(p.Log.OtherVersion);
    EXPECT_EQ(p.Log.Seed, 99u);
    EXPECT_EQ(p.Log.EndAt, 15u);
    ASSERT_EQ(p.Log.Events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TEvent &a = p.Log.Events[i].Event, &b = events[i].Event;
        EXPECT_EQ(p.Log.Events[i].At, events[i].At);
        EXPECT_EQ(a.Kind, b.Kind);
        // Only the fields a kind writes to its line can come back. A mark's leftover key, for one,
        // is not in the log, so comparing every field would fail.
        if (a.Kind == TEventKind::MouseMove || a.Kind == TEventKind::MouseDown) {
            EXPECT_EQ(a.X, b.X);
            EXPECT_EQ(a.Y, b.Y);
        }
        if (a.Kind == TEventKind::MouseDown) {
            EXPECT_EQ(a.Button, b.Button);
        }
        if (a.Kind == TEventKind::KeyPress) {
            EXPECT_EQ(a.Key, b.Key);
        }
    }
}

// The reader refuses a line earlier than the one before it, so the writer raises a late time to
// the last one written: the event given at 40 goes out at 50 and is not lost.
TEST(ReplayLog, WriterNeverLetsTimeGoBackwards) {
    std::ostringstream out;
    TReplayLogWriter writer(out);
    TEvent e;
    e.Kind = TEventKind::KeyPress, e.Key = 65;
    writer.Event(50, e);
    writer.Event(40, e);
    const auto p = Parse(out.str());
    EXPECT_TRUE(p.BadLines.empty());
    ASSERT_EQ(p.Log.Events.size(), 2u);
    EXPECT_EQ(p.Log.Events[1].At, 50u);
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// Good means that no line was refused. Date is what the log should hold afterwards, and is used
// for good cases and for the one with two date lines.
struct TDateCase {
    const char* Text;
    bool Good;
    TCivilDate Date;
};

TEST(ReplayLogDate, ADateLineSetsTheDayTheReplayStartsOn) {
    const TDateCase cases[] = {
        {"date 2026-12-20\n", true, {2026, 12, 20}},
        {"date 2024-02-29\n", true, {2024, 2, 29}},
        {"date 0001-01-01\n", true, {1, 1, 1}},
        {"date 9999-12-31   # the last day the table shows\n", true, {9999, 12, 31}},
        {"date 2023-02-29\n", false, {}},
        {"date 1900-02-29\n", false, {}},
        {"date 2026-13-01\n", false, {}},
        {"date 2026-04-31\n", false, {}},
        {"date 2026-1-01\n", false, {}},
        {"date 0000-01-01\n", false, {}},
        {"date 2026-12-20 10:00\n", false, {}},
        {"date\n", false, {}},
        {"date 2026-12-20\ndate 2026-12-21\n", false, {2026, 12, 20}},  // the second is bad, the first stays
    };
    for (const TDateCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const auto p = Parse(c.Text);
        // Looks for a second date line by searching from just past the first "date ". In the last
        // case it is found at 16; for "date\n" the search starts at the end of the text and finds
        // nothing.
        const bool twice = std::string_view(c.Text).find("date", 5) != std::string_view::npos;
        EXPECT_EQ(p.BadLines.empty(), c.Good);
        EXPECT_EQ(p.Log.HasDate, c.Good || twice);
        // A refused date leaves the log with the default day, not with the parts that could be
        // read.
        const TCivilDate want = c.Good || twice ? c.Date : TCivilDate{};
        EXPECT_EQ(p.Log.Date.Year, want.Year);
        EXPECT_EQ(p.Log.Date.Month, want.Month);
        EXPECT_EQ(p.Log.Date.Day, want.Day);
    }
    // Without one, a fixed day: the same table on every day the replay runs.
    const auto none = Parse("seed 3\n");
    EXPECT_FALSE(none.Log.HasDate);
    EXPECT_EQ(none.Log.Date.Year, 2000);
    EXPECT_EQ(none.Log.Date.Month, 1);
    EXPECT_EQ(none.Log.Date.Day, 1);
}

// A date line names a day that exists: 29 February in a leap year only (every fourth year, but of the
// century years only every fourth), and no month past its own last day.
TEST(ReplayLogDate, TheDaysThatExistAcrossLeapYearsAndCenturies) {
    const std::pair<int, bool> years[] = {
        {1900, false}, {2000, true},  {2100, false}, {2400, true},  {1600, true}, {1700, false},
        {1800, false}, {2200, false}, {2300, false}, {2023, false}, {2024, true}, {2025, false},
        {1996, true},  {4, true},     {100, false},  {400, true},   {1, false},   {9996, true},
        {9999, false}, {9900, false}, {8000, true},
    };
    // Both conditions are needed: a day counts as taken only if its line was not reported and the
    // log says it has a date.
    const auto taken = [](const std::string& day) {
        const auto p = Parse("date " + day + "\n");
        return p.BadLines.empty() && p.Log.HasDate;
    };
    for (const auto& [year, leap] : years) {
        char y[16];
        // Padding gives the four-digit year the date lines use, so year 4 becomes 0004-02-29.
        std::snprintf(y, sizeof y, "%04d", year);
        EXPECT_EQ(taken(std::string(y) + "-02-29"), leap) << y;
        EXPECT_TRUE(taken(std::string(y) + "-02-28")) << y;
        EXPECT_TRUE(taken(std::string(y) + "-03-01")) << y;
        EXPECT_FALSE(taken(std::string(y) + "-02-30")) << y;
    }
    // February has 28 days because the dates below are in 2026, which is not a leap year. One day
    // more gives dates such as 2026-02-29, 2026-04-31 and 2026-01-32.
    const int lastDay[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int month = 1; month <= 12; ++month) {
        char last[32], after[32];
        std::snprintf(last, sizeof last, "2026-%02d-%02d", month, lastDay[month - 1]);
        std::snprintf(after, sizeof after, "2026-%02d-%02d", month, lastDay[month - 1] + 1);
        EXPECT_TRUE(taken(last)) << last;
        EXPECT_FALSE(taken(after)) << after;
    }
    const auto p = Parse("date 2400-02-29\n");
    EXPECT_EQ(p.Log.Date.Year, 2400);
    EXPECT_EQ(p.Log.Date.Month, 2);
    EXPECT_EQ(p.Log.Date.Day, 29);
}

TEST(ReplayLogDate, TheWriterRecordsTheDay) {
    std::ostringstream out;
    TReplayLogWriter w(out);
    w.Seed(7);
    w.Date({2026, 3, 4});
    w.End(10);
    const auto p = Parse(out.str());
    EXPECT_TRUE(p.BadLines.empty());
    // The line breaks on both sides make this match a whole line. Month and day must be padded to
    // two digits, since the reader refuses a form such as 2026-1-01.
    EXPECT_NE(out.str().find("\ndate 2026-03-04\n"), std::string::npos) << out.str();
    EXPECT_EQ(p.Log.Date.Day, 4);
}

// Given without the square brackets, which ReplaySettingsText puts around it in the key line.
constexpr std::string_view GameKey = "HKEY_CURRENT_USER\\Software\\Zorvane";

struct TSettingsCase {
    const char* What;
    std::vector<std::string> Lines;
    std::string Text;
};

// The header is added only when the lines bring none, and REGEDIT4 counts as one. The key line
// goes in once, before the first value that has no key above it, so a comment ahead of that value
// stays ahead of the key. Lines with a key of their own get no second one.
TEST(ReplaySettings, BareValueLinesGoUnderTheGamesKey) {
    const std::string header = "Windows Registry Editor Version 5.00\n\n",
                      key = "[HKEY_CURRENT_USER\\Software\\Zorvane]\n";
    const TSettingsCase cases[] = {
        {"one bare value line",
         {"\"TimeLevel\"=dword:00000003"},
         header + key + "\"TimeLevel\"=dword:00000003\n"},
        {"bare lines after a comment",
         {"; mine", "\"Music\"=dword:00000000", "\"Sound\"=dword:00000000"},
         header + "; mine\n" + key + "\"Music\"=dword:00000000\n\"Sound\"=dword:00000000\n"},
        {"a whole file stays as it is",
         {"Windows Registry Editor Version 5.00", "", "[HKEY_CURRENT_USER\\Software\\Zorvane]",
          "\"TimeLevel\"=dword:00000001"},
         header + key + "\"TimeLevel\"=dword:00000001\n"},
        {"a header and bare lines",
         {"REGEDIT4", "", "\"TimeLevel\"=dword:00000001"},
         "REGEDIT4\n\n" + key + "\"TimeLevel\"=dword:00000001\n"},
        {"a key of its own, no header",
         {"[HKEY_CURRENT_USER\\Software\\Other]", "\"X\"=dword:00000001"},
         header + "[HKEY_CURRENT_USER\\Software\\Other]\n\"X\"=dword:00000001\n"},
        {"line ends of the file kept",
         {"\"TimeLevel\"=dword:00000003\r"},
         header + key + "\"TimeLevel\"=dword:00000003\r\n"},
    };
    for (const TSettingsCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(ReplaySettingsText(c.Lines, GameKey), c.Text);
    }
}

TEST(ReplayLogMessages, BadLinesArePrefixedEscapedAndCountedPastTheFirstTen) {
    std::string log = "seed 1\n";
    // The length is given because the text holds a zero byte, where a plain literal would end; the
    // 8 counts that byte and the line break.
    log += std::string("5 k\0y 1\n", 8);
    log += "6 move 1 2 3 4\n";
    log += "7 key \\ \x01\xFF\n";
    // With the three above this makes fifteen bad lines: ten are reported one by one and the last
    // five in a single closing line, eleven lines in all.
    for (int i = 0; i < 12; ++i) log += "nonsense\n";
    testing::internal::CaptureStderr();
    ParseReplayLogReporting(log, "run.log");
    const std::string err = testing::internal::GetCapturedStderr();
    std::vector<std::string> lines;
    std::istringstream in(err);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    ASSERT_EQ(lines.size(), 11U) << err;
    EXPECT_EQ(lines[0], "zorvane: run.log:2: unknown event 'k\\x00y'; line skipped");
    EXPECT_EQ(lines[1], "zorvane: run.log:3: expected 'T move X Y'; line skipped");
    EXPECT_EQ(lines[2], "zorvane: run.log:4: expected 'T key C' with C from -1 to 255; line skipped");
    for (const std::string& l : lines) EXPECT_EQ(l.rfind("zorvane: run.log", 0), 0U) << l;
    EXPECT_EQ(lines[10], "zorvane: run.log: 5 more bad lines skipped");
}

// Printable ASCII stays as it is; control bytes, 0x7F and bytes above it become \x and two capital
// hex digits. The backslash is escaped as well, so a typed \x00 cannot be mistaken for a real zero
// byte.
TEST(ReplayLogMessages, VisibleBytes) {
    EXPECT_EQ(VisibleBytes("plain text"), "plain text");
    EXPECT_EQ(VisibleBytes(std::string("a\0b", 3)), "a\\x00b");
    EXPECT_EQ(VisibleBytes("tab\tnl\n\x7F\x80\\"), "tab\\x09nl\\x0A\\x7F\\x80\\x5C");
}

}  // namespace
}  // namespace zorvane
