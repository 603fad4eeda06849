// The three menus: slots and their edges, hover sounds and looks, presses and transitions, the music rule
// and the exit item.
#include "screens/menus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings.h"
#include "platform/formats/text1251.h"
#include "screens/game_over.h"
#include "screens/iface.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

// A point and the slot that MenuSlot must give for it. -1 stands for a point left or right of the
// column or above its first row.
struct TSlotCase {
    int X, Y, Slot;
};

// The column takes x from 242 to 782 inclusive, and a slot is (y - 375) div 60. Rows 375 to 434
// are slot 0, and row 435 is slot 1.
class MenuSlots : public ::testing::TestWithParam<TSlotCase> {};

TEST_P(MenuSlots, FollowTheColumnAndTheSixtyRowBands) {
    EXPECT_EQ(MenuSlot(GetParam().X, GetParam().Y), GetParam().Slot);
}

// The slot has no upper limit: y = 5000 gives 4625 div 60 = 77. A caller therefore has to check
// that a button exists for the number it gets. Row 374 needs its own test before the division,
// because -1 / 60 truncates to 0 in C++ and would pass for slot 0.
INSTANTIATE_TEST_SUITE_P(
    Edges, MenuSlots,
    ::testing::Values(TSlotCase{241, 400, -1}, TSlotCase{242, 400, 0}, TSlotCase{782, 400, 0},
                      TSlotCase{783, 400, -1}, TSlotCase{500, 374, -1}, TSlotCase{500, 375, 0},
                      TSlotCase{500, 434, 0}, TSlotCase{500, 435, 1}, TSlotCase{500, 494, 1},
                      TSlotCase{500, 495, 2}, TSlotCase{500, 555, 3}, TSlotCase{500, 614, 3},
                      TSlotCase{500, 615, 4}, TSlotCase{500, 674, 4}, TSlotCase{500, 675, 5},
                      TSlotCase{500, 735, 6}, TSlotCase{500, 767, 6}, TSlotCase{500, 5000, 77},
                      TSlotCase{242, 0, -1}, TSlotCase{0, 700, -1}));

// The captions are compared as UTF-8, in slot order. The empty fourth caption of the options table
// is a slot without a button; it keeps the way back to the main menu in slot 4, as in the help
// table.
TEST(MenuTables, CaptionsAsTheGameWritesThem) {
    const std::array<std::array<const char*, 5>, 3> want{{
        {"НАЧАТЬ ИГРУ", "ЛУЧШАЯ ПЯТЕРКА", "ОПЦИИ", "ПОМОЩЬ", "ВЫХОД"},
        {"ЖЕРТВА", "СЛОЖНОСТЬ", "ЗВУК", "", "ГЛАВНОЕ МЕНЮ"},
        {"ЦЕЛЬ ИГРЫ", "ОРУЖИЕ", "ВЫБОР СЛОЖНОСТИ", "О ПРОГРАММЕ", "ГЛАВНОЕ МЕНЮ"},
    }};
    // The order of the tables must follow the rows of want: main, options, help.
    const std::array<const std::array<TText, 5>*, 3> tables{&MainMenuItems, &OptionsItems, &HelpItems};
    for (int t = 0; t < 3; ++t)
        for (int i = 0; i < 5; ++i) EXPECT_EQ((*tables[t])[i].Utf8(), want[t][i]) << t << " " << i;
}

// A pixel that the stripe rule paints in slot i's band (left of the inner box).
struct TPoint {
    int X, Y;
};
// Odd slots are drawn with the opposite last flag to DrawButton, so their point moves 20 columns
// to the right to meet a painted stripe. Slot 0 gives (243, 377) and slot 3 gives (263, 557).
TPoint StripePixel(int slot) { return {243 + (slot % 2) * 20, 375 + 60 * slot + 2}; }

