// Ties the game's window to its desktop entry: the desktop id as the window's class, and the application
// icon.
#pragma once
#include <cstddef>

struct SDL_Window;

namespace zorvane {

// The reverse-DNS id that names the desktop file, the AppStream data, the icons and the window's class.
inline constexpr const char* DesktopId = "org.zorvane.Zorvane";

// Call before the video subsystem starts: the window's X11 WM_CLASS and its Wayland app id become the desktop
// id, unless the user set SDL_VIDEO_X11_WMCLASS, SDL_VIDEO_WAYLAND_WMCLASS or SDL_APP_ID already.
void SetDesktopClass();

// Names the window's class after the desktop id (or what SDL_VIDEO_X11_WMCLASS says), both its parts; call
// before the window is first shown. SDL over SDL3 names the first part after the executable.
void SetWindowClass(SDL_Window* window);

// Gives the window the application icon, a PNG (name is what a message calls it). Without it the game goes
// on, with one line on stderr.
void SetWindowIcon(SDL_Window* window, const char* name, const unsigned char* png, std::size_t size);

}  // namespace zorvane
