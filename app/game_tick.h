// The game tick: energy drain, the enemy's move and the weapon box.
#pragma once

namespace zorvane {

void GameTick();

}  // namespace zorvane