// Opens a menu with the real form and compares what it drew with a picture built here, either
// whole or by one stripe pixel for each button.
class MenusTest : public TGameFixture {
  protected:
    // The cursor is placed before the start because drawing a menu already runs the hover handler,
    // which sets HoverItem and may sound.
    void Open(int screen, int cursorX, int cursorY) {
        Events.CursorX = cursorX;
        Events.CursorY = cursorY;
        StartAt(screen);
    }
    // Both colours go through ToRgb565, so that the loss of low bits in a 16-bit pixel cannot make
    // equal colours differ.
    bool Yellow(int slot) const {
        const TPoint p = StripePixel(slot);
        return ToRgb565(Pixel(p.X, p.Y)) == ToRgb565(clYellow);
    }
    // Olive is the stripe colour of a button that is not under the cursor. It is checked apart
    // from Yellow, since a pixel that is not yellow could also be one that was never painted.
    bool Olive(int slot) const {
        const TPoint p = StripePixel(slot);
        return ToRgb565(Pixel(p.X, p.Y)) == ToRgb565(clOlive);
    }
    // Any screen other than 1 and 5 gets the help captions, so callers must pass only 1, 5 or 12.
    const std::array<TText, 5>& Items(int screen) {
        return screen == 1 ? MainMenuItems : screen == 5 ? OptionsItems : HelpItems;
    }
    // The whole screen as the menu drawer and its hover handler must leave it.
    TSurface Expected(int screen, int activeSlot) {
        // The picture is drawn on a separate TDXDraw, but its image comes from the form's own
        // DXList. The form must therefore be open before this is called.
        TDXDraw d(nullptr);
        d.Surface.Fill(clBlack);
        Form->DXList.Draw(d.Surface, 238, 15, 1);
        d.Canvas.Pen.Color = clWhite;
        // A clear brush makes Rectangle draw the frame alone; a filled one would cover what lies
        // inside it.
        d.Canvas.Brush.Style = TBrushStyle::Clear;
        // The options have two frames, with a gap at the empty slot 3. Rectangle leaves out its
        // right and bottom limits, so the first frame ends on row 556 and the second begins on row
        // 615.
        if (screen == 5) {
            d.Canvas.Rectangle(241, 375, 783, 557);
            d.Canvas.Rectangle(241, 615, 783, 677);
        } else {
            d.Canvas.Rectangle(241, 375, 783, 677);
        }
        // An empty caption draws no button even when its slot is the active one. An activeSlot of
        // -1, or of 5 and more, highlights nothing.
        for (int i = 0; i < 5; ++i)
            if (!Items(screen)[i].empty())
                DrawButton(d, 242, 375 + 60 * i, 540, i == activeSlot, i % 2 == 1, Items(screen)[i]);
        return d.Surface;
    }
    // Counts differing pixels over the whole 1024 x 768 screen, so 0 means that nothing was drawn
    // outside the expected places either.
    int Differences(const TSurface& want) const {
        int n = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x) n += Form->DXDraw.Surface.Get(x, y) != want.Get(x, y);
        return n;
    }
};

// ActiveSlot is the button to be highlighted, not the result of MenuSlot. At (500, 700) MenuSlot
// gives 5, but the case holds -1 because no button is there.
struct TLookCase {
    int Screen, CursorX, CursorY, ActiveSlot;
};

// GoogleTest finds this overload by the argument's type and prints the case with it in a failure,
// where it would otherwise show raw bytes.
void PrintTo(const TLookCase& c, std::ostream* os) {
    *os << "screen " << c.Screen << " cursor " << c.CursorX << "," << c.CursorY;
}

class MenuLooks : public MenusTest, public ::testing::WithParamInterface<TLookCase> {};

TEST_P(MenuLooks, DrawnWholeWithTheButtonUnderTheCursorHighlighted) {
    const TLookCase& c = GetParam();
    Open(c.Screen, c.CursorX, c.CursorY);
    EXPECT_EQ(Differences(Expected(c.Screen, c.ActiveSlot)), 0);
}

// On screen 5 the case at (500, 560) falls on the empty slot 3, so the expected picture has no
// highlighted button although the active slot is 3.
INSTANTIATE_TEST_SUITE_P(Screens, MenuLooks,
                         ::testing::Values(TLookCase{1, 10, 10, -1}, TLookCase{1, 500, 400, 0},
                                           TLookCase{1, 782, 674, 4}, TLookCase{1, 500, 700, -1},
                                           TLookCase{5, 500, 450, 1}, TLookCase{5, 500, 560, 3},
                                           TLookCase{5, 10, 10, -1}, TLookCase{12, 242, 495, 2},
                                           TLookCase{12, 600, 600, 3}));

