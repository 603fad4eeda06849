// The main, options and help menus: a column of five hatched buttons under the menu header.
#pragma once
#include <array>
#include <string_view>

#include "platform/text.h"

namespace zorvane {

// The captions of the five slots in the language of the run; an empty one is no button.
extern std::array<TText, 5> MainMenuItems, OptionsItems, HelpItems;
// Puts the captions of the current catalogue in place; the drawing then looks nothing up.
void TranslateMenus();

// The slot under the mouse: (y - 375) div 60 inside the column, else -1; no upper bound on y.
int MenuSlot(int x, int y);

void DrawMenuScreen();
void DrawOptions();
void HoverMainMenu(int x, int y);
void HoverOptions(int x, int y);
void HoverHelpMenu(int x, int y);
void PressMainMenu(int x, int y);
void PressOptions(int x, int y);
void PressHelpMenu(int x, int y);

}  // namespace zorvane
