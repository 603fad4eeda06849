// A new game: starting values by level, the arena, the HUD at set-up, the timer, and what carries over.
#include <gtest/gtest.h>

#include "app/play_state.h"
#include "app/settings.h"
#include "screens/game.h"
#include "tests/unit/play_fixture.h"

namespace zorvane::test {
namespace {

// Sets up new games and checks the state, picture, sounds and random draws that result. A test
// either calls StartGame, or calls Start, turns DXTimerPosv off, sets the levels it needs, and
// then puts 3 in Screen and calls DrawScreen(3). Levels, score, ammunition, enemy and box are
// shared variables outside the fixture, so values planted before a set-up show what it overwrites
// and what it leaves alone.
class GameSetupTest : public TPlayFixture {};

// The first row of fields is what goes in, the second what set-up must make of it.
struct TLevels {
    int Time, Weapon, EnergyLvl;
    int Energy, Interval, A1, A2, A3, A4;
};

// Each level acts alone: time gives the interval, energy the starting energy, and weapon
// multiplies 33, 5, 3 and 1. For {0, 7, 255} the levels count as 1, 3 and 3, hence 800, three
// times the ammunition, and 16.
TEST_F(GameSetupTest, StartingValuesFollowTheLevels) {
    const TLevels cases[] = {
        {1, 1, 1, 4, 800, 33, 5, 3, 1},
        {2, 2, 2, 10, 1200, 66, 10, 6, 2},
        {3, 3, 3, 16, 2000, 99, 15, 9, 3},
        {1, 3, 2, 10, 800, 99, 15, 9, 3},
        {3, 1, 2, 10, 2000, 33, 5, 3, 1},
        {2, 3, 1, 4, 1200, 99, 15, 9, 3},
        // A hand-edited store: plays as the nearest valid level.
        {0, 7, 255, 16, 800, 99, 15, 9, 3},
        {9, 0, 0, 4, 2000, 33, 5, 3, 1},
    };
    Start();
    Form->DXTimerPosv.SetEnabled(false);
    for (const TLevels& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Time << c.Weapon << c.EnergyLvl);
        TimeLevel = static_cast<std::uint8_t>(c.Time);
        WeaponLevel = static_cast<std::uint8_t>(c.Weapon);
        EnergyLevel = static_cast<std::uint8_t>(c.EnergyLvl);
        // Wrong values on purpose, here and in the lines down to the timer, so that a set-up which
        // skipped one of them would fail the checks below.
        Score = -7;
        Weapon = 3;
        HitThisTick = false;
        Form->DXTimerGame.SetEnabled(false);
        Screen = 3;
        DrawScreen(3);
        EXPECT_EQ(Energy, c.Energy);
        EXPECT_EQ(Form->DXTimerGame.Interval, c.Interval);
        EXPECT_TRUE(Form->DXTimerGame.Enabled());
        EXPECT_EQ(Ammo[1], c.A1);
        EXPECT_EQ(Ammo[2], c.A2);
        EXPECT_EQ(Ammo[3], c.A3);
        EXPECT_EQ(Ammo[4], c.A4);
        EXPECT_EQ(Weapon, 1);
        EXPECT_EQ(Score, 10);
        EXPECT_TRUE(HitThisTick);
        // The stored levels are never rewritten by playing.
        EXPECT_EQ(TimeLevel, c.Time);
        EXPECT_EQ(WeaponLevel, c.Weapon);
        EXPECT_EQ(EnergyLevel, c.EnergyLvl);
    }
}

TEST_F(GameSetupTest, SetUpPresentsFourTimesAndWarnsOnlyOfLowEnergy) {
    Start();
    Form->DXTimerPosv.SetEnabled(false);
    EnergyLevel = 1;
    // Reading the sounds also empties the list, so those made by Start do not count below.
    Sounds();
    const long before = Presents();
    Screen = 3;
    DrawScreen(3);
    EXPECT_EQ(Presents() - before, 4) << "score, panel, energy bar, then the whole screen";
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Lsrbmbwn"});

    // Level 2 starts with 10 energy, which brings no warning; level 1 starts with 4, which does.
    EnergyLevel = 2;
    Screen = 3;
    DrawScreen(3);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(GameSetupTest, TheFirstTickComesOneIntervalLater) {
    StartGame(1, 2, 2);
    const std::uint64_t t0 = Clock.Now;
    HitThisTick = false;  // so that a tick would show by the drain
    Energy = 10;
    RunUntil(t0 + 799);
    EXPECT_EQ(Energy, 10);
    // The tick is due at exactly 800 ms and takes 2 from the 10, as the enemy counts as not hit.
    RunUntil(t0 + 800);
    EXPECT_EQ(Energy, 8);
}

TEST_F(GameSetupTest, GrassTakesFourDrawsAColumnInTheirOrder) {
    Start();
    Form->DXTimerPosv.SetEnabled(false);
    // First column (X = 5): a = 10, b = 20, c = 30, h = 3; then the last column (X = 939): h = 6.
    Random.Queue = {10, 20, 30, 3};
    const long draws = Random.Draws;
    Screen = 3;
    DrawScreen(3);
    // Columns 5 to 939 are 935 columns, so 3740 draws in all.
    EXPECT_EQ(Random.Draws - draws, 935 * 4);
    // The first three draws are used as green, blue and red: a is taken from 255 to give green
    // 245, b is blue 20 and c is red 30.
    const TColor blade = RGB(30, 255 - 10, 20);
    for (int y = 739; y <= 752; ++y) EXPECT_TRUE(Is(5, y, blade)) << y;
    EXPECT_TRUE(Is(5, 738, clBlack)) << "741 - h is the end point, left out";
    EXPECT_TRUE(Is(5, 753, clBlack));
    EXPECT_TRUE(Is(4, 752, clBlack));
}

TEST_F(GameSetupTest, GrassReseedsOnceThenDrawsTheColourBeforeTheHeight) {
    Start();
    Form->DXTimerPosv.SetEnabled(false);
    // Attached after Start, so the log holds the calls of the set-up alone.
    TRandomCallLog log(Random);
    Screen = 3;
    DrawScreen(3);
    std::vector<std::string> want{"R"};
    // The entries are the limits passed to the generator, three colour draws and then the height.
    // The single "R" ahead of them means no reseeding between columns.
    for (int x = 5; x <= 939; ++x) want.insert(want.end(), {"70", "70", "70", "7"});
    EXPECT_EQ(log.Calls, want);
}

TEST_F(GameSetupTest, ArenaIsDrawnFromScratch) {
    StartGame();
    // Something left over on the screen from before is gone after the next set-up.
    Form->DXDraw.Surface.FillRect({0, 0, 1024, 768}, ToRgb565(clFuchsia));
    Screen = 3;
    DrawScreen(3);
    for (int col = 0; col <= 7; ++col)
        for (int row = 0; row <= 4; ++row)
            EXPECT_TRUE(Shows(Form->DXList, 3, WindowX(col), WindowY(row))) << col << "," << row;
    // Wall tiles where no window lies over them: the left margin below the roof (whose bottom row is 40),
    // and the strip between two window rows.
    for (int j = 0; j <= 30; ++j)
        EXPECT_TRUE(Shows(Form->DXList, 2, 10, 40 + 22 * j, {10, 41, 26, 768})) << j;
    // Tile 10 across and 6 down starts at (450, 172). The last argument limits the comparison to
    // rows 179 up to 192, the strip that no window covers.
    EXPECT_TRUE(Shows(Form->DXList, 2, 10 + 44 * 10, 40 + 22 * 6, {0, 179, 1024, 192}));
    EXPECT_TRUE(Shows(Form->DXList, 7, 1, 18, {0, 0, 26, 768}));
    EXPECT_TRUE(Shows(Form->DXList, 9, 915, 18)) << "the right end lies over the last centre piece";
    EXPECT_TRUE(Shows(Form->DXList, 8, 26, 18));
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1023, 767}, std::pair{0, 30}, std::pair{960, 10},
                        std::pair{500, 760}, std::pair{0, 400}})
        EXPECT_TRUE(Is(x, y, clBlack)) << x << "," << y;
    EXPECT_TRUE(Shows(Form->DXDigit, 10, 939, 40, {0, 40, 1024, 55}));
    EXPECT_TRUE(Shows(Form->DXWeapon, 12, 943, 535));
    EXPECT_TRUE(Shows(Form->DXList, 5, 943, 100, {944, 0, 1020, 768}));
}

