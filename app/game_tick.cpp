// The game tick (to be written).
#include "app/game_tick.h"

namespace zorvane {

void GameTick() {}

}  // namespace zorvane
