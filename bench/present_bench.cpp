// A present on SDL's dummy video driver (the software renderer): CPU time of finding the changed rows, their
// upload and the render; the pacing's sleep is not CPU time.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "platform/display.h"
#include "platform/sdl/backends.h"

namespace zorvane {
namespace {

constexpr int W = TDXDraw::SurfaceWidth, H = TDXDraw::SurfaceHeight;

// Each present after the first changes `rows` rows (0: the buttons drawn again as they were).
void PresentChanging(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    {
        TSdlDisplay display;
        if (!display.Open(false)) {
            state.SkipWithError(display.Error.c_str());
            return;
        }
        TSurface surface(W, H);
        display.Present(surface);
        std::uint16_t colour = 0;
        for (auto _ : state) {
            ++colour;
            if (rows == 0)
                surface.MarkChanged();
            else
                surface.FillRect({0, 300, W, 300 + rows}, colour);
            display.Present(surface);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(PresentChanging)
    ->Name("BM_Present/changed_rows")
    ->Arg(0)
    ->Arg(40)
    ->Arg(H)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
