// Filling a 16-bit surface.
#include "platform/surface.h"

#include <algorithm>

namespace zorvane {

// Bulk writes to the pixel buffer that count as one change per call, however many pixels they
// touch.
void TSurface::Fill(TColor c) {
    std::fill(Pixels_.begin(), Pixels_.end(), ToRgb565(c));
    MarkChanged();
}

void TSurface::FillRect(const TRect& r, std::uint16_t p) {
    int x1 = std::max(r.Left, 0), y1 = std::max(r.Top, 0);
    // Left -9 and Right -5 give x1 = 0, x2 = -5: a negative width.
    int x2 = std::min(r.Right, Width_), y2 = std::min(r.Bottom, Height_);
    for (int y = y1; y < y2; ++y)
        std::fill_n(Pixels_.begin() + std::ptrdiff_t(y) * Width_ + x1, std::max(0, x2 - x1), p);
    MarkChanged();
}

}  // namespace zorvane
