// Whether a window manager runs that puts a window full screen when asked to.
// The game's own headers come first: Xlib's macros (KeyPress, None) would spoil their names.
#include "platform/sdl/backends.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace zorvane {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
int IgnoreXError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// The one value of a property of the given type, or 0 when the window has no such property.
unsigned long ReadOne(Display* display, Window window, Atom property, Atom type) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    unsigned long value = 0;
    if (XGetWindowProperty(display, window, property, 0, 1, False, type, &actual, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && actual == type && format == 32 && count == 1)
        value = *reinterpret_cast<unsigned long*>(data);
    if (data != nullptr) XFree(data);
    return value;
}

bool Supports(Display* display, Window root, Atom supported, Atom wanted) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &actual, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && actual == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    if (data != nullptr) XFree(data);
    return found;
}

// An EWMH window manager names its own check window on the root, and that window names itself; a manager
// that has gone leaves the root's property behind, pointing at a window that is no more.
bool X11ManagerRuns(Display* display) {
    const Window root = DefaultRootWindow(display);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const Atom supported = XInternAtom(display, "_NET_SUPPORTED", True);
    const Atom fullScreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (check == None || supported == None || fullScreen == None) return false;
    const auto child = static_cast<Window>(ReadOne(display, root, check, XA_WINDOW));
    if (child == 0) return false;
    XSync(display, False);
    auto* previous = XSetErrorHandler(IgnoreXError);
    const bool alive = ReadOne(display, child, check, XA_WINDOW) == child;
    XSync(display, False);
    XSetErrorHandler(previous);
    return alive && Supports(display, root, supported, fullScreen);
}
#endif

}  // namespace

bool FullScreenOnRequest(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11)
        return X11ManagerRuns(info.info.x11.display);
#endif
    (void)window;
    return true;
}

}  // namespace zorvane
