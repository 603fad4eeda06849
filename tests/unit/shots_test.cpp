// The throw and the weapon choice: hit areas, score and cost, boxes, the automatic switch, the game over.
#include <gtest/gtest.h>

#include "app/play_state.h"
#include "app/settings.h"
#include "tests/unit/play_fixture.h"

namespace zorvane::test {
namespace {

// Both tables are indexed by weapon number. Weapons run from 1 to 4, so entry 0 is filler, as it
// is in the Ammo arrays below.
const char* const ThrowSound[] = {"", "banana", "egg", "tomato", "i1"};
constexpr int BoxRefill[] = {0, 13, 10, 6, 3};

// Each test sets the public state of a running game directly, sends one or more presses, and reads
// back score, units, sounds and presents. Sounds() and NewPresents() report what has gathered
// since their last call, so a bare call to either one discards earlier output before the press
// under test.
class ShotsTest : public TPlayFixture {
  protected:
    // A game at levels 2, 2, 2 (S = 6: cost 3, reward 7) with the enemy showing at (3, 2), hittable, and a
    // box far away that no test below hits by accident.
    void SetUp() override {
        TPlayFixture::SetUp();
        StartGame();
        EnemyCol = 3;
        EnemyRow = 2;
        HitThisTick = false;
        BoxCol = 6;
        BoxRow = 4;
        BoxKind = -1;
        BoxTicks = -3;
        Score = 100;
        Energy = 10;
        // Starting the game may itself play and present, so both records are emptied here and a
        // test sees just what its own presses cause.
        Sounds();
        NewPresents();
    }
    // Tells a hit from a miss by the score: at levels 2, 2, 2 a hit nets -3 + 7 = +4 and a miss
    // -3. This needs a reward above the cost. HitThisTick is cleared first, because a second hit
    // within one tick would count as a miss.
    bool Hits(int x, int y) {
        HitThisTick = false;
        const int before = Score;
        Press(x, y);
        return Score > before;
    }
};

TEST_F(ShotsTest, EnemyAreaAtItsEdgesForEachWeapon) {
    const int ex = PictureX(3), ey = PictureY(2);
    for (int w = 1; w <= 4; ++w) {
        SCOPED_TRACE(w);
        // Stronger weapons reach further around the enemy: the margin m is 0, 15, 30 and 45 pixels
        // for weapons 1 to 4. The hittable columns run from ex - m + 1 to ex + 84 + m inclusive,
        // so weapon 4 covers ex - 44 to ex + 129. Rows work the same way with 77 in place of 84.
        // The corner checks show that the area is a full rectangle, with no rounding.
        const int m = 15 * (w - 1);
        Weapon = static_cast<std::uint8_t>(w);
        Ammo = {0, 50, 50, 50, 50};
        const int midX = ex + 40, midY = ey + 38;
        EXPECT_TRUE(Hits(ex - m + 1, midY));
        EXPECT_FALSE(Hits(ex - m, midY));
        EXPECT_TRUE(Hits(ex + 84 + m, midY));
        EXPECT_FALSE(Hits(ex + 85 + m, midY));
        EXPECT_TRUE(Hits(midX, ey - m + 1));
        EXPECT_FALSE(Hits(midX, ey - m));
        EXPECT_TRUE(Hits(midX, ey + 77 + m));
        EXPECT_FALSE(Hits(midX, ey + 78 + m));
        EXPECT_TRUE(Hits(ex - m + 1, ey - m + 1)) << "corner";
        EXPECT_TRUE(Hits(ex + 84 + m, ey + 77 + m)) << "corner";
    }
}

TEST_F(ShotsTest, ScoreAndCostByLevelSum) {
    struct {
        int T, W, E;
        // The reward is 13 minus the level sum. The cost is 2 up to a sum of 5 and 3 from 6 on.
        int Cost, Reward;
    } cases[] = {{1, 1, 1, 2, 10}, {2, 1, 1, 2, 9}, {2, 2, 1, 2, 8}, {2, 2, 2, 3, 7},
                 {3, 2, 2, 3, 6},  {3, 3, 2, 3, 5}, {3, 3, 3, 3, 4}};
    for (auto c : cases) {
        SCOPED_TRACE(c.T + c.W + c.E);
        TimeLevel = static_cast<std::uint8_t>(c.T);
        WeaponLevel = static_cast<std::uint8_t>(c.W);
        EnergyLevel = static_cast<std::uint8_t>(c.E);
        Weapon = 1;
        Ammo = {0, 50, 50, 50, 50};
        Score = 100;
        // The previous case ended with a hit, which would otherwise block the hit in this one.
        HitThisTick = false;
        Press(20, 50);  // the wall above the first window
        EXPECT_EQ(Score, 100 - c.Cost);
        Press(PictureX(3) + 40, PictureY(2) + 40);
        // Both throws are paid for and one is rewarded: at sum 9 the score goes 100, 97, then 97 -
        // 3 + 4 = 98.
        EXPECT_EQ(Score, 100 - 2 * c.Cost + c.Reward);
    }
}

TEST_F(ShotsTest, AHitRewardsAndClosesTheWindow) {
    // The queued number fixes the random choice of scream, so the exact sound name can be checked
    // below.
    Random.Queue = {2};
    Press(PictureX(3) + 10, PictureY(2) + 10);
    EXPECT_TRUE(HitThisTick);
    EXPECT_EQ(Score, 100 - 3 + 7);
    EXPECT_EQ(Energy, 11);
    EXPECT_EQ(Ammo[1], 65);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"banana", "Dscrem17"}));
    EXPECT_TRUE(Shows(Form->DXList, 3, WindowX(3), WindowY(2)));
    EXPECT_EQ(NewPresents(), 4) << "panel, energy bar, score, then once more";
    // The enemy's position survives the hit; closing the window does not move it.
    EXPECT_EQ(EnemyCol, 3);
    EXPECT_EQ(EnemyRow, 2);
}

