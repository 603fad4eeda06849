// A present on SDL's dummy video driver: CPU time of finding what changed, scaling it into the window's
// surface and sending it, at the game's own window size and at a 4K full screen; the pacing's sleep is not
// CPU time. And the window's part of a zoom frame: the shrinking logo and the notice, then the erasing.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/display.h"
#include "platform/sdl/backends.h"
#include "screens/intro.h"

namespace zorvane {
namespace {

constexpr int W = TDXDraw::SurfaceWidth, H = TDXDraw::SurfaceHeight;

// A window of w x h on the dummy driver with a picture presented, for the body; false (and the benchmark
// skipped) when there is none.
template <typename Body>
void InWindow(benchmark::State& state, int w, int h, Body body) {
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        TSdlDisplay display;
        if (!display.Open(false)) {
            state.SkipWithError(display.Error.c_str());
        } else {
            if (w != W || h != H) SDL_SetWindowSize(display.Window(), w, h);
            TSurface surface(W, H);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) surface.Set(x, y, std::uint16_t(x * 7 + y * 131));
            display.Present(surface);
            body(display, surface);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Each present after the first changes `rows` whole rows (0: the buttons drawn again as they were), in a
// window of the second and third arguments.
void PresentChanging(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    InWindow(state, static_cast<int>(state.range(1)), static_cast<int>(state.range(2)),
             [&](TSdlDisplay& display, TSurface& surface) {
                 std::uint16_t colour = 0;
                 for (auto _ : state) {
                     ++colour;
                     if (rows == 0)
                         surface.MarkChanged();
                     else
                         surface.FillRect({0, 300, W, 300 + rows}, colour);
                     display.Present(surface);
                 }
             });
}
BENCHMARK(PresentChanging)
    ->Name("BM_Present/changed_rows/window_w/window_h")
    ->ArgsProduct({{0, 40, H}, {W}, {H}})
    ->ArgsProduct({{0, 40, H}, {3840}, {2160}})
    ->Unit(benchmark::kMillisecond);

// The zoom's changes as a present sees them, frame after frame: the logo stretched smaller each time and the
// notice redrawn, then the erasing rectangle around the logo.
void PresentZoomFrames(benchmark::State& state) {
    InWindow(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
             [&](TSdlDisplay& display, TSurface& surface) {
                 int k = 0;
                 for (auto _ : state) {
                     const TZoomFrame f = ZoomFrame(k);
                     surface.FillRect(f.Picture, std::uint16_t(0x0841 * (k + 1)));
                     surface.FillRect({55, 754, 969, 766}, std::uint16_t(f.Grey >> 3 << 11));
                     display.Present(surface);
                     surface.FillRect({f.Picture.Left - 10, f.Picture.Top - 10, f.Picture.Right + 10,
                                       f.Picture.Bottom + 10},
                                      0);
                     k = (k + 1) % ZoomFrames;
                 }
             });
}
BENCHMARK(PresentZoomFrames)
    ->Name("BM_PresentZoomFrame/window_w/window_h")
    ->Args({1024, 768})
    ->Args({1920, 1080})
    ->Args({3840, 2160})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
