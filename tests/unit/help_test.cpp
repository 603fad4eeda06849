// The help pages' layout in the font as rendered, their button, and the credits sequence on the manual clock.
#include "screens/help.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "platform/formats/text1251.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

using Strings = std::vector<std::string>;

// One page as the layout tests need it. Lines and Layout come from the page's own tables; Empty
// and the picture's bounds are literal figures, so a change to a text or its layout is held
// against fixed numbers.
struct TPage {
    int Screen;
    std::vector<TText> Lines;
    THelpLayout Layout;
    std::vector<int> Empty;  // counted from 1
    // The page's picture: text in its rows must end left of PictureLeft, or start right of PictureRight.
    int PictureLeft, PictureRight, PictureTop, PictureBottom;
};

// The last page's bounds are 0, -1, 0, -1: a line at y of 0 or more never lies above a bottom of
// -1, so the picture check passes that page over.
std::vector<TPage> Pages() {
    return {
        {13, {GoalText.begin(), GoalText.end()}, GoalLayout, {4, 8}, 40, 205, 400, 576},
        {14, {WeaponsText.begin(), WeaponsText.end()}, WeaponsLayout, {7, 11}, 650, 1011, 370, 642},
        {15, {DifficultyText.begin(), DifficultyText.end()}, DifficultyLayout, {2, 7}, 0, -1, 0, -1},
    };
}

class HelpTest : public TGameFixture {
  protected:
    const TSurface& Surface() const { return Form->DXDraw.Surface; }
    // The box is half-open, x2 and y2 excluded. Colours are compared in 16 bits, so two colours
    // that convert to the same 565 value count as one.
    int CountColour(int x1, int y1, int x2, int y2, TColor c) const {
        int n = 0;
        for (int y = y1; y < y2; ++y) {
            for (int x = x1; x < x2; ++x) n += Surface().Get(x, y) == ToRgb565(c);
        }
        return n;
    }
    // The area the credits may use: x 0..1023, y 330 down to the button's frame; the rest must stay as it
    // was.
    std::vector<std::uint16_t> OutsideCredits() const {
        // Leaves out rows 330 to 689 and keeps the other 408 in a fixed order, 408 * 1024 values,
        // so two results are equal exactly when no pixel outside the credits differs.
        std::vector<std::uint16_t> out;
        for (int y = 0; y < 768; ++y) {
            if (y >= 330 && y < 690) continue;
            for (int x = 0; x < 1024; ++x) out.push_back(Surface().Get(x, y));
        }
        return out;
    }
    struct TBox {
        // Starts inside out, so the first inked pixel sets all four sides. With no ink, Right
        // stays -1 and Top stays above Bottom in value, and the tests read that as an empty area.
        // Sides are inclusive.
        int Left = 1 << 20, Top = 1 << 20, Right = -1, Bottom = -1;
    };
    TBox InkInCredits() const {
        TBox b;
        for (int y = 330; y < 690; ++y) {
            for (int x = 0; x < 1024; ++x) {
                if (Surface().Get(x, y) == 0) continue;
                b.Left = std::min(b.Left, x);
                b.Right = std::max(b.Right, x);
                b.Top = std::min(b.Top, y);
                b.Bottom = std::max(b.Bottom, y);
            }
        }
        return b;
    }
    // Goes in by a press on the help menu, so the page's own entry code runs. A failed ASSERT here
    // leaves this helper, not the calling test.
    void OpenCredits() {
        StartAt(12);
        Press(512, 580);  // "О ПРОГРАММЕ"
        ASSERT_EQ(Screen, 4);
    }
};

TEST_F(HelpTest, EmptyLinesStandWhereTheParagraphsBreak) {
    for (const TPage& p : Pages()) {
        std::vector<int> empty;
        for (std::size_t i = 0; i < p.Lines.size(); ++i) {
            if (p.Lines[i].empty()) empty.push_back(static_cast<int>(i) + 1);
        }
        EXPECT_EQ(empty, p.Empty) << p.Screen;
    }
}

