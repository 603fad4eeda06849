// Where the surface shows in a window of any size: scaled with its 4:3 shape kept, centred, black bars on
// the two other sides. The rectangle and scale are those SDL's logical size gives its renderers, so the
// picture and the pointer land where they always did.
#pragma once
#include <SDL_rect.h>

#include <cmath>

#include "platform/display.h"

namespace zorvane {

struct TLetterbox {
    SDL_Rect Dst;  // the surface's place in the window, in window pixels
    float Scale;   // window pixels a surface pixel
};

inline TLetterbox Letterbox(int windowW, int windowH) {
    constexpr int W = TDXDraw::SurfaceWidth, H = TDXDraw::SurfaceHeight;
    if (windowW <= 0 || windowH <= 0) return {{0, 0, W, H}, 1.0F};
    const float want = static_cast<float>(W) / H, real = static_cast<float>(windowW) / windowH;
    if (std::fabs(want - real) < 0.0001F) return {{0, 0, windowW, windowH}, static_cast<float>(windowW) / W};
    if (want > real) {  // a narrower window: bars above and below
        const float scale = static_cast<float>(windowW) / W;
        const int h = static_cast<int>(std::floor(H * scale));
        return {{0, (windowH - h) / 2, windowW, h}, scale};
    }
    const float scale = static_cast<float>(windowH) / H;  // a wider one: bars left and right
    const int w = static_cast<int>(std::floor(W * scale));
    return {{(windowW - w) / 2, 0, w, windowH}, scale};
}

}  // namespace zorvane