TEST_F(ShotsTest, OnlyAHitDrawsAndNothingReseeds) {
    TRandomCallLog log(Random);
    Press(20, 50);
    EXPECT_TRUE(log.Calls.empty()) << "a miss";
    Press(PictureX(3) + 10, PictureY(2) + 10);
    EXPECT_EQ(log.Calls, std::vector<std::string>{"4"}) << "the scream";
}

TEST_F(ShotsTest, EnergyIsCappedAt20) {
    Energy = 20;
    Press(PictureX(3) + 10, PictureY(2) + 10);
    EXPECT_EQ(Energy, 20);
}

// The second press lands on the same spot, but HitThisTick is still set, so it is an ordinary
// miss: it costs 3, plays the miss sound and leaves the energy at 11. The score runs 100, 104,
// 101.
TEST_F(ShotsTest, OneHitPerTick) {
    Press(PictureX(3) + 10, PictureY(2) + 10);
    Sounds();
    Press(PictureX(3) + 10, PictureY(2) + 10);
    EXPECT_EQ(Score, 100 - 3 + 7 - 3);
    EXPECT_EQ(Energy, 11);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"banana", "Glashevy"}));
}

TEST_F(ShotsTest, BoxIsCollectedOnlyWithItsOwnKind) {
    const int bx = PictureX(6), by = PictureY(4);
    for (int kind = 1; kind <= 4; ++kind) {
        for (int w = 1; w <= 4; ++w) {
            SCOPED_TRACE(testing::Message() << "box " << kind << " weapon " << w);
            BoxKind = kind;
            BoxTicks = 1;
            Weapon = static_cast<std::uint8_t>(w);
            Ammo = {0, 50, 50, 50, 50};
            Score = 100;
            Sounds();
            Press(bx + 40, by + 40);
            const int units = BoxRefill[w];
            if (kind == w) {
                EXPECT_EQ(BoxKind, -1);
                EXPECT_EQ(BoxTicks, -1);
                // The thrown unit is spent before the refill is added: weapon 2 goes from 50 to 49
                // and then to 59.
                EXPECT_EQ(Ammo[w], 50 - 1 + units);
                EXPECT_EQ(Score, 100) << "the cost is given back";
                EXPECT_EQ(Sounds(), (std::vector<std::string>{ThrowSound[w], "Switch"}));
                EXPECT_TRUE(Shows(Form->DXList, 3, WindowX(6), WindowY(4), {0, 0, 1024, 736}));
            } else {
                EXPECT_EQ(BoxKind, kind) << "left alone";
                EXPECT_EQ(BoxTicks, 1);
                EXPECT_EQ(Ammo[w], 49);
                EXPECT_EQ(Score, 97);
            }
        }
    }
}

