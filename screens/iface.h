// The hatched caption button that every screen with buttons draws.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/display.h"

namespace zorvane {

// Draws a 60-row hatched band with an inner box and a centred caption; a width that is not a multiple of
// 20 draws nothing. Only draws: no present, no sound.
void DrawButton(TDXDraw& surface, std::int32_t x, std::int32_t y, std::int32_t width, bool active, bool phase,
                std::string_view caption);

}  // namespace zorvane
