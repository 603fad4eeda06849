// Game over over the frozen last picture, and the table of the five best results.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvane {

// The top-five row drawn in red (1..5), any other value for none.
extern std::int32_t NewRecordRow;

void DrawGameOver();
void PressGameOver();
void DrawTopFive();
void HoverTopFive(int x, int y);
void PressTopFive(int x, int y);

// The row a result takes (1..5), or 6 when it does not enter: below the first row, counting up from row 5,
// whose score is at least the result.
int TopFiveRowFor(std::int32_t score);
// Enters a result at its row, moving the rows below it down; returns the row, or 6 when it did not enter.
int EnterTopFive(std::int32_t score, std::string_view name, double date);

void ResetGameOverState();
// Puts the texts of the current catalogue in place.
void TranslateGameOver();

}  // namespace zorvane
