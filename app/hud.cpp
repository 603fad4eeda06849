// The HUD (to be written).
#include "app/hud.h"

namespace zorvane {

void DrawScore(std::int32_t) {}
void DrawEnergyBar() {}
void DrawWeaponPanel() {}

}  // namespace zorvane
