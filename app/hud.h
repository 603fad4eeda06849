// The HUD column of the game screen: score counter, energy bar and weapon panel; each draws and presents.
#pragma once
#include <cstdint>

namespace zorvane {

void DrawScore(std::int32_t v);
void DrawEnergyBar();
void DrawWeaponPanel();

}  // namespace zorvane
