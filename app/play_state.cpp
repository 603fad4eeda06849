// The play state's storage and its program-start values.
#include "app/play_state.h"

#include "app/settings.h"

namespace zorvane {

std::int32_t Score = 0;
std::int32_t Energy = 0;
std::uint8_t Weapon = 0;
// Indexed by weapon number, 1 to 4; the HUD skips slot 0.
std::array<std::uint8_t, 5> Ammo{};
std::int32_t EnemyCol = 0, EnemyRow = 0;
std::int32_t BoxCol = 0, BoxRow = 0;
std::int32_t BoxKind = 0;
// From 0 up it counts the ticks a box has stood open, below 0 the ticks without one: at -20
// GameTick forces a new box.
std::int32_t BoxTicks = 0;
bool HitThisTick = false;

int PlayTimeLevel() { return PlayLevel(TimeLevel); }
int PlayWeaponLevel() { return PlayLevel(WeaponLevel); }
int PlayEnergyLevel() { return PlayLevel(EnergyLevel); }
int LevelSum() { return PlayTimeLevel() + PlayWeaponLevel() + PlayEnergyLevel(); }

// Zero is not "no box" here: GameTick marks that with -1 in BoxKind and BoxTicks.
void ResetPlayState() {
    Score = Energy = 0;
    Weapon = 0;
    Ammo = {};
    EnemyCol = EnemyRow = BoxCol = BoxRow = BoxKind = BoxTicks = 0;
    HitThisTick = false;
}

}  // namespace zorvane
