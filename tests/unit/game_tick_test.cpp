// The game tick: drain, energy bar, game over on energy, the enemy's move, and the weapon box's clock.
#include "app/game_tick.h"

#include <gtest/gtest.h>

#include "app/play_state.h"
#include "app/settings.h"
#include "screens/settings_screens.h"
#include "tests/unit/play_fixture.h"

namespace zorvane::test {
namespace {

// Runs GameTick on a prepared game and checks the variables, pixels, sounds and random draws it
// leaves. The numbers in Random.Queue are used in a fixed order: column and row for the enemy,
// repeated while refused, then the box's appearance draw r, then column, row and kind k for each
// box window tried. A tick that ends the game uses none. Because GameTick clears HitThisTick, a
// test with several ticks must set it again or allow for the drain.
class GameTickTest : public TPlayFixture {
  protected:
    // A running game with no box anywhere near the windows used below, no draws queued.
    void SetUp() override {
        // The base set-up and StartGame come first, since the assignments below replace values
        // that a new game or an earlier test left behind.
        TPlayFixture::SetUp();
        StartGame();
        Random.Queue.clear();
        HitThisTick = true;
        Energy = 10;
        // The last box's position bars the enemy from its column and row even when no box is
        // showing, so the enemy windows queued in these tests avoid column 0 and row 0 while it
        // stays here.
        BoxCol = 0;
        BoxRow = 0;
        // -1 means no box. BoxTicks then counts down from -1, and counts up from 0 while a box
        // shows.
        BoxKind = -1;
        BoxTicks = -1;
        EnemyCol = 3;
        EnemyRow = 3;
        DrawsBefore = Random.Draws;
    }
    // Keeps the game running through many ticks in a row.
    void KeepAlive() {
        HitThisTick = true;
        Energy = 10;
    }
    // Moves the mark on each call, so a second call counts only the draws made since the first.
    long Draws() {
        const long n = Random.Draws - DrawsBefore;
        DrawsBefore = Random.Draws;
        return n;
    }
    long DrawsBefore = 0;
};

TEST_F(GameTickTest, DrainsOnlyWhenTheEnemyEscaped) {
    struct {
        bool Hit;
        int Energy, After;
    } cases[] = {{true, 10, 10}, {false, 10, 8}, {false, 20, 18}, {true, 20, 20}};
    for (auto c : cases) {
        HitThisTick = c.Hit;
        Energy = c.Energy;
        // Enemy to (5, 2), then r = 99, which is too high to bring a box.
        Random.Queue = {5, 2, 99};
        GameTick();
        EXPECT_EQ(Energy, c.After);
        EXPECT_FALSE(HitThisTick) << "cleared for the new enemy";
    }
}

TEST_F(GameTickTest, GameOverOnEnergyEndsTheTickAtOnce) {
    // 2 falls to 0 and 1 to -1. Both end the game, and the energy is not held at zero.
    for (int energy : {2, 1}) {
        StartGame();
        Random.Queue.clear();
        HitThisTick = false;
        Energy = energy;
        EnemyCol = 4;
        EnemyRow = 2;
        DrawsBefore = Random.Draws;
        GameTick();
        EXPECT_EQ(Energy, energy - 2);
        EXPECT_EQ(Screen, 9);
        EXPECT_FALSE(Form->DXTimerGame.Enabled());
        EXPECT_FALSE(HitThisTick) << "left as it was";
        EXPECT_EQ(EnemyCol, 4);
        EXPECT_EQ(EnemyRow, 2);
        EXPECT_EQ(Draws(), 0) << "no enemy, no box";
        EXPECT_EQ(Sounds(), (std::vector<std::string>{"Lsrbmbwn", "GAMEOVR"}));
        EXPECT_EQ(NewPresents(), 2) << "the energy bar, then the game-over text";
        for (int i = 1; i <= 6; ++i) EXPECT_TRUE(Is(980, 520 - 20 * i, RGB(70, 0, 0))) << "all dim " << i;
    }
}

TEST_F(GameTickTest, EnemyAvoidsTheRowAndTheColumnOfTheLastBox) {
    BoxCol = 2;
    BoxRow = 1;
    // (2, 3) shares the column, (5, 1) the row, (2, 1) both; (6, 4) is free.
    Random.Queue = {2, 3, 5, 1, 2, 1, 6, 4, 99};
    GameTick();
    EXPECT_EQ(EnemyCol, 6);
    EXPECT_EQ(EnemyRow, 4);
    // Four windows of two draws each, three of them refused, and one draw for the box's
    // appearance.
    EXPECT_EQ(Draws(), 8 + 1);
    EXPECT_TRUE(Shows(Form->DXList, 4, WindowX(6), WindowY(4), {0, 0, 1024, PictureY(4)}));
    EXPECT_TRUE(Shows(Form->DXFace, FaceIndex, PictureX(6), PictureY(4)));
    EXPECT_TRUE(Shows(Form->DXList, 3, WindowX(3), WindowY(3))) << "the old window closed";
}

TEST_F(GameTickTest, EnemyMayStayInItsWindow) {
    Random.Queue = {3, 3, 99};
    Form->DXList.Draw(Form->DXDraw.Surface, WindowX(3), WindowY(3), 3);  // as a hit leaves it
    GameTick();
    EXPECT_EQ(EnemyCol, 3);
    EXPECT_EQ(EnemyRow, 3);
    EXPECT_TRUE(Shows(Form->DXFace, FaceIndex, PictureX(3), PictureY(3)));
}

TEST_F(GameTickTest, PresentsAndSoundsInTheirOrder) {
    // A tick without any box: the bar, then the enemy's move.
    Random.Queue = {4, 2, 50};
    // Low enough for the warning sound, though the hit means that nothing is drained.
    Energy = 5;
    HitThisTick = true;
    GameTick();
    EXPECT_EQ(NewPresents(), 2);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Lsrbmbwn"});
    EXPECT_EQ(Draws(), 3);

    // A box that closes and a new one placed in the same tick: four presents.
    BoxKind = 2;
    BoxTicks = 1;  // threshold 2 at time level 2
    BoxCol = 7;
    BoxRow = 0;
    // Enemy to (1, 1), r = 10 for a box, then (5, 3) with k = 60, which is kind 2. The tick before
    // cleared HitThisTick, so this one drains 5 to 3 and the game goes on.
    Random.Queue = {1, 1, 10, 5, 3, 60};
    GameTick();
    EXPECT_EQ(NewPresents(), 4);
    EXPECT_EQ(Draws(), 6);
    EXPECT_EQ(BoxKind, 2);
    EXPECT_EQ(BoxCol, 5);
    EXPECT_EQ(BoxRow, 3);
    EXPECT_EQ(BoxTicks, 0);
}

// AfterKind and AfterTicks are compared only when Placed is false; a placed box is checked against
// the fixed window and kind in the queue.
struct TBoxCase {
    const char* What;
    int TimeLevel, Kind, Ticks;
    int R;  // the appearance draw
    int AfterKind, AfterTicks;
    bool Placed;
};

// A box closes once its count reaches 4, 2 or 1 at time levels 1, 2 and 3. The carried-over case
// goes from 3 to 4 at level 3 and still closes, so a count past the threshold closes it too. A
// draw r up to 10 places a box, whether or not one is showing. Without a box, reaching -20 forces
// one: -19 becomes -20 and places, while -18 becomes -19 and does not.
TEST_F(GameTickTest, BoxStateTable) {
    const TBoxCase cases[] = {
        {"no box, counting down", 2, -1, -1, 50, -1, -2, false},
        {"no box, by chance", 2, -1, -5, 10, 0, 0, true},
        {"no box, r 11 is no chance", 2, -1, -5, 11, -1, -6, false},
        {"no box, forced at -20", 2, -1, -19, 99, 0, 0, true},
        {"no box, -19 not yet forced", 2, -1, -18, 99, -1, -19, false},
        {"showing, counting up", 2, 3, 0, 50, 3, 1, false},
        {"showing, closes at threshold 2", 2, 3, 1, 50, -1, -1, false},
        {"level 1 threshold 4, still showing at 3", 1, 3, 2, 50, 3, 3, false},
        {"level 1 closes at 4", 1, 3, 3, 50, -1, -1, false},
        {"level 3 shows one tick", 3, 1, 0, 50, -1, -1, false},
        {"carried over from level 1 into level 3", 3, 2, 3, 50, -1, -1, false},
        {"showing box jumps", 2, 4, 0, 0, 0, 0, true},
        {"closes and a new one comes", 2, 4, 1, 7, 0, 0, true},
        {"program start: kind 0 counts up", 2, 0, 0, 50, 0, 1, false},
        {"program start: kind 0 closes", 2, 0, 1, 50, -1, -1, false},
        {"closed this tick is not forced", 2, 4, 1, 99, -1, -1, false},
    };
    for (const TBoxCase& c : cases) {
        SCOPED_TRACE(c.What);
        TimeLevel = static_cast<std::uint8_t>(c.TimeLevel);
        BoxKind = c.Kind;
        BoxTicks = c.Ticks;
        // An earlier case may have moved the box to (6, 1); the reset gives the "position is kept"
        // checks a known value.
        BoxCol = 0;
        BoxRow = 0;
        // Enemy to (3, 3), then r; a placement takes (6, 1) with k = 70 (an egg).
        Random.Queue = {3, 3, c.R, 6, 1, 70};
        KeepAlive();
        DrawsBefore = Random.Draws;
        GameTick();
        // Two draws for the enemy and one for r, and three more only when a box is placed.
        EXPECT_EQ(Draws(), c.Placed ? 6 : 3);
        if (c.Placed) {
            EXPECT_EQ(BoxKind, 2);
            EXPECT_EQ(BoxTicks, 0);
            EXPECT_EQ(BoxCol, 6);
            EXPECT_EQ(BoxRow, 1);
            EXPECT_TRUE(Shows(Form->DXWeapon, 22, PictureX(6), PictureY(1)));
        } else {
            EXPECT_EQ(BoxKind, c.AfterKind);
            EXPECT_EQ(BoxTicks, c.AfterTicks);
            EXPECT_EQ(BoxCol, 0) << "the position is kept";
            EXPECT_EQ(BoxRow, 0);
        }
        // Cases without a placement leave three numbers unused, which would otherwise stay in the
        // queue.
        Random.Queue.clear();
    }
}

TEST_F(GameTickTest, BoxAvoidsTheEnemyAndTheLastDrawnKindCounts) {
    // Enemy to (4, 2); r = 3; (4, 0) and (1, 2) are refused, each with its own k; (0, 4) with k 95 is a cake.
    Random.Queue = {4, 2, 3, 4, 0, 10, 1, 2, 60, 0, 4, 95};
    GameTick();
    EXPECT_EQ(BoxCol, 0);
    EXPECT_EQ(BoxRow, 4);
    // The 10 and 60 drawn with the refused windows would have given kinds 1 and 2; only the 95
    // drawn with the accepted window counts.
    EXPECT_EQ(BoxKind, 4);
    EXPECT_EQ(Draws(), 12);
    EXPECT_TRUE(Shows(Form->DXWeapon, 24, PictureX(0), PictureY(4)));
}

TEST_F(GameTickTest, ReseedsBeforeTheEnemyAndDrawsColumnRowThenKind) {
    TRandomCallLog log(Random);
    // As above: the enemy, r, two refused box windows, the placed one.
    Random.Queue = {4, 2, 3, 4, 0, 10, 1, 2, 60, 0, 4, 95};
    GameTick();
    // The limits are 8 columns and 5 rows; 100 serves both r and the kind.
    EXPECT_EQ(log.Calls, (std::vector<std::string>{"R", "8", "5", "100", "8", "5", "100", "8", "5", "100",
                                                   "8", "5", "100"}));

    // A tick that ends the game draws nothing and does not reseed.
    log.Calls.clear();
    HitThisTick = false;
    Energy = 2;
    GameTick();
    ASSERT_EQ(Screen, 9);
    EXPECT_TRUE(log.Calls.empty());
}

// The pairs sit on both sides of each border: kind 1 up to 50, kind 2 up to 80, kind 3 up to 93
// and kind 4 from 94.
TEST_F(GameTickTest, KindsByTheDraw) {
    const std::pair<int, int> cases[] = {{0, 1},  {50, 1}, {51, 2}, {80, 2},
                                         {81, 3}, {93, 3}, {94, 4}, {99, 4}};
    for (auto [k, kind] : cases) {
        KeepAlive();
        Random.Queue = {4, 2, 0, 1, 4, k};
        GameTick();
        EXPECT_EQ(BoxKind, kind) << k;
        BoxCol = 0;
        BoxRow = 0;
    }
}

TEST_F(GameTickTest, OldBoxWindowIsClosedWhenTheBoxMoves) {
    Random.Queue = {4, 2, 0, 1, 4, 5};
    GameTick();
    ASSERT_EQ(BoxCol, 1);
    // r = 0 brings a new box at (7, 0) while the one at (1, 4) is still showing, so its window has
    // to be closed.
    Random.Queue = {5, 3, 0, 7, 0, 5};
    GameTick();
    EXPECT_TRUE(Shows(Form->DXList, 3, WindowX(1), WindowY(4)));
    EXPECT_TRUE(Shows(Form->DXWeapon, 21, PictureX(7), PictureY(0)));
}

TEST_F(GameTickTest, TicksComeFromTheTimerAtTheInterval) {
    Random.Queue.clear();
    const std::uint64_t t0 = Clock.Now;
    HitThisTick = false;
    Energy = 20;
    // The third tick falls exactly at the end of the run and is included. No throw sets
    // HitThisTick, so each tick drains 2 and 14 is left.
    RunUntil(t0 + 1200 * 3);
    EXPECT_EQ(Energy, 20 - 2 * 3) << "three ticks at time level 2, none hit";
}

}  // namespace
}  // namespace zorvane::test
