// The four dispatchers: each turns an event into the current screen's handler for it.
#pragma once
#include <cstdint>

namespace zorvane {

// Sets HoverItem to 0, then draws screen n from scratch (callers set Screen to n first).
void DrawScreen(std::int32_t n);
// A transition: Screen := n, then DrawScreen(n), so that the two always name the same screen.
void ShowScreen(std::int32_t n);
void HoverScreen(std::int32_t n, int x, int y);
void PressScreen(std::int32_t n, int x, int y);
// The left button's release and the wheel, which only the framing of a face of the player's own takes.
void ReleaseScreen(std::int32_t n, int x, int y);
void WheelScreen(std::int32_t n, int x, int y, int notches);
// key: the typed character's Windows-1251 code; reads Screen itself.
void KeyScreen(int key);

}  // namespace zorvane