TEST_F(GameSetupTest, EnemyAndBoxCarryOverBetweenGames) {
    StartGame();
    EnemyCol = 5;
    EnemyRow = 3;
    BoxCol = 2;
    BoxRow = 1;
    BoxKind = 4;
    BoxTicks = 1;
    // A typed character ends the running game, so what follows is a second set-up after a finished
    // game.
    Type(' ');
    ASSERT_EQ(Screen, 9);
    Screen = 3;
    DrawScreen(3);
    EXPECT_EQ(EnemyCol, 5);
    EXPECT_EQ(EnemyRow, 3);
    EXPECT_EQ(BoxCol, 2);
    EXPECT_EQ(BoxRow, 1);
    EXPECT_EQ(BoxKind, 4);
    EXPECT_EQ(BoxTicks, 1);
    // The box's window is drawn closed, yet a cake thrown there still collects it.
    EXPECT_TRUE(Shows(Form->DXList, 3, WindowX(2), WindowY(1)));
    Weapon = 4;
    Press(PictureX(2) + 40, PictureY(1) + 40);
    EXPECT_EQ(BoxKind, -1);
    // Weapon level 2 gives 2 cakes; the throw takes one and the box adds three, which makes 4.
    EXPECT_EQ(Ammo[4], 2 - 1 + 3);
}

TEST_F(GameSetupTest, NothingCanBeHitBeforeTheFirstTick) {
    // Set-up leaves HitThisTick true and the tick clears it, so until then a throw at the enemy's
    // own window counts as a miss.
    StartGame();
    EnemyCol = 3;
    EnemyRow = 2;
    const int score = Score;
    Press(PictureX(3) + 40, PictureY(2) + 40);
    EXPECT_EQ(Score, score - ThrowCost(6)) << "a miss: only the cost";
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"banana", "Glashevy", "Lsrbmbwn"})) << "7 is a low score";
}

TEST_F(GameSetupTest, AnyTypedCharacterEndsTheGame) {
    for (int key : {int{' '}, 13, 27, 8, int{'a'}, 0xC0}) {
        // Started again for each key, because the key before has ended the game and stopped its
        // timer.
        StartGame();
        Type(key);
        EXPECT_EQ(Screen, 9) << key;
        EXPECT_FALSE(Form->DXTimerGame.Enabled()) << key;
        EXPECT_EQ(Sounds(), std::vector<std::string>{"GAMEOVR"}) << key;
    }
}

}  // namespace
}  // namespace zorvane::test
