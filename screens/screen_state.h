// Which screen is showing and which of its buttons the mouse was last over.
#pragma once
#include <cstdint>

namespace zorvane {

// -1 before the intro, then 0..7 and 9..15; 8 is never used.
extern std::int32_t Screen;
// The button under the mouse at the last hover; menus use the slot (-1 outside the column).
extern std::int32_t HoverItem;

void ResetScreenState();

}  // namespace zorvane
