// The hatched caption button that every screen with buttons draws, and the small helpers the screens share.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/display.h"
#include "platform/formats/text1251.h"
#include "platform/translation.h"

namespace zorvane {

// Draws a 60-row hatched band with an inner box and a centred caption; a width that is not a multiple of
// 20 draws nothing. Only draws: no present, no sound.
void DrawButton(TDXDraw& surface, std::int32_t x, std::int32_t y, std::int32_t width, bool active, bool phase,
                std::string_view caption);

// The caption of every button that leads back to the main menu, as the original has it.
inline constexpr std::string_view MainMenuCaptionOriginal = N_("ГЛАВНОЕ МЕНЮ"_w);

// The hover convention's sound and bookkeeping: CROSS1 when the id changed and names a button that exists,
// then HoverItem := id.
void UpdateHoverItem(std::int32_t id, bool isButton);

// Inclusive hit test of a button's area.
constexpr bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// Plays DXWave item i without waiting.
void PlayWave(int i);
// The menu header picture, DXList item 1, centred at the top: (238, 15).
void DrawMenuHeader();
// The back surface and its canvas.
TDXDraw& Draw();
TCanvas& Canvas();
void Present();

}  // namespace zorvane
