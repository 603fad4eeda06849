// Victim, difficulty and sound screens (to be written).
#include "screens/settings_screens.h"

namespace zorvane {

std::int32_t FaceIndex = 0;

void DrawVictim() {}
void HoverVictim(int, int) {}
void PressVictim(int, int) {}
void DrawDifficulty() {}
void HoverDifficulty(int, int) {}
void PressDifficulty(int, int) {}
void DrawSound() {}
void HoverSound(int, int) {}
void PressSound(int, int) {}
void ResetSettingsScreensState() { FaceIndex = 0; }

}  // namespace zorvane
