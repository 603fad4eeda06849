// The three menus (to be written).
#include "screens/menus.h"

namespace zorvane {

const std::array<std::string_view, 5> MainMenuItems{}, OptionsItems{}, HelpItems{};

int MenuSlot(int x, int y) { return (x >= 242 && x <= 782 && y >= 375) ? (y - 375) / 60 : -1; }
void DrawMenuScreen() {}
void DrawOptions() {}
void HoverMainMenu(int, int) {}
void HoverOptions(int, int) {}
void HoverHelpMenu(int, int) {}
void PressMainMenu(int, int) {}
void PressOptions(int, int) {}
void PressHelpMenu(int, int) {}

}  // namespace zorvane
