// The victim, difficulty and sound screens behind the options menu.
#pragma once
#include <cstdint>

namespace zorvane {

// The chosen victim face, an index into DXFace; 0 after every start, never stored.
extern std::int32_t FaceIndex;

void DrawVictim();
void HoverVictim(int x, int y);
void PressVictim(int x, int y);
void DrawDifficulty();
void HoverDifficulty(int x, int y);
void PressDifficulty(int x, int y);
void DrawSound();
void HoverSound(int x, int y);
void PressSound(int x, int y);

void ResetSettingsScreensState();

}  // namespace zorvane
