// The state of the running game, shared by the set-up, the tick, the throw and the HUD.
#pragma once
#include <array>
#include <cstdint>

namespace zorvane {

extern std::int32_t Score;
extern std::int32_t Energy;
extern std::uint8_t Weapon;              // 1 banana peel, 2 rotten egg, 3 overripe tomato, 4 cake
extern std::array<std::uint8_t, 5> Ammo;  // indexed 1..4 by weapon kind; 0 unused
extern std::int32_t EnemyCol, EnemyRow;
extern std::int32_t BoxCol, BoxRow;      // the last box placed; kept after it closes
extern std::int32_t BoxKind;             // -1 no box, 1..4 the showing box's kind
extern std::int32_t BoxTicks;            // >= 0 ticks since the box appeared; < 0 no box
extern bool HitThisTick;

// Where the window picture of a column and row is drawn, and where a face or box goes inside it.
constexpr int WindowX(int col) { return 26 + 113 * col; }
constexpr int WindowY(int row) { return 53 + 139 * row; }
constexpr int PictureX(int col) { return 33 + 113 * col; }
constexpr int PictureY(int row) { return 95 + 139 * row; }

void ResetPlayState();

}  // namespace zorvane