// Weapon 4 has the widest margin against the enemy, so it shows best that a box gets none. The box
// takes bx + 1 to bx + 84 and by + 1 to by + 77. Each outside point lies one pixel beyond a single
// edge and well within the other axis, so a failure names the edge at fault.
TEST_F(ShotsTest, BoxAreaHasNoToleranceAndIsShiftedOnePixel) {
    const int bx = PictureX(6), by = PictureY(4);
    const std::pair<int, int> in[] = {{bx + 1, by + 1}, {bx + 84, by + 77}};
    const std::pair<int, int> out[] = {{bx, by + 30}, {bx + 85, by + 30}, {bx + 30, by}, {bx + 30, by + 78}};
    Weapon = 4;
    for (auto [x, y] : in) {
        // Put back on each pass, since collecting the box leaves -1 here.
        BoxKind = 4;
        Press(x, y);
        EXPECT_EQ(BoxKind, -1) << x << "," << y;
    }
    for (auto [x, y] : out) {
        BoxKind = 4;
        Press(x, y);
        EXPECT_EQ(BoxKind, 4) << x << "," << y;
    }
}

TEST_F(ShotsTest, BoxRefillIsCappedAt99) {
    BoxKind = 1;
    Weapon = 1;
    Ammo[1] = 95;
    Press(PictureX(6) + 40, PictureY(4) + 40);
    // Without the cap this would be 95 - 1 + 13 = 107.
    EXPECT_EQ(Ammo[1], 99);
}

// A throw with an empty weapon first looks downwards for the nearest weaker one with units, and
// looks upwards if there is none. From weapon 3 with units in 1 and 4, it skips the empty 2 and
// takes 1, although 4 is nearer. The same press then throws the weapon it found, so the switch
// sound comes before the throw sound.
TEST_F(ShotsTest, AutomaticSwitchOrder) {
    struct {
        std::array<std::uint8_t, 5> Ammo;
        int From, To;
    } cases[] = {
        {{0, 5, 0, 0, 2}, 3, 1},  // weapons 3 and 2 empty: down to 1
        {{0, 0, 0, 4, 0}, 1, 3},  // 1 and 2 empty: up to 3
        {{0, 5, 0, 4, 0}, 2, 1},  // 2 empty, 1 and 3 with units: the weaker one
        {{0, 0, 0, 0, 2}, 2, 4},  // nothing weaker, nearest stronger
        {{0, 0, 3, 0, 0}, 4, 2},  // the strongest empty: down past the empty tomato
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.From << "->" << c.To);
        Ammo = c.Ammo;
        Weapon = static_cast<std::uint8_t>(c.From);
        Sounds();
        Press(20, 50);
        EXPECT_EQ(Weapon, c.To);
        const std::vector<std::string> sounds = Sounds();
        // Stops the test before the two lookups below could read past the end. Later sounds, such
        // as that of the miss, are left open.
        ASSERT_GE(sounds.size(), 2u);
        EXPECT_EQ(sounds[0], "Wpnsel21");
        EXPECT_EQ(sounds[1], ThrowSound[c.To]);
    }
}

TEST_F(ShotsTest, NoSwitchSoundWhenTheWeaponHasUnits) {
    Weapon = 2;
    Press(20, 50);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"egg", "Glashevy"}));
}

// The slots are 44 pixels high and start at y = 548, so y = 635 is still slot 2 and y = 636 is
// slot 3. Row 724 belongs to the panel but lies below the fourth slot, so it selects nothing.
// Choosing the weapon already held is silent.
TEST_F(ShotsTest, PanelSlots) {
    struct {
        int X, Y, Weapon;
        bool Sound;
    } cases[] = {
        {980, 548, 1, false},  {980, 591, 1, false}, {980, 592, 2, true},  {980, 635, 2, true},
        {980, 636, 3, true},   {980, 679, 3, true},  {980, 680, 4, true},  {980, 723, 4, true},
        {980, 724, 1, false},  {943, 600, 2, true},  {1021, 600, 2, true}, {942, 600, 1, false},
        {1022, 600, 1, false}, {980, 547, 1, false}, {980, 725, 1, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.X << "," << c.Y);
        Weapon = 1;
        Ammo = {0, 50, 50, 50, 50};
        Score = 100;
        Sounds();
        NewPresents();
        Press(c.X, c.Y);
        EXPECT_EQ(Weapon, c.Weapon);
        const std::vector<std::string> expected =
            c.Sound ? std::vector<std::string>{"Wpnsel21"} : std::vector<std::string>{};
        EXPECT_EQ(Sounds(), expected);
        const bool inPanel = c.X > 942 && c.X < 1022 && c.Y > 547 && c.Y < 725;
        // A press inside the panel presents once even when the weapon stays the same; one outside
        // presents nothing.
        EXPECT_EQ(NewPresents(), inPanel ? 1 : 0);
        EXPECT_EQ(Score, 100) << "no throw from the panel or the margins";
        EXPECT_EQ(Ammo[1], 50);
    }
}

