// Filling a 16-bit surface.
#include "platform/surface.h"

#include <algorithm>

namespace zorvane {

void TSurface::Fill(TColor c) {
    if (FillPixels(Pixels_.data(), Pixels_.size(), ToRgb565(c))) MarkChanged();
}

void TSurface::FillRect(const TRect& r, std::uint16_t p) {
    int x1 = std::max(r.Left, 0), y1 = std::max(r.Top, 0);
    int x2 = std::min(r.Right, Width_), y2 = std::min(r.Bottom, Height_);
    if (x2 <= x1) return;
    bool changed = false;
    for (int y = y1; y < y2; ++y)
        changed = FillPixels(Pixels_.data() + std::size_t(y) * Width_ + x1, std::size_t(x2 - x1), p) || changed;
    if (changed) MarkChanged();
}

}  // namespace zorvane
