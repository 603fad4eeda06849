// The victim, difficulty and sound screens: hit rules, face arrows, level stepping and the two toggles.
#include "screens/settings_screens.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/settings.h"
#include "platform/formats/text1251.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

using Strings = std::vector<std::string>;

// The pixels of a rectangle (right and bottom exclusive), to compare what two moments left on screen.
std::vector<std::uint16_t> Region(const TSurface& s, int x1, int y1, int x2, int y2) {
    std::vector<std::uint16_t> out;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) out.push_back(s.Get(x, y));
    }
    return out;
}

// The colour is turned into RGB565 before the compare, because the surface holds 16-bit pixels;
// two colours that round to the same 565 value therefore count as one.
int CountColour(const TSurface& s, int x1, int y1, int x2, int y2, TColor c) {
    int n = 0;
    for (int y = y1; y < y2; ++y) {
        for (int x = x1; x < x2; ++x) n += s.Get(x, y) == ToRgb565(c);
    }
    return n;
}

// Both edges of a frame belong to it: x 207 to 396 is frame 1, 416 to 606 frame 2 and 626 to 816
// frame 3, with y from 400 to 590. Frame 1 is thus 190 columns wide and the other two 191. A miss
// gives 0, also for points off the surface such as x = -5 or 2000.
TEST(LevelFrameTest, HitRuleAtTheEdgesOfFramesAndGaps) {
    struct Case {
        int x, y, frame;
    };
    const Case cases[] = {
        {206, 500, 0}, {207, 500, 1},  {396, 500, 1}, {397, 500, 0}, {415, 500, 0}, {416, 500, 2},
        {606, 500, 2}, {607, 500, 0},  {625, 500, 0}, {626, 500, 3}, {816, 500, 3}, {817, 500, 0},
        {300, 399, 0}, {300, 400, 1},  {300, 590, 1}, {300, 591, 0}, {700, 399, 0}, {700, 590, 3},
        {-5, 500, 0},  {2000, 500, 0}, {300, -1, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(LevelFrameAt(c.x, c.y), c.frame) << c.x << "," << c.y;
}

// Only 1 and 2 step up by one; 3 wraps to 1, and a value outside 1 to 3 gives 1 as well. 255 is
// the top of the byte a level is kept in, where a plain add would wrap to 0.
TEST(LevelFrameTest, NextLevelWrapsAndPullsStrayValuesBackToOne) {
    const std::pair<int, int> cases[] = {{1, 2}, {2, 3}, {3, 1}, {0, 1}, {4, 1}, {7, 1}, {255, 1}};
    for (auto [from, to] : cases) EXPECT_EQ(NextLevel(static_cast<std::uint8_t>(from)), to) << from;
}

class SettingsScreensTest : public TGameFixture {
  protected:
    // The total includes the faces already loaded: with one there, AddFaces(3) adds faces 1 and 2.
    // The fill depends on the index, RGB(40, 200, 195) for face 1 and RGB(80, 200, 135) for face
    // 2, so a step between them shows on the surface. From face 5 on the blue term would fall
    // below zero.
    void AddFaces(int total) {
        for (int i = Form->DXFace.Count(); i < total; ++i) {
            TPicture pic(83, 76);
            for (int y = 0; y < 76; ++y) {
                for (int x = 0; x < 83; ++x) pic.SetPixel(x, y, RGB(40 * i, 200, 255 - 60 * i));
            }
            // Face 1 has a name of its own, so a step onto it or off it must change the written
            // name as well as the picture.
            Form->DXFace.Add(std::string(i == 1 ? "ДРУГОЙ"_w : "ОЧЕНЬ ДЛИННОЕ ИМЯ"_w), pic, false, clBlack);
        }
    }
    const TSurface& Surface() const { return Form->DXDraw.Surface; }
};

// A single face is the first and the last at once, so both arrows are disabled: no hover, no
// sound, no step. The presses still present once.
TEST_F(SettingsScreensTest, OneFaceArrowsNeitherLightNorSoundNorMove) {
    StartAt(6);
    ASSERT_EQ(Form->DXFace.Count(), 1);
    EXPECT_EQ(Form->DXFace.Name(0), "МИСТЕР ИКС"_w);
    EXPECT_GT(CountColour(Surface(), 161, 550, 861, 660, clMaroon), 50) << "the name is written in maroon";
    // Sounds() hands over what was played since the last call and empties the list, so a bare call
    // like this drops the sounds of the start.
    Sounds();
    for (auto [x, y] : {std::pair{370, 470}, std::pair{620, 470}}) {
        Move(x, y);
        EXPECT_EQ(HoverItem, 0);
        const long before = Presents();
        Press(x, y);
        EXPECT_EQ(FaceIndex, 0);
        EXPECT_EQ(Presents(), before + 1) << "a press off the buttons still shows the face again";
    }
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(SettingsScreensTest, ThreeFacesArrowsStopAtTheEnds) {
    StartAt(1);
    // The faces go into the Form that StartAt leaves, and they must be in before DrawScreen(6), so
    // that the screen is drawn with three of them.
    AddFaces(3);
    Screen = 6;
    DrawScreen(6);
    Sounds();
    Move(370, 470);  // "<" at the first face: disabled
    EXPECT_EQ(HoverItem, 0);
    Move(620, 470);  // ">"
    EXPECT_EQ(HoverItem, 2);
    EXPECT_EQ(Sounds(), Strings{"CROSS1"});
    // Two presses with no move between them step from face 0 to 1 to 2, each with its own DIAL1;
    // the third press below finds no further face and stays silent.
    Press(620, 470);
    Press(620, 470);
    EXPECT_EQ(FaceIndex, 2);
    EXPECT_EQ(Sounds(), (Strings{"DIAL1", "DIAL1"}));
    Press(620, 470);
    EXPECT_EQ(FaceIndex, 2) << "no face after the last";
    EXPECT_TRUE(Sounds().empty());
    // The hover is looked at after a move of one pixel: on the last face the same spot that was
    // item 2 before now gives 0.
    Move(621, 471);
    EXPECT_EQ(HoverItem, 0) << "the last face disables >";
    EXPECT_TRUE(Sounds().empty());
    Move(370, 501);  // the arrow answers one row below its band
    EXPECT_EQ(HoverItem, 1);
    Press(370, 501);
    EXPECT_EQ(FaceIndex, 1);
    EXPECT_EQ(Sounds(), (Strings{"CROSS1", "DIAL1"}));
}

// The press redraws the picture of the face alone. The name area is compared before the press,
// after it, and after a move of one pixel, and changes only at the last of these.
TEST_F(SettingsScreensTest, APressShowsTheNewFaceButTheNameWaitsForAMove) {
    StartAt(1);
    AddFaces(2);
    Screen = 6;
    DrawScreen(6);
    // The cursor goes onto the arrow before the two areas are copied, so that the lit arrow is
    // already on screen and the press is the one thing that can change them.
    Move(620, 470);
    const auto face = Region(Surface(), 457, 443, 540, 519);
    const auto name = Region(Surface(), 161, 550, 861, 660);
    Press(620, 470);
    EXPECT_NE(Region(Surface(), 457, 443, 540, 519), face);
    EXPECT_EQ(Region(Surface(), 161, 550, 861, 660), name);
    Move(620, 471);
    EXPECT_NE(Region(Surface(), 161, 550, 861, 660), name);
}

TEST_F(SettingsScreensTest, ASeeThroughFaceShowsTheWindowNotTheFaceBeforeIt) {
    StartAt(1);
    // Face 1 is opaque lime; face 2 is black (see-through, as face.bmp is) but for a red spot in the middle.
    TPicture lime(83, 76), spot(83, 76);
    for (int y = 0; y < 76; ++y)
        for (int x = 0; x < 83; ++x) {
            lime.SetPixel(x, y, clLime);
            // The red spot covers x 31 to 49 and y 31 to 44; the rest is black, the colour passed
            // as transparent below, so whatever lies under the face shows through there.
            spot.SetPixel(x, y, x > 30 && x < 50 && y > 30 && y < 45 ? clRed : clBlack);
        }
    Form->DXFace.Add("LIME", lime, false, clBlack);
    Form->DXFace.Add("SPOT", spot, true, clBlack);
    struct TCase {
        const char* What;
        int From, PressX;  // the face shown first, and the arrow pressed
    } cases[] = {{"> onto the see-through face", 1, 620}, {"< onto it", 3, 370}};
    // This third face makes the list the start face, LIME, SPOT, LIME, so SPOT at index 2 can be
    // reached from index 1 with ">" and from index 3 with "<".
    Form->DXFace.Add("LIME", lime, false, clBlack);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        FaceIndex = 2;
        Screen = 6;
        DrawScreen(6);
        // The reference is SPOT drawn by a full DrawScreen. The area is wider than the 83 x 76
        // face at 457,443, so lime left around its edges would show too.
        const auto fresh = Region(Surface(), 449, 400, 546, 526);
        FaceIndex = c.From;
        DrawScreen(6);
        Move(c.PressX, 470);
        Press(c.PressX, 470);
        ASSERT_EQ(FaceIndex, 2);
        // Lime is counted apart from the full compare below, so a failure tells whether the old
        // face was left behind or something else differs.
        EXPECT_EQ(CountColour(Surface(), 449, 400, 546, 526, clLime), 0) << "no trace of the lime face";
        EXPECT_EQ(Region(Surface(), 449, 400, 546, 526), fresh) << "the window as the screen draws it afresh";
    }
}

TEST_F(SettingsScreensTest, DifficultyFrameStepsItsOwnLevel) {
    StartAt(1);
    WeaponLevel = 2;
    TimeLevel = EnergyLevel = 1;
    Screen = 7;
    DrawScreen(7);
    Sounds();
    // Three presses in frame 2 take WeaponLevel from 2 to 3, round to 1 and back to 2, while the
    // two levels beside it must stay at 1.
    for (int expected : {3, 1, 2}) {
        Press(500, 500);
        EXPECT_EQ(WeaponLevel, expected);
    }
    EXPECT_EQ(Sounds(), (Strings{"DIAL1", "DIAL1", "DIAL1"}));
    EXPECT_EQ(TimeLevel, 1);
    EXPECT_EQ(EnergyLevel, 1);
    // The first pixel row of frame 1 and the last corner pixel of frame 3: both still hit, and
    // step TimeLevel and EnergyLevel from 1 to 2.
    Press(300, 400);
    Press(816, 590);
    EXPECT_EQ(TimeLevel, 2);
    EXPECT_EQ(EnergyLevel, 2);
    const long before = Presents();
    Press(400, 500);  // the gap between frames 1 and 2
    EXPECT_EQ(Presents(), before);
    // The two sounds belong to the presses in frames 1 and 3; the press in the gap adds none and
    // presents nothing.
    EXPECT_EQ(Sounds(), (Strings{"DIAL1", "DIAL1"}));
}

// The level's picture is copied for 3 and for 1, then 7 must look like 3 and 0 like 1. Drawing
// does not mend the level itself: the press afterwards still starts from the stray value and gives
// 1.
TEST_F(SettingsScreensTest, AStrayLevelShowsTheNearestPictureAndStepsToOne) {
    StartAt(1);
    TimeLevel = 3;
    Screen = 7;
    DrawScreen(7);
    const auto three = Region(Surface(), 227, 420, 376, 569);
    TimeLevel = 1;
    DrawScreen(7);
    const auto one = Region(Surface(), 227, 420, 376, 569);
    TimeLevel = 7;
    DrawScreen(7);
    EXPECT_EQ(Region(Surface(), 227, 420, 376, 569), three);
    TimeLevel = 0;
    DrawScreen(7);
    EXPECT_EQ(Region(Surface(), 227, 420, 376, 569), one);
    for (int start : {0, 7}) {
        TimeLevel = static_cast<std::uint8_t>(start);
        Press(300, 500);
        EXPECT_EQ(TimeLevel, 1) << start;
    }
}

TEST_F(SettingsScreensTest, APressRedrawsThePicturesButNotTheFrames) {
    StartAt(7);
    // What each frame looks like, drawn on its own.
    TSurface inactive(1024, 768), active(1024, 768);
    // Pictures 10 and 11 are frame 1 unlit and lit, drawn alone at the frame's place so that the
    // screen can be compared with them.
    Form->DXList.Draw(inactive, 207, 400, 10);
    Form->DXList.Draw(active, 207, 400, 11);
    Move(500, 500);   // frame 2 lit
    Press(300, 500);  // frame 1 without a move
    EXPECT_EQ(TimeLevel, 3);
    // Only the top 20 rows of the frame are compared, y 400 to 419, as the level's picture begins
    // at 420 and has just changed from 2 to 3. The frame stays unlit until the move below.
    EXPECT_EQ(Region(Surface(), 207, 400, 397, 420), Region(inactive, 207, 400, 397, 420));
    Move(300, 500);
    EXPECT_EQ(Region(Surface(), 207, 400, 397, 420), Region(active, 207, 400, 397, 420));
}

TEST_F(SettingsScreensTest, EachOkReturnsToTheOptions) {
    struct Case {
        int screen, x, y;
        bool leaves;
    };
    const Case cases[] = {{6, 574, 670, true},  {6, 974, 730, true},  {6, 700, 740, false},
                          {7, 700, 700, true},  {7, 700, 669, false}, {11, 700, 690, true},
                          {11, 700, 750, true}, {11, 700, 680, false}};
    for (const Case& c : cases) {
        // A turn that leaves the screen changes the module's state, so it is reset and the form
        // started afresh for the next case.
        ResetModuleState();
        StartAt(c.screen);
        Sounds();
        Press(c.x, c.y);
        // Screen 5 is the options screen; a press beside the button must leave the screen number
        // as it was.
        EXPECT_EQ(Screen, c.leaves ? 5 : c.screen) << c.screen << " " << c.x << "," << c.y;
        const Strings heard = Sounds();
        // Arriving on the options screen may add the hover sound of the slot under the cursor.
        EXPECT_EQ(heard.empty() ? std::string() : heard.front(), c.leaves ? "DIAL1" : "") << c.screen;
        Form.reset();
    }
}

class SoundScreenTest : public SettingsScreensTest {
  protected:
    // Has to run before StartAt, which is when the music file is looked for: with it the player is
    // already playing after the start, without it the mode is mpNotReady. The temporary stream
    // closes the file at the end of the statement.
    void WithMusicFile() { std::ofstream(Home.Dir() / "music.mid") << test::TinyMidi(); }
};

TEST_F(SoundScreenTest, MusicOffPausesAndOnStartsAgainFromTheBeginning) {
    WithMusicFile();
    StartAt(1);
    ASSERT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpPlaying);
    Screen = 11;
    DrawScreen(11);
    // The start itself has already made calls to play the music; they are dropped so that the
    // lists below hold just what the toggles cause.
    Music.Calls.clear();
    Sounds();
    const long before = Presents();
    Press(500, 470);
    EXPECT_FALSE(MusicOn);
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpPaused);
    EXPECT_EQ(Music.Calls, Strings{"pause"});
    EXPECT_EQ(Sounds(), Strings{"DIAL1"});
    Press(500, 500);
    EXPECT_TRUE(MusicOn);
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(Music.Calls, (Strings{"pause", "halt", "play"})) << "a restart, not a resume";
    EXPECT_EQ(Sounds(), Strings{"DIAL1"});
    EXPECT_EQ(Presents(), before + 2) << "each toggle shows its new mark";
}