// The drawer's own call of the hover handler counts against HoverItem = 0, so slot 0 is silent.
struct TFirstCallCase {
    int Screen, CursorX, CursorY;
    bool Sounds;
};

void PrintTo(const TFirstCallCase& c, std::ostream* os) {
    *os << "screen " << c.Screen << " cursor " << c.CursorX << "," << c.CursorY;
}

class MenuFirstHover : public MenusTest, public ::testing::WithParamInterface<TFirstCallCase> {};

// HoverItem is checked in silent cases too: it takes the slot under the cursor even where there is
// no button, such as 5 at (500, 700) on the main menu.
TEST_P(MenuFirstHover, SoundsOnlyForAButtonOtherThanSlotZero) {
    const TFirstCallCase& c = GetParam();
    Open(c.Screen, c.CursorX, c.CursorY);
    EXPECT_EQ(Sounds(), c.Sounds ? std::vector<std::string>{"CROSS1"} : std::vector<std::string>{});
    EXPECT_EQ(HoverItem, MenuSlot(c.CursorX, c.CursorY));
}

// Three kinds of place stay silent: slot 0, a point without a button, and the empty slot 3 of the
// options. (500, 440) is slot 1, because 65 div 60 = 1, and it sounds.
INSTANTIATE_TEST_SUITE_P(
    Cursor, MenuFirstHover,
    ::testing::Values(TFirstCallCase{1, 500, 400, false}, TFirstCallCase{1, 500, 440, true},
                      TFirstCallCase{1, 500, 650, true}, TFirstCallCase{1, 10, 10, false},
                      TFirstCallCase{1, 500, 700, false}, TFirstCallCase{5, 500, 400, false},
                      TFirstCallCase{5, 500, 560, false}, TFirstCallCase{5, 500, 620, true},
                      TFirstCallCase{12, 500, 400, false}, TFirstCallCase{12, 500, 580, true}));

// One move of the cursor, with the sound and the HoverItem it must leave. The steps of a case
// depend on each other, since a sound is due only when the slot differs from the one before.
struct TMoveStep {
    int X, Y;
    bool Sound;
    int HoverItem;
};
struct TMoveCase {
    const char* Name;
    int Screen;
    std::vector<TMoveStep> Steps;  // the cursor starts outside the column
};

void PrintTo(const TMoveCase& c, std::ostream* os) { *os << c.Name; }

class MenuHoverMoves : public MenusTest, public ::testing::WithParamInterface<TMoveCase> {};

TEST_P(MenuHoverMoves, SoundOnEveryChangeOntoAButtonAndOneRedrawPerMove) {
    const TMoveCase& c = GetParam();
    Open(c.Screen, 10, 10);
    // Takes away the sounds of opening, so that the first step sees only its own.
    Sounds();
    for (const TMoveStep& s : c.Steps) {
        const long before = Presents();
        Move(s.X, s.Y);
        EXPECT_EQ(Sounds(), s.Sound ? std::vector<std::string>{"CROSS1"} : std::vector<std::string>{})
            << s.X << "," << s.Y;
        EXPECT_EQ(HoverItem, s.HoverItem) << s.X << "," << s.Y;
        // One redraw is due for each move, even when the slot stays the same and no sound is made.
        EXPECT_EQ(Presents(), before + 1) << s.X << "," << s.Y;
        for (int i = 0; i < 5; ++i) {
            // The empty slot has no stripes, so neither colour can be expected there.
            if (Items(c.Screen)[i].empty()) continue;
            EXPECT_EQ(Yellow(i), i == s.HoverItem) << "slot " << i << " at " << s.X << "," << s.Y;
            EXPECT_EQ(Olive(i), i != s.HoverItem) << "slot " << i << " at " << s.X << "," << s.Y;
        }
    }
}

