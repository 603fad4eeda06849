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

// The level frame of the difficulty screen under (x, y): 1 to 3, or 0 in a gap or outside.
int LevelFrameAt(int x, int y);
// A level's next value on a click: 1 -> 2 -> 3 -> 1; anything above 3 (a hand-edited store) becomes 1.
std::uint8_t NextLevel(std::uint8_t level);

void ResetSettingsScreensState();
// Puts the captions of the current catalogue in place.
void TranslateSettingsScreens();

}  // namespace zorvane
