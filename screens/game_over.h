// Game over over the frozen last picture, and the table of the five best results.
#pragma once
#include <cstdint>

namespace zorvane {

// The top-five row drawn in red (1..5), any other value for none.
extern std::int32_t NewRecordRow;

void DrawGameOver();
void PressGameOver();
void DrawTopFive();
void HoverTopFive(int x, int y);
void PressTopFive(int x, int y);

void ResetGameOverState();

}  // namespace zorvane