// With no music file the switch flips true, false, true, false just the same, but no call reaches
// the music and the mode stays mpNotReady.
TEST_F(SoundScreenTest, WithoutMusicTheToggleStillFlips) {
    StartAt(11);
    ASSERT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpNotReady);
    for (bool expected : {false, true, false}) {
        Press(242, 440);
        EXPECT_EQ(MusicOn, expected);
    }
    EXPECT_TRUE(Music.Calls.empty());
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpNotReady);
}

TEST_F(SoundScreenTest, SoundsOffIsSilentAndOnIsHeard) {
    StartAt(11);
    Sounds();
    ASSERT_TRUE(SoundOn);
    // Row 501 belongs to the sound toggle, while row 500 still hit the music toggle in the test
    // above. The click of switching off is not heard, as the sound is detached by then; switching
    // on is heard.
    Press(782, 501);
    EXPECT_FALSE(SoundOn);
    EXPECT_EQ(Form->DXWave.DXSound(), nullptr);
    EXPECT_TRUE(Sounds().empty());
    // The cursor first leaves the toggles and then enters one, the kind of move that plays the
    // hover sound when sound is on.
    Move(500, 300);
    Move(500, 530);
    EXPECT_TRUE(Sounds().empty()) << "the hover sound is silent too while detached";
    Press(500, 560);
    EXPECT_TRUE(SoundOn);
    EXPECT_EQ(Form->DXWave.DXSound(), &Form->DXSound);
    EXPECT_EQ(Sounds(), Strings{"DIAL1"});
}

