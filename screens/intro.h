// The opening sequence: dedication, intro picture with the legal notice, and the zoom into the menu.
#pragma once
#include <string_view>

#include "platform/surface.h"
#include "platform/text.h"

namespace zorvane {

// One line at the foot of the intro, Windows-1251, in the language of the run.
extern TText LegalNotice;
void TranslateIntro();

// The logo and its shrunken frames: 927 x 508 at the start, down to n = 549 (the last multiple of 9 above the
// menu logo's 547).
constexpr int IntroWidth = 927, IntroHeight = 508, ZoomFrames = 43;

// nearest(num / den) for num >= 0, den > 0, halves to even, in integers so no rounding mode can change it.
constexpr int NearestDiv(long long num, long long den) {
    const long long q = num / den, r2 = 2 * (num % den);
    return static_cast<int>(r2 > den || (r2 == den && (q & 1)) ? q + 1 : q);
}

struct TZoomFrame {
    int N = 0;      // the width of the stretched logo
    TRect Picture;  // right and bottom exclusive
    int Grey = 0;   // the notice's grey level
};

// Frame k = 0..42 of the zoom, n = 927 - 9k.
constexpr TZoomFrame ZoomFrame(int k) {
    const int n = IntroWidth - 9 * k;
    const int left = (1024 - n) / 2;
    const int top = 15 + NearestDiv(static_cast<long long>(n - 547) * 115, 380);
    const int height = NearestDiv(static_cast<long long>(n) * IntroHeight, IntroWidth);
    // 255 - (927 - n) / 1.5 is 255 - 6k, exactly, for every n the loop takes.
    return {n, {left, top, left + n, top + height}, 255 - 6 * k};
}

void DrawDedication();  // on the freshly blackened surface, then present
void DrawIntro();
void PressIntro(int x, int y);
// One frame of the zoom: the stretched logo, the notice in its grey, present, then the erasing rectangle; the
// canvas must hold the zoom's black pen and brush and the notice font.
void DrawZoomFrame(int k);

}  // namespace zorvane
