// The floor the game's start is measured against: a bare SDL2 program with one desktop full-screen window,
// the renderer the game would pick, and one present; then it waits for the close, as the game would.
// With --frames N it first sends N whole 1024 x 768 pictures, scaled into the window as a plain renderer
// does it, and writes "frames N WALL-SECONDS CPU-MS" to stderr: the floor of a picture sent whole.
#include <SDL.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <ctime>

namespace {

double Seconds(clockid_t clock) {
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

void SendWholePictures(SDL_Renderer* r, int frames) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(r, 1024, 768);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, 1024, 768);
    if (t == nullptr) return;
    const double wall = Seconds(CLOCK_MONOTONIC), cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID);
    for (int k = 0; k < frames; ++k) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
            SDL_memset(pixels, k * 5, static_cast<std::size_t>(pitch) * 768);
            SDL_UnlockTexture(t);
        }
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    std::fprintf(stderr, "frames %d %.3f %.0f\n", frames, Seconds(CLOCK_MONOTONIC) - wall,
                 (Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpu) * 1000);
    SDL_DestroyTexture(t);
}

}  // namespace

int main(int argc, char** argv) {
    const bool window = argc > 1 && SDL_strcmp(argv[1], "--window") == 0;
    const int frames = argc > 2 && SDL_strcmp(argv[1], "--frames") == 0 ? SDL_atoi(argv[2]) : 0;
    // The game's own choice without a GPU render node: the software renderer, not GL on the CPU.
    bool gpu = false;
    for (int node = 128; node < 136 && !gpu; ++node) {
        char path[32];
        SDL_snprintf(path, sizeof path, "/dev/dri/renderD%d", node);
        gpu = access(path, R_OK | W_OK) == 0;
    }
    if (!gpu && SDL_getenv("SDL_RENDER_DRIVER") == nullptr) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* w = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1024, 768,
                                     window ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_Renderer* r = w != nullptr ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (r == nullptr) {
        std::fprintf(stderr, "floor: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    std::fprintf(stderr, "first-present %lld.%09ld\n", static_cast<long long>(ts.tv_sec), ts.tv_nsec);
    if (frames > 0) SendWholePictures(r, frames);
    SDL_Event e;
    while (SDL_WaitEvent(&e) != 0)
        if (e.type == SDL_QUIT) break;
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
