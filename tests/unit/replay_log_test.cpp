// The input-log reader: every kind of line, bad lines reported by number and skipped, and the writer's
// output read back unchanged.
#include "platform/formats/replay_log.h"

#include <gtest/gtest.h>

#include <sstream>

namespace zorvane {
namespace {

// Feeds log text to the parser and checks the events, seed, end time and settings it returns, with
// the numbers of the lines it rejects. Parse gathers both results in one TParsed, so a test can
// see that a bad line was reported and that its neighbours survived. The writer tests send their
// output through the same helper, so reader and writer must agree on the format. Event times may
// repeat but must not fall.
struct TParsed {
    TReplayLog Log;
    std::vector<int> BadLines;
};

TParsed Parse(std::string_view text) {
    TParsed p;
    // The callback fills p.BadLines while the parser is still running, and p.Log is assigned when
    // it returns. Line numbers start at 1.
    p.Log = ParseReplayLog(text, [&p](int line, const std::string&) { p.BadLines.push_back(line); });
    return p;
}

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
    // The text also covers comments, blank lines, a carriage return, tabs and repeated times, none
    // of which may count as bad.
    EXPECT_TRUE(p.BadLines.empty());
    EXPECT_EQ(p.Log.Seed, 12345u);
    EXPECT_TRUE(p.Log.HasSeed);
    EXPECT_TRUE(p.Log.HasEnd);
    EXPECT_EQ(p.Log.EndAt, 900u);
    // Marks are counted here and also stand in Events, so the two marks appear in both checks. The
    // seed and end lines add no event.
    EXPECT_EQ(p.Log.Marks, 2);
    const std::vector<std::pair<std::uint64_t, TEventKind>> want = {
        {10, TEventKind::MouseMove}, {20, TEventKind::MouseDown},     {20, TEventKind::MouseDown},
        {30, TEventKind::KeyPress},  {31, TEventKind::KeyPress},      {40, TEventKind::Close},
        {41, TEventKind::Resize},    {42, TEventKind::MusicFinished}, {43, TEventKind::SurfaceLost},
        {44, TEventKind::Mark},      {50, TEventKind::Mark}};
    // An assertion that stops the test, because the loop and the fixed indices below need all
    // eleven events.
    ASSERT_EQ(p.Log.Events.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(p.Log.Events[i].At, want[i].first) << i;
        EXPECT_EQ(p.Log.Events[i].Event.Kind, want[i].second) << i;
    }
    const TEvent& move = p.Log.Events[0].Event;
    EXPECT_EQ(move.X, 1023);
    EXPECT_EQ(move.Y, 767);
    // Event 2 is the second press at time 20; events with equal times keep their order in the
    // file.
    const TEvent& right = p.Log.Events[2].Event;
    EXPECT_EQ(right.Button, 3);
    EXPECT_EQ(p.Log.Events[1].Event.X, 5);
    EXPECT_EQ(p.Log.Events[1].Event.Y, 6);
    EXPECT_EQ(p.Log.Events[3].Event.Key, 224);
    EXPECT_EQ(p.Log.Events[4].Event.Key, -1);
}

TEST(ReplayLog, WithoutSeedOrEndDefaults) {
    const auto p = Parse("5 move 1 2\n70 key 13");  // no newline at the end either
    EXPECT_TRUE(p.BadLines.empty());
    EXPECT_FALSE(p.Log.HasSeed);
    EXPECT_EQ(p.Log.Seed, 1u);
    EXPECT_FALSE(p.Log.HasEnd);
    // With no end line the end falls back to the time of the last event, here 70.
    EXPECT_EQ(p.Log.EndAt, 70u);
    EXPECT_EQ(p.Log.Events.size(), 2u);
}

struct TBadCase {
    const char* Line;
};

class ReplayLogBadLine : public ::testing::TestWithParam<TBadCase> {};

// Each bad line sits between two good ones: it is reported as line 2 and the good ones survive.
TEST_P(ReplayLogBadLine, IsReportedByNumberAndSkipped) {
    // The good lines at 100 and 200 also set the time limits: a line at 50 is bad only because 100
    // came before it.
    const std::string text = std::string("100 move 1 1\n") + GetParam().Line + "\n200 key 65\n";
    const auto p = Parse(text);
    ASSERT_EQ(p.BadLines, std::vector<int>{2});
    ASSERT_EQ(p.Log.Events.size(), 2u);
    EXPECT_EQ(p.Log.Events[1].Event.Key, 65);
}

// These values sit just outside the accepted ranges: x 0 to 1023, y 0 to 767, buttons 1 to 3, keys
// -1 to 255. The others have missing or extra fields, a seed of 0, a signed time, or a time too
// large for 64 bits.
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
                      TBadCase{"+150 move 1 1"}));

TEST(ReplayLog, SettingsLinesAreKeptVerbatimAndWrittenBack) {
    // The "#" inside the quoted name must not start a comment here, and the empty line must
    // survive. The carriage return is dropped, and the last newline adds no fifth line.
    const std::string settings =
        "Windows Registry Editor Version 5.00\r\n\n[HKEY_CURRENT_USER\\Software\\Zorvane]\n"
        "\"Name1\"=\"#1 player\"\n";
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
    writer.Seed(99);
    std::vector<TTimedEvent> events;
    TEvent e;
    e.Kind = TEventKind::MouseMove, e.X = 300, e.Y = 200;
    events.push_back({5, e});
    // X and Y stay 300 and 200 from the move, so the press is written at the same place.
    e.Kind = TEventKind::MouseDown, e.Button = 2;
    events.push_back({9, e});
    // Clears the position and button before the key event. The Key of -1 set next stays in e for
    // the mark and the close.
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
    EXPECT_EQ(p.Log.Seed, 99u);
    EXPECT_EQ(p.Log.EndAt, 15u);
    ASSERT_EQ(p.Log.Events.size(), events.size());
    for (std::size_t i = 0; i < events.size(); ++i) {
        const TEvent &a = p.Log.Events[i].Event, &b = events[i].Event;
        EXPECT_EQ(p.Log.Events[i].At, events[i].At);
        EXPECT_EQ(a.Kind, b.Kind);
        // Only fields that a kind's line carries are compared. The mark and close events still
        // hold Key -1 here, but their lines have no place for it.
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

TEST(ReplayLog, WriterNeverLetsTimeGoBackwards) {
    std::ostringstream out;
    TReplayLogWriter writer(out);
    TEvent e;
    e.Kind = TEventKind::KeyPress, e.Key = 65;
    writer.Event(50, e);
    // The writer raises the earlier time 40 to 50. Written as 40, the line would be rejected by
    // the reader as going back in time.
    writer.Event(40, e);
    const auto p = Parse(out.str());
    EXPECT_TRUE(p.BadLines.empty());
    ASSERT_EQ(p.Log.Events.size(), 2u);
    EXPECT_EQ(p.Log.Events[1].At, 50u);
}

}  // namespace
}  // namespace zorvane
