// Help pages and credits (to be written).
#include "screens/help.h"

namespace zorvane {

void DrawHelpGoal() {}
void DrawHelpWeapons() {}
void DrawHelpDifficulty() {}
void DrawCredits() {}
void CreditsStep() {}
void HoverHelpPage(int, int) {}
void PressHelpPage(int, int) {}

}  // namespace zorvane
