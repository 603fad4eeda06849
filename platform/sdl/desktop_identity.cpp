// Ties the game's window to its desktop entry: the desktop id as the window's class, and the application
// icon.
#include "platform/sdl/desktop_identity.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/formats/png.h"
#include "platform/sdl/backends.h"

namespace zorvane {

void SetDesktopClass() {
    // SDL reads both from the environment as the video subsystem starts. Without them the class would be the
    // executable's name, which no desktop file is called, so the desktop could not match the window to its
    // entry (its name, its icon, its place in the dock).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", DesktopId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", DesktopId, 0);
    // SDL3, under SDL2's API, reads its own name for the class and the app id.
    SDL_setenv("SDL_APP_ID", DesktopId, 0);
}

void SetWindowClass(SDL_Window* window) {
    const char* name = SDL_getenv("SDL_VIDEO_X11_WMCLASS");
    NameWindowClass(window, name != nullptr && *name != '\0' ? name : DesktopId);
}

void SetWindowIcon(SDL_Window* window, const char* name, const unsigned char* png, std::size_t size) {
    if (window == nullptr) return;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    std::string why;
    if (!DecodePngRgba(png, size, width, height, rgba, why)) {
        std::fprintf(stderr, "zorvane: %s (built in): %s\n", name, why.c_str());
        return;
    }
    // Bytes R, G, B, A in memory, whatever the machine's byte order.
    SDL_Surface* icon =
        SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon == nullptr) return;
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace zorvane
