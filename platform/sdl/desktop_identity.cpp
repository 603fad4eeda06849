// Ties the game's window to its desktop entry: the desktop id as the window's class, and the application icon.
#include "platform/sdl/desktop_identity.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

#include "assets/embedded.h"

namespace zorvane {

void SetDesktopClass() {
    // SDL reads both from the environment as the video subsystem starts. Without them the class would be the
    // executable's name, which no desktop file is called, so the desktop could not match the window to its
    // entry (its name, its icon, its place in the dock).
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", DesktopId, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", DesktopId, 0);
}

void SetWindowIcon(SDL_Window* window) {
    if (window == nullptr) return;
    SDL_RWops* data = SDL_RWFromConstMem(WindowIcon.Data, static_cast<int>(WindowIcon.Size));
    SDL_Surface* icon = data != nullptr ? IMG_Load_RW(data, 1) : nullptr;
    if (icon == nullptr) {
        std::fprintf(stderr, "zorvane: %s (built in): %s\n", WindowIcon.Name, IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

}  // namespace zorvane
