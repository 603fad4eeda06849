// What the window shows around the 1024 x 768 picture, on SDL's dummy driver: in a window of another shape (a
// desktop full screen) the picture keeps its 4:3 inside black bars, and the bars are black to the last bit,
// not a dark grey; before the first picture the whole window is that black.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/sdl/backends.h"

namespace zorvane::test {
namespace {

constexpr int SurfaceW = TDXDraw::SurfaceWidth, SurfaceH = TDXDraw::SurfaceHeight;
constexpr std::uint32_t Black = 0x000000;

struct TBarsCase {
    const char* Name;
    int WindowW, WindowH;
    bool Presented;         // a picture was presented, else the window is as it opened
    std::uint16_t Picture;  // the whole surface, RGB565
    std::uint32_t Shown;    // what the picture's pixels must be, 0xRRGGBB
    // Where the picture lies in the window, worked out by hand: 4:3 as large as fits, centred.
    int Left, Top, Right, Bottom;
};

void PrintTo(const TBarsCase& c, std::ostream* os) { *os << c.Name; }

// The window's pixels as 0xRRGGBB, whatever format its surface has.
std::vector<std::uint32_t> WindowPixels(SDL_Window* window, int& w, int& h) {
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s == nullptr) return {};
    w = s->w;
    h = s->h;
    std::vector<std::uint32_t> out(std::size_t(w) * h);
    if (SDL_ConvertPixels(w, h, s->format->format, s->pixels, s->pitch, SDL_PIXELFORMAT_RGB888, out.data(),
                          w * 4) != 0)
        return {};
    for (std::uint32_t& p : out) p &= 0xFFFFFF;
    return out;
}

// Every pixel of the window: the picture's colour inside its place, exact black outside. One pixel of leeway
// at each edge of the picture for the scaler's rounding; there either colour will do, nothing in between.
void ExpectLayout(TSdlDisplay& display, const TBarsCase& c) {
    int w = 0, h = 0;
    const std::vector<std::uint32_t> shown = WindowPixels(display.Window(), w, h);
    ASSERT_FALSE(shown.empty()) << SDL_GetError();
    ASSERT_EQ(w, c.WindowW);
    ASSERT_EQ(h, c.WindowH);
    int wrong = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = x >= c.Left + 1 && x < c.Right - 1 && y >= c.Top + 1 && y < c.Bottom - 1;
            const bool outside = x < c.Left - 1 || x >= c.Right + 1 || y < c.Top - 1 || y >= c.Bottom + 1;
            const std::uint32_t p = shown[std::size_t(y) * w + x];
            const bool ok = inside ? p == c.Shown : outside ? p == Black : p == c.Shown || p == Black;
            if (!ok && wrong++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "at %d,%d: %06X, expected %s", x, y, p,
                              inside    ? "the picture"
                              : outside ? "000000"
                                        : "the picture or 000000");
                first = text;
            }
        }
    EXPECT_EQ(wrong, 0) << first;
}

class SdlBars : public ::testing::TestWithParam<TBarsCase> {
  protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_P(SdlBars, ThePictureKeepsItsShapeInsideBarsOfExactBlack) {
    const TBarsCase& c = GetParam();
    TSdlDisplay display;
    ASSERT_TRUE(display.Open(false)) << display.Error;
    // A desktop of another shape: what a full screen there gives the window.
    if (c.WindowW != SurfaceW || c.WindowH != SurfaceH)
        SDL_SetWindowSize(display.Window(), c.WindowW, c.WindowH);
    TSurface surface(SurfaceW, SurfaceH);
    for (int y = 0; y < SurfaceH; ++y)
        for (int x = 0; x < SurfaceW; ++x) surface.Set(x, y, c.Picture);
    if (c.Presented) display.Present(surface);
    ExpectLayout(display, c);
    if (!c.Presented) return;
    display.Redraw();  // an expose: the same again
    ExpectLayout(display, c);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SdlBars,
    ::testing::Values(
        TBarsCase{"NothingPresentedYet", 1024, 768, false, 0xFFFF, Black, 0, 0, 0, 0},
        TBarsCase{"TheGamesOwnSize", 1024, 768, true, 0xFFFF, 0xFFFFFF, 0, 0, 1024, 768},
        // 16:9: 1440 x 1080 in the middle, bars of 240 left and right.
        TBarsCase{"WideBarsBesideAWhitePicture", 1920, 1080, true, 0xFFFF, 0xFFFFFF, 240, 0, 1680, 1080},
        // The darkest grey the surface holds beside the bars: it stays itself and the bars stay black.
        TBarsCase{"WideBarsBesideTheDarkestGrey", 1920, 1080, true, 0x0821, 0x080408, 240, 0, 1680, 1080},
        // 5:4: 1280 x 960, bars of 32 above and below.
        TBarsCase{"BarsAboveAndBelow", 1280, 1024, true, 0xF800, 0xFF0000, 0, 32, 1280, 992},
        TBarsCase{"BarsAboveAndBelowTheDarkestBlue", 1280, 1024, true, 0x0001, 0x000008, 0, 32, 1280, 992},
        // 4:3 smaller than the game: scaled down, no bars.
        TBarsCase{"ASmaller43Window", 800, 600, true, 0x07E0, 0x00FF00, 0, 0, 800, 600},
        // 1111 x 777: 1036 x 777 with the rest of the width split around it (37.5 pixels a side).
        TBarsCase{"ASizeThatRounds", 1111, 777, true, 0xFFE0, 0xFFFF00, 37, 0, 1074, 777}),
    [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace zorvane::test