TEST_F(HelpTest, EveryLineFitsTheScreenAndClearsThePicture) {
    // Screen 13 is opened just to have a canvas: the lines of the three pages are measured on it,
    // not drawn.
    StartAt(13);
    TCanvas& c = Form->DXDraw.Canvas;
    for (const TPage& p : Pages()) {
        c.Font.Name = "Tahoma";
        c.Font.Size = p.Layout.Size;
        c.Font.Style = TFontStyle::Regular;
        for (std::size_t i = 1; i <= p.Lines.size(); ++i) {
            const TText line = p.Lines[i - 1];
            if (line.empty()) continue;
            const TTextExtent e = c.TextExtent(line);
            const int x = p.Layout.X, y = p.Layout.LineTop(static_cast<int>(i));
            const std::string shown = line.Utf8();
            EXPECT_LE(x + e.Width, 1024) << p.Screen << " line " << i << ": " << shown;
            // True when the line shares a row with the picture. On screen 14, with a picture from
            // 370 to 642, a line ending at 370 or starting at 642 is free of it.
            const bool picturesRows = y < p.PictureBottom && y + e.Height > p.PictureTop;
            if (picturesRows) {
                // x + e.Width is one past the line's last pixel and may equal PictureLeft, while
                // PictureRight counts as part of the picture: on screen 13 a line beside it must
                // end by 40 or start at 206 or later.
                EXPECT_TRUE(x + e.Width <= p.PictureLeft || x > p.PictureRight)
                    << p.Screen << " line " << i << " runs into the picture (" << x + e.Width
                    << "): " << shown;
            }
            EXPECT_LT(y + e.Height, 690) << "above the button: " << shown;
        }
    }
}

TEST_F(HelpTest, TitlesAreCentredAndRed) {
    const std::pair<int, TText> titles[] = {{13, GoalTitle}, {14, WeaponsTitle}, {15, DifficultyTitle}};
    for (auto [screen, title] : titles) {
        // The game is started three times within one test, so the module state is reset before
        // each start and the form is dropped after each pass.
        ResetModuleState();
        StartAt(screen);
        // 300 and 724 lie 212 pixels either side of the screen's middle, 512, so a title pushed to
        // the left puts red into the strip checked next.
        EXPECT_GT(CountColour(300, 330, 724, 375, clRed), 100) << screen;
        EXPECT_EQ(CountColour(0, 330, 300, 375, clRed), 0) << screen;
        Form.reset();
    }
}

TEST_F(HelpTest, OkSoundsOnceOnEntryAndReturnsToTheHelpMenu) {
    StartAt(14);
    // Drops the sounds made on the way in, so that the next check sees the hover sound alone.
    Sounds();
    Move(574, 690);
    // Still on the button, in its last column: the second move inside must add no sound. One pixel
    // further, at 975, the hover ends.
    Move(974, 750);
    EXPECT_EQ(HoverItem, 1);
    EXPECT_EQ(Sounds(), Strings{"CROSS1"});
    Move(975, 750);
    EXPECT_EQ(HoverItem, 0);
    Press(975, 750);
    Press(700, 400);  // on the picture
    EXPECT_EQ(Screen, 14);
    EXPECT_TRUE(Sounds().empty());
    Press(700, 720);
    EXPECT_EQ(Screen, 12);
    EXPECT_EQ(Sounds(), Strings{"DIAL1"});
}

TEST_F(HelpTest, CreditsRunOneGroupEveryFourSecondsAndReturnAtSixteen) {
    OpenCredits();
    const std::uint64_t t0 = Clock.Now;
    EXPECT_EQ(Form->DXTimerAbout.Tag, 4) << "the first group comes with the page";
    EXPECT_TRUE(Form->DXTimerAbout.Enabled());
    EXPECT_GT(CountColour(0, 330, 1024, 685, clMaroon), 0);
    EXPECT_GT(CountColour(0, 330, 1024, 685, clRed), 0);
    // After a step Tag is the entry following the group's closing empty one: entries 1 and 2 and
    // the empty 3 give 4, entries 12 and 13 and the empty 14 give 15. The 3999 and 7999 rows show
    // that no group comes early.
    const std::pair<std::uint64_t, int> steps[] = {{3999, 4}, {4000, 8}, {7999, 8}, {8000, 12}, {12000, 15}};
    for (auto [at, tag] : steps) {
        RunUntil(t0 + at);
        EXPECT_EQ(Form->DXTimerAbout.Tag, tag) << at;
        EXPECT_EQ(Screen, 4) << at;
    }
    EXPECT_GT(CountColour(0, 330, 1024, 685, clMaroon), 0) << "the thanks group";
    RunUntil(t0 + 15999);
    EXPECT_EQ(Screen, 4);
    Move(10, 10);  // off every item of the help menu, or its hover sound would play on arrival
    Sounds();
    RunUntil(t0 + 16000);
    EXPECT_EQ(Screen, 12);
    EXPECT_FALSE(Form->DXTimerAbout.Enabled());
    EXPECT_TRUE(Sounds().empty()) << "the timer's return is silent";
}

