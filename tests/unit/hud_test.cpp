// The HUD column: score digits, energy segments and side lines, the weapon panel, and their warnings.
#include "app/hud.h"

#include <gtest/gtest.h>

#include "app/play_state.h"
#include "tests/unit/play_fixture.h"

namespace zorvane::test {
namespace {

// Draws one part of the HUD at a time and checks its pixels, its warning sound and that it
// presents once. SetUp starts a real game, stops the game timer and blackens the column from x
// 935, so what a test finds there comes from its own call. The tests steer the drawing through the
// shared globals Energy, Weapon and Ammo, while the score is passed in. The last one turns the
// timer on again and checks the order of sounds after a real press.
class HudTest : public TPlayFixture {
  protected:
    void SetUp() override {
        TPlayFixture::SetUp();
        StartGame();
        Form->DXTimerGame.SetEnabled(false);
        // A black column, so that what each routine leaves undrawn shows.
        Form->DXDraw.Surface.FillRect({935, 0, 1024, 768}, ToRgb565(clBlack));
    }
};

TEST_F(HudTest, ScoreDigitsAndWarning) {
    // Values outside 0 to 9999 are shown as the nearer limit: -5 as 0000 and 12345 as 9999. The
    // warning belongs to values below 10, so 9 has it and 10 does not.
    struct {
        int V;
        const char* Text;
        bool Warn;
    } cases[] = {{-5, "0000", true},  {0, "0000", true},    {7, "0007", true},     {9, "0009", true},
                 {10, "0010", false}, {305, "0305", false}, {9999, "9999", false}, {12345, "9999", false}};
    for (auto c : cases) {
        SCOPED_TRACE(c.V);
        // This call and the next empty the counters, so the checks below see only this one
        // drawing.
        Sounds();
        NewPresents();
        DrawScore(c.V);
        EXPECT_EQ(NewPresents(), 1);
        EXPECT_EQ(Sounds(), c.Warn ? std::vector<std::string>{"Lsrbmbwn"} : std::vector<std::string>{});
        EXPECT_TRUE(Shows(Form->DXDigit, 10, 939, 40, {0, 40, 1024, 55}));
        for (int i = 1; i <= 4; ++i)
            EXPECT_TRUE(Shows(Form->DXDigit, c.Text[i - 1] - '0', 1017 - 19 * (5 - i), 55)) << i;
    }
}

TEST_F(HudTest, EnergySegmentsLitAndDim) {
    const TColor lit[] = {clRed, clYellow, clLime};
    const TColor dim[] = {RGB(70, 0, 0), RGB(70, 70, 0), RGB(0, 70, 0)};
    // The values stand on both sides of each limit: 6 and 7 for the warning and the red band, 14
    // and 15 for the yellow band. With -1 and 0 every segment is dim.
    for (int energy : {-1, 0, 1, 6, 7, 14, 15, 20}) {
        SCOPED_TRACE(energy);
        Energy = energy;
        Sounds();
        NewPresents();
        DrawEnergyBar();
        EXPECT_EQ(NewPresents(), 1);
        EXPECT_EQ(Sounds(), energy < 7 ? std::vector<std::string>{"Lsrbmbwn"} : std::vector<std::string>{});
        for (int i = 1; i <= 20; ++i) {
            const int band = i <= 6 ? 0 : i <= 14 ? 1 : 2;
            const TColor want = i <= energy ? lit[band] : dim[band];
            // Segments are 19 rows high and 20 apart, counted from the bottom. Segment 1 covers
            // rows 493 to 511 and segment 2 rows 473 to 491, which leaves row 492 black between
            // them.
            const int top = 513 - 20 * i, bottom = 531 - 20 * i;
            for (auto [x, y] : {std::pair{960, top}, std::pair{1000, top}, std::pair{960, bottom},
                                std::pair{1000, bottom}, std::pair{980, (top + bottom) / 2}})
                EXPECT_TRUE(Is(x, y, want)) << "segment " << i << " at " << x << "," << y;
            EXPECT_TRUE(Is(980, bottom + 1, clBlack)) << "the row below segment " << i;
            EXPECT_TRUE(Is(959, top, clBlack)) << i;
            EXPECT_TRUE(Is(1001, top, clBlack)) << i;
        }
    }
}

TEST_F(HudTest, EnergySideLinesAndEnds) {
    Energy = 10;
    DrawEnergyBar();
    for (int y = 108; y <= 513; ++y) {
        EXPECT_TRUE(Is(943, y, clOlive)) << y;
        EXPECT_TRUE(Is(1020, y, clOlive)) << y;
    }
    EXPECT_TRUE(Shows(Form->DXList, 5, 943, 100, {944, 0, 1020, 768}));
    EXPECT_TRUE(Shows(Form->DXList, 6, 943, 513, {944, 0, 1020, 768}));
    EXPECT_TRUE(Is(980, 112, clBlack)) << "between the head and segment 20";
}

TEST_F(HudTest, WeaponPanelFramesDigitsAndIcons) {
    // Index 0 is a filler, as weapons count from 1. The amounts cover a leading zero (7 as 07),
    // two different digits, none at all and the largest two-digit number.
    Ammo = {0, 7, 42, 0, 99};
    for (int w = 1; w <= 4; ++w) {
        SCOPED_TRACE(w);
        Weapon = static_cast<std::uint8_t>(w);
        Sounds();
        NewPresents();
        DrawWeaponPanel();
        EXPECT_EQ(NewPresents(), 1);
        EXPECT_TRUE(Shows(Form->DXWeapon, 12, 943, 535));
        const int iconX[] = {0, 951, 953, 949, 951}, iconY[] = {0, 561, 599, 643, 687};
        for (int i = 1; i <= 4; ++i) {
            const int y = 504 + 44 * i;
            // The frame where neither the digits nor the icon lie over it.
            EXPECT_TRUE(Shows(Form->DXWeapon, i == w ? 10 : 11, 943, y, {943, y, 1021, y + 5})) << i;
            EXPECT_TRUE(Shows(Form->DXWeapon, Ammo[i] / 10, 992, 513 + 44 * i)) << i;
            EXPECT_TRUE(Shows(Form->DXWeapon, Ammo[i] % 10, 1005, 513 + 44 * i)) << i;
            // Each weapon has a pair of images, dim then lit: 13 and 14 for weapon 1, 19 and 20
            // for weapon 4.
            EXPECT_TRUE(Shows(Form->DXWeapon, i == w ? 2 * i + 12 : 2 * i + 11, iconX[i], iconY[i])) << i;
        }
        // Only the current weapon counts for the warning: 7, 42, 0 and 99 units.
        const bool warn = Ammo[w] < 3;
        EXPECT_EQ(Sounds(), warn ? std::vector<std::string>{"Lsrbmbwn"} : std::vector<std::string>{});
    }
}

TEST_F(HudTest, AmmunitionWarningAtTwoNotThree) {
    Weapon = 2;
    Ammo = {0, 0, 2, 0, 0};
    DrawWeaponPanel();
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Lsrbmbwn"});
    Ammo[2] = 3;
    DrawWeaponPanel();
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(HudTest, AThrowWarnsThreeTimesTogether) {
    Form->DXTimerGame.SetEnabled(true);
    EnemyCol = 3;
    EnemyRow = 2;
    HitThisTick = true;
    BoxKind = -1;
    Weapon = 1;
    // Before the press only the energy of 3 is in its warning range. Ammunition of 3 and a score
    // of 12 lie just above theirs, which are below 3 and below 10.
    Ammo = {0, 3, 0, 0, 0};
    Ammo[2] = 5;
    Energy = 3;
    Score = 12;
    Sounds();
    Press(20, 50);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"banana", "Glashevy", "Lsrbmbwn", "Lsrbmbwn", "Lsrbmbwn"}));
}

}  // namespace
}  // namespace zorvane::test