TEST_F(ShotsTest, PanelIgnoresAnEmptySlotAndWarnsForTheCurrentWeapon) {
    Ammo = {0, 2, 0, 50, 50};
    Weapon = 1;
    Press(980, 600);
    EXPECT_EQ(Weapon, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"Lsrbmbwn"}) << "two units of the current weapon";
}

// The field includes its edges, x from 10 to 934 and y from 40 to 744. A throw there costs 3 even
// when it hits nothing, which is how the test recognises it.
TEST_F(ShotsTest, FieldEdges) {
    const std::pair<int, int> field[] = {{10, 400}, {934, 400}, {400, 40}, {400, 744}};
    const std::pair<int, int> outside[] = {{9, 400},   {935, 400}, {400, 39},
                                           {400, 745}, {980, 60},  {980, 300}};
    for (auto [x, y] : field) {
        Score = 100;
        Press(x, y);
        EXPECT_EQ(Score, 97) << x << "," << y;
    }
    for (auto [x, y] : outside) {
        Score = 100;
        NewPresents();
        Press(x, y);
        EXPECT_EQ(Score, 100) << x << "," << y;
        EXPECT_EQ(NewPresents(), 0) << x << "," << y;
    }
}

// The game ends, with Screen going from 3 to 9, when the score is 0 or less or no units are left.
// The check comes after rewards and refunds: a hit at score 3 ends at 7 and a collected box at 3,
// so both play on. It also runs after presses that throw nothing.
TEST_F(ShotsTest, GameOverTest) {
    struct {
        const char* What;
        std::array<std::uint8_t, 5> Ammo;
        int Weapon, Score, X, Y;
        bool Over;
    } cases[] = {
        {"last unit thrown", {0, 1, 0, 0, 0}, 1, 100, 20, 50, true},
        {"the byte sum would wrap to 0", {0, 1, 128, 128, 0}, 1, 100, 20, 50, false},
        {"a miss to 0", {0, 50, 0, 0, 0}, 1, 3, 20, 50, true},
        {"a miss below 0", {0, 50, 0, 0, 0}, 1, 1, 20, 50, true},
        {"a hit lifts the score", {0, 50, 0, 0, 0}, 1, 3, PictureX(3) + 5, PictureY(2) + 5, false},
        {"a press outside with score 0", {0, 50, 0, 0, 0}, 1, 0, 980, 60, true},
        {"a panel press with score 0", {0, 50, 5, 0, 0}, 1, 0, 980, 600, true},
        {"a press outside, all fine", {0, 50, 0, 0, 0}, 1, 5, 980, 60, false},
        {"a collected box refunds", {0, 50, 0, 0, 0}, 1, 3, PictureX(6) + 5, PictureY(4) + 5, false},
    };
    for (auto c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh game for each case, because the one before may have left the screen at 9.
        StartGame();
        EnemyCol = 3;
        EnemyRow = 2;
        HitThisTick = false;
        BoxCol = 6;
        BoxRow = 4;
        BoxKind = 1;
        BoxTicks = 0;
        Ammo = c.Ammo;
        Weapon = static_cast<std::uint8_t>(c.Weapon);
        Score = c.Score;
        Press(c.X, c.Y);
        EXPECT_EQ(Screen, c.Over ? 9 : 3);
    }
}

// With no weapon to switch to, a press in the field returns before any cost, sound, present or
// game-over check. This differs from throwing the last unit, where the throw happens and the check
// follows it.
TEST_F(ShotsTest, AThrowWithNothingLeftEndsThePressAtOnce) {
    Ammo = {0, 0, 0, 0, 0};
    Score = 0;
    NewPresents();
    Press(400, 400);
    EXPECT_EQ(Screen, 3) << "the game-over test does not run";
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(NewPresents(), 0);
    Press(980, 60);
    EXPECT_EQ(Screen, 9) << "but a press anywhere else does";
}

// The highest level sum leaves the smallest gain, 3 - 3 + 4 = 4. The two misses then mark the
// boundary: 4 - 3 = 1 plays on, while 3 - 3 = 0 ends the game.
TEST_F(ShotsTest, NineAndScoreThree) {
    StartGame(3, 3, 3);
    EnemyCol = 3;
    EnemyRow = 2;
    HitThisTick = false;
    BoxKind = -1;
    Score = 3;
    Press(PictureX(3) + 5, PictureY(2) + 5);
    EXPECT_EQ(Score, 4);
    EXPECT_EQ(Screen, 3);
    Press(20, 50);
    EXPECT_EQ(Score, 1);
    Score = 3;
    Press(20, 50);
    EXPECT_EQ(Score, 0);
    EXPECT_EQ(Screen, 9);
}

}  // namespace
}  // namespace zorvane::test