// A press on a toggle shows its new mark at once, the same one the next mouse move draws; the other mark and
// everything else stay as they were.
TEST_F(SoundScreenTest, APressOnAToggleShowsItsNewMarkAtOnce) {
    struct Case {
        const char* What;
        int x, y;    // the press
        int markY;   // the top of the mark that changes
        int otherY;  // the top of the mark that stays
    };
    const Case cases[] = {
        {"МУЗЫКА off, on", 500, 470, 455, 515},
        {"ЗВУКИ off, on", 500, 530, 515, 455},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        ResetModuleState();
        StartAt(11);
        // The cursor is parked away from both toggles, so no hover lighting gets into the copied
        // marks.
        Move(100, 100);
        const auto before = Region(Surface(), 300, c.markY, 330, c.markY + 28);
        const auto other = Region(Surface(), 300, c.otherY, 330, c.otherY + 28);
        for (int press = 1; press <= 2; ++press) {
            const long presents = Presents();
            Press(c.x, c.y);
            EXPECT_EQ(Presents(), presents + 1) << "press " << press;
            const auto shown = Region(Surface(), 300, c.markY, 330, c.markY + 28);
            // The first press switches off and must change the mark; the second switches on again
            // and must bring back the very pixels of the start.
            EXPECT_EQ(shown == before, press == 2) << "press " << press;
            EXPECT_EQ(Region(Surface(), 300, c.otherY, 330, c.otherY + 28), other) << "press " << press;
            // The position differs after each press, 100,101 and then 100,102, so each is a real
            // move that redraws.
            Move(100, 100 + press);
            EXPECT_EQ(Region(Surface(), 300, c.markY, 330, c.markY + 28), shown)
                << "press " << press << ": the next move draws the mark the press showed";
        }
        Form.reset();
    }
}

}  // namespace
}  // namespace zorvane::test
