// Game over and top five (to be written).
#include "screens/game_over.h"

namespace zorvane {

std::int32_t NewRecordRow = 0;

void DrawGameOver() {}
void PressGameOver() {}
void DrawTopFive() {}
void HoverTopFive(int, int) {}
void PressTopFive(int, int) {}
void ResetGameOverState() { NewRecordRow = 0; }

}  // namespace zorvane
