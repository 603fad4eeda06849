// The picture's place in an output, and an output pixel back to the surface.
#include "platform/letterbox.h"

#include <algorithm>
#include <cstdint>

#include "platform/display.h"

namespace zorvane {

namespace {
constexpr int W = TDXDraw::SurfaceWidth, H = TDXDraw::SurfaceHeight;
}

TRect Letterbox(int w, int h) {
    if (w <= 0 || h <= 0) return {0, 0, W, H};
    // Wider than 4:3: full height, bars left and right; else full width, bars above and below. Integer
    // arithmetic, so that a 4:3 output is covered exactly, with no bar of a rounding's width.
    if (std::int64_t(w) * H > std::int64_t(h) * W) {
        const int pw = static_cast<int>(std::int64_t(h) * W / H);
        const int left = (w - pw) / 2;
        return {left, 0, left + pw, h};
    }
    const int ph = static_cast<int>(std::int64_t(w) * H / W);
    const int top = (h - ph) / 2;
    return {0, top, w, top + ph};
}

void OutputToSurface(const TRect& picture, int ox, int oy, int& x, int& y) {
    const int pw = std::max(1, picture.Right - picture.Left), ph = std::max(1, picture.Bottom - picture.Top);
    // Floor division, so that the pixel left of the picture is -1 (clamped to 0), not 0 by truncation.
    const auto scale = [](int offset, int size, int span) {
        const std::int64_t n = std::int64_t(offset) * size;
        return static_cast<int>(n >= 0 ? n / span : (n - span + 1) / span);
    };
    x = std::clamp(scale(ox - picture.Left, W, pw), 0, W - 1);
    y = std::clamp(scale(oy - picture.Top, H, ph), 0, H - 1);
}

}  // namespace zorvane
