// The state of the running game, shared by the set-up, the tick, the throw and the HUD.
#pragma once
#include <array>
#include <cstdint>

namespace zorvane {

extern std::int32_t Score;
extern std::int32_t Energy;
extern std::uint8_t Weapon;               // 1 banana peel, 2 rotten egg, 3 overripe tomato, 4 cake
extern std::array<std::uint8_t, 5> Ammo;  // indexed 1..4 by weapon kind; 0 unused
extern std::int32_t EnemyCol, EnemyRow;
extern std::int32_t BoxCol, BoxRow;  // the last box placed; kept after it closes
extern std::int32_t BoxKind;         // -1 no box, 1..4 the showing box's kind
extern std::int32_t BoxTicks;        // >= 0 ticks since the box appeared; < 0 no box
extern bool HitThisTick;

// Where the window picture of a column and row is drawn, and where a face or box goes inside it.
constexpr int WindowX(int col) { return 26 + 113 * col; }
constexpr int WindowY(int row) { return 53 + 139 * row; }
constexpr int PictureX(int col) { return 33 + 113 * col; }
constexpr int PictureY(int row) { return 95 + 139 * row; }

// x rounded to the nearest integer, halves to the even neighbour (1.5 -> 2, 2.5 -> 2, 0.75 -> 1).
constexpr int Nearest(double x) {
    long long i = static_cast<long long>(x);
    if (static_cast<double>(i) > x) --i;  // floor
    const double frac = x - static_cast<double>(i);
    if (frac > 0.5) return static_cast<int>(i + 1);
    if (frac < 0.5) return static_cast<int>(i);
    return static_cast<int>(i % 2 == 0 ? i : i + 1);
}

// A level as the game plays it. Only 1..3 can be chosen on the difficulty screen, but a hand-edited store
// can hold anything; such a level plays as the nearest valid one, and the stored value is left alone.
constexpr int PlayLevel(std::uint8_t level) { return level < 1 ? 1 : (level > 3 ? 3 : level); }

// The game's numbers that follow from the levels.
constexpr int StartEnergy(int energyLevel) { return 6 * energyLevel - 2; }
constexpr int TickInterval(int timeLevel) { return Nearest(1.7 * timeLevel) * 400; }
constexpr int BoxThreshold(int timeLevel) { return 5 - Nearest(1.3 * timeLevel); }
// S = the three levels added: 3 (hardest) .. 9 (easiest).
constexpr int ThrowCost(int s) { return Nearest(s / 4.0) + 1; }
constexpr int HitReward(int s) { return 13 - s; }
constexpr int BoxUnits(int weapon) { return Nearest((5 - weapon) * 3.2); }
// The kind of a new box from one draw 0..99: 51 % banana peel, 30 % egg, 13 % tomato, 6 % cake.
constexpr int BoxKindOf(int k) { return k <= 50 ? 1 : k <= 80 ? 2 : k <= 93 ? 3 : 4; }

// The levels of the settings as the running game plays them, and their sum S.
int PlayTimeLevel();
int PlayWeaponLevel();
int PlayEnergyLevel();
int LevelSum();

void ResetPlayState();

}  // namespace zorvane