// Starting at (10, 10) leaves HoverItem at -1, so the first move onto slot 0 does sound, unlike
// opening a menu with the cursor already there. Slot 5 below the buttons is stored silently, and
// going from it back to slot 4 sounds again.
INSTANTIATE_TEST_SUITE_P(Paths, MenuHoverMoves,
                         ::testing::Values(TMoveCase{"main",
                                                     1,
                                                     {{500, 400, true, 0},
                                                      {510, 420, false, 0},
                                                      {500, 435, true, 1},
                                                      {100, 100, false, -1},
                                                      {500, 440, true, 1},
                                                      {500, 700, false, 5},
                                                      {500, 674, true, 4},
                                                      {783, 674, false, -1}}},
                                           TMoveCase{"options",
                                                     5,
                                                     {{500, 560, false, 3},
                                                      {500, 500, true, 2},
                                                      {500, 600, false, 3},
                                                      {500, 620, true, 4},
                                                      {500, 560, false, 3}}},
                                           TMoveCase{"help",
                                                     12,
                                                     {{242, 375, true, 0},
                                                      {782, 434, false, 0},
                                                      {782, 435, true, 1},
                                                      {241, 435, false, -1}}}),
                         [](const auto& p) { return std::string(p.param.Name); });

// The cursor rests on the empty slot, where a wrongly drawn highlight would show. The black area
// runs from column 230 to 799, wider than the frames, so their sides must be missing there as
// well.
TEST_F(MenusTest, OptionsLeaveTheEmptySlotBlack) {
    Open(5, 500, 560);
    for (int y = 557; y < 615; ++y)
        for (int x = 230; x < 800; ++x) ASSERT_EQ(Form->DXDraw.Surface.Get(x, y), 0) << x << "," << y;
    EXPECT_EQ(ToRgb565(Pixel(241, 500)), ToRgb565(clWhite));
    // Row 556 is the last of the upper frame and row 615 the first of the lower one; the black
    // rows 557 to 614 lie between them.
    EXPECT_EQ(ToRgb565(Pixel(241, 556)), ToRgb565(clWhite));
    EXPECT_EQ(ToRgb565(Pixel(241, 615)), ToRgb565(clWhite));
}

// A NextScreen equal to Screen means that the press must have no effect.
struct TPressCase {
    int Screen, X, Y, NextScreen;
};

void PrintTo(const TPressCase& c, std::ostream* os) {
    *os << "screen " << c.Screen << " press " << c.X << "," << c.Y;
}

class MenuPresses : public MenusTest, public ::testing::WithParamInterface<TPressCase> {};

TEST_P(MenuPresses, GoWhereTheSlotLeadsWithTheClickOrDoNothingSilently) {
    const TPressCase& c = GetParam();
    Open(c.Screen, 10, 10);
    // Sounds made on opening are dropped here, since a press without effect is checked by an empty
    // list.
    Sounds();
    const long before = Presents();
    Press(c.X, c.Y);
    EXPECT_EQ(Screen, c.NextScreen);
    const std::vector<std::string> sounds = Sounds();
    if (c.NextScreen == c.Screen) {
        EXPECT_TRUE(sounds.empty());
        EXPECT_EQ(Presents(), before) << "nothing is redrawn";
    } else {
        ASSERT_FALSE(sounds.empty());
        // Only the first sound is compared: the click comes before whatever the next screen may
        // play when it is drawn.
        EXPECT_EQ(sounds[0], "DIAL1");
    }
}

// Both edges of the column and of the slots are pressed. On the options, row 554 is still slot 2
// (179 div 60) and leads to screen 11, while row 555 is the empty slot 3 and does nothing. The
// main menu's slot 4 closes the program and has its own test.
INSTANTIATE_TEST_SUITE_P(
    Slots, MenuPresses,
    ::testing::Values(TPressCase{1, 500, 400, 2}, TPressCase{1, 500, 440, 10}, TPressCase{1, 500, 500, 5},
                      TPressCase{1, 500, 560, 12}, TPressCase{1, 241, 400, 1}, TPressCase{1, 783, 400, 1},
                      TPressCase{1, 500, 374, 1}, TPressCase{1, 500, 675, 1}, TPressCase{1, 500, 760, 1},
                      TPressCase{5, 242, 375, 6}, TPressCase{5, 782, 494, 7}, TPressCase{5, 500, 554, 11},
                      TPressCase{5, 500, 555, 5}, TPressCase{5, 500, 614, 5}, TPressCase{5, 500, 674, 1},
                      TPressCase{5, 500, 675, 5}, TPressCase{5, 100, 400, 5}, TPressCase{12, 500, 400, 13},
                      TPressCase{12, 500, 440, 14}, TPressCase{12, 500, 500, 15}, TPressCase{12, 500, 560, 4},
                      TPressCase{12, 500, 620, 1}, TPressCase{12, 500, 700, 12},
                      TPressCase{12, 783, 560, 12}));

