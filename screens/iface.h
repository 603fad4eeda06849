// The hatched caption button that every screen with buttons draws, and the small helpers the screens share.
#pragma once
#include <cstdint>
#include <string_view>

#include "assets/catalogue_waves.h"
#include "platform/display.h"
#include "platform/formats/text1251.h"
#include "platform/translation.h"

namespace zorvane {

// Draws a 60-row hatched band with an inner box and a centred caption; a width that is not a multiple of
// 20 draws nothing. Only draws: no present, no sound.
void DrawButton(TDXDraw& surface, std::int32_t x, std::int32_t y, std::int32_t width, bool active, bool phase,
                TText caption);

// The caption of every button that leads back to the main menu, as the original has it.
// TRANSLATORS: every caption of a button is in 24-point bold capitals and must fit its button: a menu
// button takes about 24 letters, this one (400 pixels wide) about 17.
inline constexpr std::string_view MainMenuCaptionOriginal = N_("ГЛАВНОЕ МЕНЮ"_w);

// The hover convention's sound and bookkeeping: CROSS1 when the id changed and names a button that exists,
// then HoverItem := id.
void UpdateHoverItem(std::int32_t id, bool isButton);

// Inclusive hit test of a button's area.
constexpr bool Inside(int x, int y, int x1, int y1, int x2, int y2) {
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
}

// The "OK" button at the bottom right, 400 wide at x 574, at one of two heights, each screen its own: 670 on
// the name-entry, victim and difficulty screens, 690 on the credits, the help pages, the top five and sound.
inline constexpr int OkButtonX = 574, OkButtonWidth = 400;
inline constexpr int OkButtonHigh = 670, OkButtonLow = 690;
// Inside the button whose band starts at row top: x 574 to 974, y top to top + 60.
constexpr bool OnOkButton(int x, int y, int top) {
    return Inside(x, y, OkButtonX, top, OkButtonX + OkButtonWidth, top + 60);
}
void DrawOkButton(int top, bool active);

// The font of the next texts: "Tahoma" at size points, in that style and colour.
void SetFont(TCanvas& c, int size, TFontStyle style, TColor color);

// Plays DXWave item i (one of Wave::) without waiting.
void PlayWave(int i);
// The menu header picture, zorvane_menu, centred at the top: (238, 15).
void DrawMenuHeader();
// The back surface and its canvas.
TDXDraw& Draw();
TCanvas& Canvas();
void Present();
// The last step of a drawer: the current screen's hover handler at the cursor, which draws the buttons in the
// look the cursor gives them and presents.
void HoverAtCursor();

}  // namespace zorvane
