// A plain-text PPM (P3) as another program wrote it: the reference pictures the reader tests compare with.
#pragma once
#include <fstream>
#include <string>

#include "platform/formats/picture.h"

namespace zorvane::test {

// An empty picture when the file is missing or not a P3 of 8-bit channels.
inline TPicture ReadPpm(const std::string& path) {
    std::ifstream in(path);
    std::string magic;
    int w = 0, h = 0, max = 0;
    in >> magic >> w >> h >> max;
    if (!in || magic != "P3" || max != 255 || w <= 0 || h <= 0) return TPicture();
    TPicture p(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            in >> r >> g >> b;
            p.SetPixel(x, y, RGB(r, g, b));
        }
    return in ? p : TPicture();
}

}  // namespace zorvane::test