struct TRecordRowCase {
    int Screen, X, Y;
    bool Cleared;
};

void PrintTo(const TRecordRowCase& c, std::ostream* os) {
    *os << "screen " << c.Screen << " press " << c.X << "," << c.Y;
}

class MenuNewRecordRow : public MenusTest, public ::testing::WithParamInterface<TRecordRowCase> {};

// The row is set to 3 after opening, so only the press can clear it to -1.
TEST_P(MenuNewRecordRow, ClearedByEveryPressOnTheMainAndHelpMenusOnly) {
    const TRecordRowCase& c = GetParam();
    Open(c.Screen, 10, 10);
    NewRecordRow = 3;
    Press(c.X, c.Y);
    EXPECT_EQ(NewRecordRow, c.Cleared ? -1 : 3);
}

// A press at (10, 10) clears the row without hitting a button. A press at (500, 620) on the
// options leads to screen 1 and still leaves 3, so arriving at the main menu is not what clears
// it.
INSTANTIATE_TEST_SUITE_P(
    Presses, MenuNewRecordRow,
    ::testing::Values(TRecordRowCase{1, 10, 10, true}, TRecordRowCase{1, 500, 440, true},
                      TRecordRowCase{1, 500, 700, true}, TRecordRowCase{12, 10, 10, true},
                      TRecordRowCase{12, 500, 620, true}, TRecordRowCase{5, 10, 10, false},
                      TRecordRowCase{5, 500, 620, false}, TRecordRowCase{5, 500, 400, false}));

// Records, for each sound started, whether the settings file was already written.
class TSavingWatch : public TRecordingSound {
  public:
    std::filesystem::path File;
    std::vector<bool> SavedBefore;
    // The file is looked for before the sound is passed on, so each entry tells how things stood
    // when that sound began. File must be set before the first sound.
    void Play(int handle) override {
        SavedBefore.push_back(std::filesystem::exists(File));
        TRecordingSound::Play(handle);
    }
};

TEST_F(MenusTest, ExitClosesTheWindowSavingTheStoreThenClicks) {
    TSavingWatch watch;
    watch.File = Home.SettingsFile();
    TPlatform p = Backends();
    p.Sound = &watch;
    // The form is built by hand because it needs the watching sound backend in place of the
    // fixture's own. It keeps using watch, which lives only in this test.
    Form = std::make_unique<TFormMain>(App, p);
    Form->Show();
    Form->DXTimerPosv.SetEnabled(false);
    Screen = 1;
    DrawScreen(1);
    // Both lists are emptied together, so that their entries still belong to the same sounds and
    // those made by the drawing do not count.
    watch.Played.clear();
    watch.SavedBefore.clear();
    const long before = Presents();
    // (500, 650) is slot 4, because 275 div 60 = 4.
    Press(500, 650);
    EXPECT_TRUE(App.Terminated());
    EXPECT_TRUE(std::filesystem::exists(Home.SettingsFile()));
    ASSERT_EQ(watch.Take(), std::vector<std::string>{"DIAL1"});
    EXPECT_EQ(watch.SavedBefore, std::vector<bool>{true}) << "the click comes after the close";
    EXPECT_EQ(Presents(), before) << "nothing is redrawn";
    EXPECT_EQ(Screen, 1);
    // The form has to go before watch does, as watch is a local that ends with this test while
    // Form belongs to the fixture.
    Form.reset();
}

// The state of the player before the menu is drawn. NoMusic has no tune file at all, while Stopped
// has one that was never played.
enum class TMode { NoMusic, Stopped, Playing, Paused };

struct TMusicCase {
    const char* Name;
    TMode Mode;
    bool MusicOn;
    int Screen;
    bool Plays;
};

void PrintTo(const TMusicCase& c, std::ostream* os) { *os << c.Name; }

class MenuMusicRule : public MenusTest, public ::testing::WithParamInterface<TMusicCase> {};