TEST_F(HelpTest, OkInTheMiddleStopsTheCreditsAtOnce) {
    OpenCredits();
    const std::uint64_t t0 = Clock.Now;
    RunUntil(t0 + 6000);
    Press(700, 720);
    EXPECT_EQ(Screen, 12);
    EXPECT_FALSE(Form->DXTimerAbout.Enabled());
    // The run goes on to 30000, far beyond the 16000 at which the timer would have returned to the
    // menu, so a timer still ticking would change the presents or Tag.
    const long presents = Presents();
    const int tag = Form->DXTimerAbout.Tag;
    RunUntil(t0 + 30000);
    EXPECT_EQ(Presents(), presents);
    EXPECT_EQ(Form->DXTimerAbout.Tag, tag);
    Press(512, 580);  // back in: it starts over
    EXPECT_EQ(Form->DXTimerAbout.Tag, 4);
}

TEST_F(HelpTest, GroupsStayInsideTheirArea) {
    OpenCredits();
    RunUntil(Clock.Now + 12000);  // the thanks group drawn, Tag 15
    // Taken with the button and title area already on screen. The steps below are called directly
    // and the clock stands still, so nothing but CreditsStep can alter these pixels.
    const auto outside = OutsideCredits();
    std::mt19937 gen(7);
    std::vector<std::array<int, 3>> draws = {{0, 0, 0}, {-1, -1, -1}};
    // The fixed seed gives the same draws on each run, and the shift drops a 32-bit value into the
    // non-negative range of int.
    for (int i = 0; i < 60; ++i) draws.push_back({int(gen() >> 1), int(gen() >> 1), int(gen() >> 1)});
    for (int start : {1, 4, 8, 12}) {
        for (const auto& d : draws) {
            Form->DXTimerAbout.Tag = start;
            Random.Queue.assign(d.begin(), d.end());
            CreditsStep();
            ASSERT_EQ(OutsideCredits(), outside) << "group " << start;
            const TBox b = InkInCredits();
            EXPECT_LT(b.Right, 1013) << "group " << start;
            // Fails when nothing was drawn, since an empty box keeps its huge Top and a Bottom of
            // -1.
            EXPECT_LE(b.Top, b.Bottom);
            if (d[0] == 0) {
                EXPECT_LT(b.Left, 6) << "the smallest draw puts the group at the left edge";
                EXPECT_LT(b.Top, 345) << "and at the top";
            }
            if (d[0] == -1) {
                EXPECT_GT(b.Right, 990) << "the largest draw reaches the right edge";
            }
        }
    }
    EXPECT_EQ(Screen, 4);
}

TEST_F(HelpTest, AGroupAtItsLowestLeavesNothingBehind) {
    OpenCredits();
    // A group of the largest draws is followed by a step that draws no text, so ink still found
    // afterwards is what the clearing missed.
    for (int start : {1, 12}) {
        Form->DXTimerAbout.Tag = start;
        Random.Queue.assign({-1, -1, -1});
        CreditsStep();
        Form->DXTimerAbout.Tag = 3;  // an empty entry: the step only clears
        CreditsStep();
        EXPECT_EQ(InkInCredits().Right, -1) << "group " << start;
    }
}

TEST(CreditsTableTest, EveryCreditedNameIsInAuthors) {
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/AUTHORS");
    ASSERT_TRUE(in) << "AUTHORS is missing";
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string authors = ss.str();
    const std::set<int> headings = {1, 4, 8, 12};
    // n counts from 1 as Tag does, hence the n - 1. With headings and empty entries passed over,
    // entries 2, 5, 6, 9, 10 and 13 are looked up, converted to UTF-8 to match the file's text.
    for (int n = 1; n <= 15; ++n) {
        const std::string_view e = Credits[n - 1].Bytes;
        if (e.empty() || headings.count(n)) continue;
        EXPECT_NE(authors.find(Cp1251ToUtf8(e)), std::string::npos) << Cp1251ToUtf8(e);
    }
    const std::pair<int, std::string_view> fixed[] = {
        {1, "Программирование"_w}, {4, "Звук"_w}, {8, "Тестирование"_w}, {12, "Спасибо"_w}};
    for (auto [n, heading] : fixed) EXPECT_EQ(Credits[n - 1], heading);
    // These empty entries end the groups. Filling one would run two groups together and upset the
    // Tag values the timer test expects.
    for (int n : {3, 7, 11, 14, 15}) EXPECT_TRUE(Credits[n - 1].empty()) << n;
}

}  // namespace
}  // namespace zorvane::test
