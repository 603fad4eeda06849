// The three help pages and the credits sequence.
#pragma once

namespace zorvane {

void DrawHelpGoal();
void DrawHelpWeapons();
void DrawHelpDifficulty();
void DrawCredits();
// One step of the credits; DXTimerAbout's handler, and called by DrawCredits for the first group.
void CreditsStep();
void HoverHelpPage(int x, int y);
void PressHelpPage(int x, int y);

}  // namespace zorvane