// Brings the player into the wanted state, draws the menu once and looks only at the music calls
// that the drawing added.
TEST_P(MenuMusicRule, PlaysOnlyAStoppedPlayerWithMusicOnAndOnlyOnScreensOneAndTwelve) {
    const TMusicCase& c = GetParam();
    // The tune is written before Start, so that it is already in the directory when the program
    // comes up.
    if (c.Mode != TMode::NoMusic) std::ofstream(Home.Dir() / "music.mid") << test::TinyMidi();
    Start();
    Form->DXTimerPosv.SetEnabled(false);
    // Pausing needs a player that is playing, so the Paused case goes through Play first.
    if (c.Mode == TMode::Playing || c.Mode == TMode::Paused) Form->MediaPlayer.Play();
    if (c.Mode == TMode::Paused) Form->MediaPlayer.Pause();
    MusicOn = c.MusicOn;
    // Counted after the player was prepared, so that the Play made above is not taken for one made
    // by the menu.
    const std::size_t calls = Music.Calls.size();
    const TMPModes mode = Form->MediaPlayer.Mode();
    const long before = Presents();
    Screen = c.Screen;
    DrawScreen(c.Screen);
    std::vector<std::string> added(Music.Calls.begin() + static_cast<long>(calls), Music.Calls.end());
    std::erase(added, "open");  // a first play hands the tune over as well
    EXPECT_EQ(added, c.Plays ? std::vector<std::string>{"play"} : std::vector<std::string>{});
    if (!c.Plays) {
        EXPECT_EQ(Form->MediaPlayer.Mode(), mode);
    }
    EXPECT_EQ(Presents(), before + 1) << "the menu is drawn in full either way";
}

// Each silent case differs from a playing one in one condition: the screen, the music switch, the
// player's state or the tune file. A paused player must stay paused and not start again.
INSTANTIATE_TEST_SUITE_P(Modes, MenuMusicRule,
                         ::testing::Values(TMusicCase{"StoppedMain", TMode::Stopped, true, 1, true},
                                           TMusicCase{"StoppedHelp", TMode::Stopped, true, 12, true},
                                           TMusicCase{"StoppedOptions", TMode::Stopped, true, 5, false},
                                           TMusicCase{"StoppedMusicOff", TMode::Stopped, false, 1, false},
                                           TMusicCase{"Playing", TMode::Playing, true, 1, false},
                                           TMusicCase{"PausedStaysPaused", TMode::Paused, true, 12, false},
                                           TMusicCase{"NoMusicFile", TMode::NoMusic, true, 1, false}),
                         [](const auto& p) { return std::string(p.param.Name); });

// The timer is left running here and the clock is taken to 5000 before the press. (5, 5) lies
// outside the menu column, so the press cannot choose an item.
TEST_F(MenusTest, ZoomHandsOverToTheMainMenuAndStartsTheMusic) {
    std::ofstream(Home.Dir() / "music.mid") << test::TinyMidi();
    Start();
    MusicOn = true;
    RunUntil(5000);
    Press(5, 5);
    EXPECT_EQ(Screen, 1);
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpPlaying);
}

// Coalesced moves: a thousand queued moves cost at most two hover redraws.
TEST_F(MenusTest, ABurstOfQueuedMovesIsHandledWithAtMostTwoRedraws) {
    Open(1, 10, 10);
    const long before = Presents();
    for (int i = 0; i < 1000; ++i) {
        TEvent e{TEventKind::MouseMove};
        // The points stay within x 242 to 781 and y 375 to 674, so each of them lies on a button.
        e.X = 242 + i % 540;
        e.Y = 375 + i % 300;
        Events.Add(Clock.Now, e);
    }
    // All the moves are due at the present time, so running until now handles the whole queue
    // without advancing the clock.
    RunUntil(Clock.Now);
    EXPECT_LE(Presents() - before, 2);
    EXPECT_GE(Presents() - before, 1);
    // For i = 999 the point is (701, 474), which is slot 1.
    EXPECT_EQ(HoverItem, MenuSlot(242 + 999 % 540, 375 + 999 % 300)) << "the last move is the one shown";
}

}  // namespace
}  // namespace zorvane::test
