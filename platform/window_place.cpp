// Where the game's window goes on its monitor when it is a window.
#include "platform/window_place.h"

#include <algorithm>
#include <cstdint>

namespace zorvane {

TRect PlaceWindowIn(const TRect& area, const TFrame& frame, int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const int roomW = std::max(1, area.Right - area.Left - frame.Left - frame.Right);
    const int roomH = std::max(1, area.Bottom - area.Top - frame.Top - frame.Bottom);
    // The side that overflows most sets the scale; integer arithmetic, so that a size that fits stays exact.
    if (w > roomW || h > roomH) {
        if (std::int64_t(roomW) * h <= std::int64_t(roomH) * w) {
            h = std::max(1, static_cast<int>(std::int64_t(h) * roomW / w));
            w = roomW;
        } else {
            w = std::max(1, static_cast<int>(std::int64_t(w) * roomH / h));
            h = roomH;
        }
    }
    const int outerW = w + frame.Left + frame.Right, outerH = h + frame.Top + frame.Bottom;
    const int left = area.Left + (area.Right - area.Left - outerW) / 2 + frame.Left;
    const int top = area.Top + (area.Bottom - area.Top - outerH) / 2 + frame.Top;
    return {left, top, left + w, top + h};
}

}  // namespace zorvane
