// The floor the game's start is measured against: a bare SDL2 program with one desktop full-screen window,
// the renderer the game would pick, and one present; then it waits for the close, as the game would.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
    const bool window = argc > 1 && SDL_strcmp(argv[1], "--window") == 0;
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
    SDL_Event e;
    while (SDL_WaitEvent(&e) != 0)
        if (e.type == SDL_QUIT) break;
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}
