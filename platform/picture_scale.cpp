// Fitting a picture into a fixed size: scaled to cover it, cropped about the centre, each pixel the average
// of the source pixels under it. The face tool and the face file reader both make 83 x 76 faces with it.
#include <algorithm>

#include "platform/picture.h"

namespace zorvane {

TPicture CoverScaled(const TPicture& src, int width, int height) {
    const int w = src.Width(), h = src.Height();
    if (w <= 0 || h <= 0 || width <= 0 || height <= 0) return TPicture();
    const double scale = std::max(double(width) / w, double(height) / h);
    const double cropX = (w * scale - width) / 2, cropY = (h * scale - height) / 2;
    TPicture out(width, height, 24);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The source rectangle under this pixel, at least one source pixel wide and high.
            const double sx0 = (x + cropX) / scale, sx1 = (x + 1 + cropX) / scale;
            const double sy0 = (y + cropY) / scale, sy1 = (y + 1 + cropY) / scale;
            const int ix0 = std::clamp(int(sx0), 0, w - 1),
                      ix1 = std::clamp(int(std::max(sx0 + 1, sx1)), ix0 + 1, w);
            const int iy0 = std::clamp(int(sy0), 0, h - 1),
                      iy1 = std::clamp(int(std::max(sy0 + 1, sy1)), iy0 + 1, h);
            long r = 0, g = 0, b = 0, n = 0;
            for (int yy = iy0; yy < iy1; ++yy) {
                for (int xx = ix0; xx < ix1; ++xx) {
                    const TColor c = src.Pixel(xx, yy);
                    r += GetRValue(c);
                    g += GetGValue(c);
                    b += GetBValue(c);
                    ++n;
                }
            }
            out.SetPixel(x, y, RGB(int(r / n), int(g / n), int(b / n)));
        }
    }
    return out;
}

}  // namespace zorvane
