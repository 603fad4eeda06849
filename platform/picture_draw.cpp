// Pictures onto the 16-bit surface, row by row.
#include "platform/picture_draw.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace zorvane {

// Each pixel is converted to RGB565 and written straight into the surface's memory, so every draw
// first clips its rectangle to the surface and returns untouched when nothing is left. The plain
// draw is the enlarged one with factor 1. The view draw allows fractional scales, fills with black
// where the picture ends, and dims what lies outside the bright rectangle.
void DrawPicture(TSurface& dest, const TPicture& picture, int x, int y) {
    DrawPictureEnlarged(dest, picture, x, y, 1);
}

void DrawPictureEnlarged(TSurface& dest, const TPicture& picture, int x, int y, int factor) {
    if (factor < 1) return;
    const int w = picture.Width() * factor, h = picture.Height() * factor;
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(dest.Width(), x + w), y1 = std::min(dest.Height(), y + h);
    if (x0 >= x1 || y0 >= y1) return;
    for (int sy = y0; sy < y1; ++sy) {
        std::uint16_t* row = dest.Pixels() + std::size_t(sy) * std::size_t(dest.Width());
        // Clipping keeps sy at or above y, so the difference is never negative: with y = -3 and
        // factor 2, surface row 0 shows picture row 1.
        const int py = (sy - y) / factor;
        for (int sx = x0; sx < x1; ++sx) row[sx] = ToRgb565(picture.Pixel((sx - x) / factor, py));
    }
    dest.MarkChanged();
}

void DrawPictureView(TSurface& dest, const TPicture& picture, const TPictureView& v) {
    const int x0 = std::max(0, v.View.Left), y0 = std::max(0, v.View.Top);
    const int x1 = std::min(dest.Width(), v.View.Right), y1 = std::min(dest.Height(), v.View.Bottom);
    // Written as a negation so that a NaN scale is refused too.
    if (x0 >= x1 || y0 >= y1 || !(v.Scale > 0)) return;
    // The picture's column under each surface column, -1 where the picture does not reach.
    auto source = [&v](int s, double origin, int count) {
        // Floor, not truncation: with origin 10 and scale 2, s = 9 gives -0.25, which must become
        // -1, not column 0.
        const double p = std::floor((s + 0.5 - origin) / v.Scale);
        return p >= 0 && p < count ? int(p) : -1;
    };
    // Columns are the same for every row, so they are worked out once.
    std::vector<int> columns(std::size_t(x1 - x0));
    for (int sx = x0; sx < x1; ++sx) columns[std::size_t(sx - x0)] = source(sx, v.OriginX, picture.Width());
    for (int sy = y0; sy < y1; ++sy) {
        std::uint16_t* row = dest.Pixels() + std::size_t(sy) * std::size_t(dest.Width());
        const int py = source(sy, v.OriginY, picture.Height());
        const bool brightRow = sy >= v.Bright.Top && sy < v.Bright.Bottom;
        for (int sx = x0; sx < x1; ++sx) {
            const int px = columns[std::size_t(sx - x0)];
            if (px < 0 || py < 0) {
                row[sx] = 0;
                continue;
            }
            TColor c = picture.Pixel(px, py);
            if (!brightRow || sx < v.Bright.Left || sx >= v.Bright.Right)
                c = RGB(GetRValue(c) / 2, GetGValue(c) / 2, GetBValue(c) / 2);
            row[sx] = ToRgb565(c);
        }
    }
    dest.MarkChanged();
}

}  // namespace zorvane
