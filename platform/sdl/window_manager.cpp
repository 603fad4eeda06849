// What the X11 desktop says beyond SDL: whether a manager does full screen, the monitors, a window's state.
// The game's own headers come first: Xlib's macros (KeyPress, None) would spoil their names.
#include "platform/sdl/backends.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <dlfcn.h>

#include <string>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#include <X11/extensions/Xinerama.h>
#endif

namespace zorvane {

namespace {

#if defined(SDL_VIDEO_DRIVER_X11)
int IgnoreXError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

// The first value of a property of the given type into value; false when the window has no such property.
bool ReadFirst(Display* display, Window window, Atom property, Atom type, unsigned long& value) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, property, 0, 1, False, type, &actual, &format,
                                          &count, &after, &data) == Success &&
                       data != nullptr && actual == type && format == 32 && count == 1;
    if (found) value = *reinterpret_cast<unsigned long*>(data) & 0xFFFFFFFFUL;  // 32 bits, kept in a long
    if (data != nullptr) XFree(data);
    return found;
}

// The first value of a property of the given type, or 0 when the window has no such property.
unsigned long ReadOne(Display* display, Window window, Atom property, Atom type) {
    unsigned long value = 0;
    ReadFirst(display, window, property, type, value);
    return value;
}

bool Supports(Display* display, Window root, Atom supported, Atom wanted) {
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, root, supported, 0, 4096, False, XA_ATOM, &actual, &format, &count,
                           &after, &data) == Success &&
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

// Whether a list property (atoms) of the window holds the atom.
bool HasAtom(Display* display, Window window, const char* property, const char* wanted) {
    const Atom list = XInternAtom(display, property, True);
    const Atom atom = XInternAtom(display, wanted, True);
    return list != None && atom != None && Supports(display, window, list, atom);
}

// Whether the window's workspace is the one shown, or it is on all of them, or the manager has none.
bool OnShownWorkspace(Display* display, Window window) {
    const Atom desktop = XInternAtom(display, "_NET_WM_DESKTOP", True);
    const Atom current = XInternAtom(display, "_NET_CURRENT_DESKTOP", True);
    if (desktop == None || current == None) return true;
    unsigned long on = 0;
    if (!ReadFirst(display, window, desktop, XA_CARDINAL, on) || on == 0xFFFFFFFFUL) return true;
    return on == ReadOne(display, DefaultRootWindow(display), current, XA_CARDINAL);
}

struct TX11 {
    Display* Dpy = nullptr;
    Window Win = 0;
};

// The window whose hidden flag is watched, and whether its manager flagged it hidden since it last mapped.
// SDL rewrites the whole state of a window it takes out of its full screen, and it does that for a
// full-screen window that is minimised, before the game hears of the minimise: by then the flag is gone.
Window HiddenWatched = 0;
bool HiddenSeen = false;

// Whether SDL2's API runs over SDL3 here (sdl2-compat): SDL3 is then loaded in the process.
bool OverSdl3() {
    void* sdl3 = dlopen("libSDL3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (sdl3 == nullptr) return false;
    dlclose(sdl3);
    return true;
}

// Sees each X event as SDL takes it from the server, before SDL acts on it: the state is read then.
int WatchHidden(void* /*userdata*/, SDL_Event* ev) {
    if (ev->type != SDL_SYSWMEVENT || ev->syswm.msg == nullptr || ev->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 1;
    const XEvent& x = ev->syswm.msg->msg.x11.event;
    if (x.type == MapNotify && x.xmap.window == HiddenWatched) {
        HiddenSeen = false;
    } else if (x.type == PropertyNotify && x.xproperty.window == HiddenWatched &&
               x.xproperty.atom == XInternAtom(x.xproperty.display, "_NET_WM_STATE", True)) {
        if (HasAtom(x.xproperty.display, HiddenWatched, "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"))
            HiddenSeen = true;
    }
    return 1;
}

TX11 X11Of(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE &&
        info.subsystem == SDL_SYSWM_X11)
        return {info.info.x11.display, info.info.x11.window};
    return {};
}
#endif

}  // namespace

bool FullScreenOnRequest(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (const TX11 x = X11Of(window); x.Dpy != nullptr) return X11ManagerRuns(x.Dpy);
#endif
    (void)window;
    return true;
}

bool ManagerFrames(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (const TX11 x = X11Of(window); x.Dpy != nullptr) return X11ManagerRuns(x.Dpy);
#endif
    (void)window;
    return false;
}

bool Minimised(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // SDL says minimised for every unmap, and a manager unmaps the windows of a workspace it stops showing;
    // some (openbox, fluxbox) even mark those iconic in the old ICCCM state. The EWMH hidden flag is set for
    // a minimise alone; the ICCCM iconic state (3) counts where the window is on the workspace shown.
    if (const TX11 x = X11Of(window); x.Dpy != nullptr) {
        if ((HiddenSeen && x.Win == HiddenWatched) ||
            HasAtom(x.Dpy, x.Win, "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"))
            return true;
        // A manager that keeps the hidden flag (openbox, fluxbox and icewm do) has the last word: the
        // iconic state is not asked then. It may still stand when the player is already back on the
        // window's workspace and the manager has not yet mapped the window again, and taking it for a
        // minimise there ended the game after a quick switch.
        if (X11ManagerRuns(x.Dpy) &&
            HasAtom(x.Dpy, DefaultRootWindow(x.Dpy), "_NET_SUPPORTED", "_NET_WM_STATE_HIDDEN"))
            return false;
        const Atom wmState = XInternAtom(x.Dpy, "WM_STATE", True);
        if (wmState == None || ReadOne(x.Dpy, x.Win, wmState, wmState) != 3) return false;
        return OnShownWorkspace(x.Dpy, x.Win);
    }
#endif
    // DIFFERENCE(wayland-no-minimise): a Wayland compositor tells a window nothing of a minimise; what SDL
    // may report there is its own guess (a window the compositor stopped drawing, covered as much as
    // minimised), so it ends nothing: the game runs on, as behind a workspace not shown.
    if (const char* driver = SDL_GetCurrentVideoDriver();
        driver != nullptr && SDL_strcmp(driver, "wayland") == 0)
        return false;
    (void)window;
    return true;
}

bool PlacesOwnWindow(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (X11Of(window).Dpy != nullptr) return true;
#endif
    (void)window;
    return false;
}

bool ManagerMaximised(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (const TX11 x = X11Of(window); x.Dpy != nullptr)
        return HasAtom(x.Dpy, x.Win, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT") &&
               HasAtom(x.Dpy, x.Win, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ");
#endif
    (void)window;
    return false;
}

std::vector<SDL_Rect> Monitors(SDL_Window* window) {
    std::vector<SDL_Rect> monitors;
#if defined(SDL_VIDEO_DRIVER_X11)
    // SDL counts the outputs RandR names; the X server's Xinerama heads are the monitors as they stand now,
    // also where RandR names a single output for several (a nested server's screens).
    if (const TX11 x = X11Of(window); x.Dpy != nullptr && XineramaIsActive(x.Dpy) != 0) {
        int count = 0;
        if (XineramaScreenInfo* heads = XineramaQueryScreens(x.Dpy, &count); heads != nullptr) {
            for (int i = 0; i < count; ++i)
                monitors.push_back({heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height});
            XFree(heads);
        }
    }
#endif
    if (monitors.empty()) {
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
            SDL_Rect r{};
            if (SDL_GetDisplayBounds(i, &r) == 0) monitors.push_back(r);
        }
    }
    return monitors;
}

void NameWindowClass(SDL_Window* window, const char* name) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // A manager reads the class as the window maps, to find its desktop entry. Wayland's app id has no
    // second part: SDL sets it from the hints.
    if (const TX11 x = X11Of(window); x.Dpy != nullptr) {
        std::string both(name);
        XClassHint hint{both.data(), both.data()};
        XSetClassHint(x.Dpy, x.Win, &hint);
        XFlush(x.Dpy);
    }
#else
    (void)window;
    (void)name;
#endif
}

void AskFullScreenState(SDL_Window* window, bool on) {
#if defined(SDL_VIDEO_DRIVER_X11)
    const TX11 x = X11Of(window);
    if (x.Dpy == nullptr) return;
    const Atom state = XInternAtom(x.Dpy, "_NET_WM_STATE", False);
    const Atom fullScreen = XInternAtom(x.Dpy, "_NET_WM_STATE_FULLSCREEN", False);
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_SHOWN) == 0) {
        // Not mapped yet: the manager reads the property when the window maps.
        if (on)
            XChangeProperty(x.Dpy, x.Win, state, XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(&fullScreen), 1);
        else
            XDeleteProperty(x.Dpy, x.Win, state);
    } else {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = x.Win;
        e.xclient.message_type = state;
        e.xclient.format = 32;
        e.xclient.data.l[0] = on ? 1 : 0;  // _NET_WM_STATE_ADD or _NET_WM_STATE_REMOVE
        e.xclient.data.l[1] = static_cast<long>(fullScreen);
        e.xclient.data.l[3] = 1;  // asked by an application
        XSendEvent(x.Dpy, DefaultRootWindow(x.Dpy), False, SubstructureNotifyMask | SubstructureRedirectMask,
                   &e);
    }
    XFlush(x.Dpy);
#else
    (void)window;
    (void)on;
#endif
}

bool PointerInWindow(SDL_Window* window, int& wx, int& wy) {
    if (window == nullptr) return false;
#if defined(SDL_VIDEO_DRIVER_X11)
    // Asked of the server: SDL's own idea is the place of the last move it saw, relative to where the
    // window was then, and a window that moves or changes its size under a still pointer reports none.
    if (const TX11 x = X11Of(window); x.Dpy != nullptr) {
        Window root = 0, child = 0;
        int rx = 0, ry = 0;
        unsigned int buttons = 0;
        if (XQueryPointer(x.Dpy, x.Win, &root, &child, &rx, &ry, &wx, &wy, &buttons) == 0) return false;
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        return wx >= 0 && wy >= 0 && wx < w && wy < h;
    }
#endif
    SDL_GetMouseState(&wx, &wy);
    return SDL_GetMouseFocus() == window;
}

TFrame FrameBeforeMap(SDL_Window* window) {
    TFrame frame;
#if defined(SDL_VIDEO_DRIVER_X11)
    // EWMH lets a window not yet mapped ask the manager for the frame it will get: the manager writes it into
    // the window's _NET_FRAME_EXTENTS (left, right, top, bottom), soon. A window placed by it lands where it
    // belongs at once, rather than moving once its frame shows.
    const TX11 x = X11Of(window);
    if (x.Dpy == nullptr || !X11ManagerRuns(x.Dpy) ||
        !HasAtom(x.Dpy, DefaultRootWindow(x.Dpy), "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS"))
        return frame;
    const Atom extents = XInternAtom(x.Dpy, "_NET_FRAME_EXTENTS", False);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = x.Win;
    e.xclient.message_type = XInternAtom(x.Dpy, "_NET_REQUEST_FRAME_EXTENTS", False);
    e.xclient.format = 32;
    XSendEvent(x.Dpy, DefaultRootWindow(x.Dpy), False, SubstructureNotifyMask | SubstructureRedirectMask, &e);
    // A bound, as SDL's own waits for a manager have: 20 looks 5 ms apart.
    for (int i = 0; i < 20; ++i) {
        XSync(x.Dpy, False);
        Atom actual = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        const bool found = XGetWindowProperty(x.Dpy, x.Win, extents, 0, 4, False, XA_CARDINAL, &actual,
                                              &format, &count, &after, &data) == Success &&
                           data != nullptr && actual == XA_CARDINAL && format == 32 && count == 4;
        if (found) {
            const auto* v = reinterpret_cast<const unsigned long*>(data);
            frame = {static_cast<int>(v[2]), static_cast<int>(v[0]), static_cast<int>(v[3]),
                     static_cast<int>(v[1])};
        }
        if (data != nullptr) XFree(data);
        if (found) break;
        SDL_Delay(5);
    }
#else
    (void)window;
#endif
    return frame;
}

bool MoveFrame(SDL_Window* window, int x, int y) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // A move asked of a managed window places its frame's corner there (the north-west gravity that SDL's
    // windows have).
    if (const TX11 x11 = X11Of(window); x11.Dpy != nullptr && X11ManagerRuns(x11.Dpy)) {
        XMoveWindow(x11.Dpy, x11.Win, x, y);
        XFlush(x11.Dpy);
        return true;
    }
#endif
    (void)window;
    (void)x;
    (void)y;
    return false;
}

bool WindowOnDesktop(SDL_Window* window, SDL_Rect& r) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (const TX11 x = X11Of(window); x.Dpy != nullptr) {
        XWindowAttributes attributes{};
        Window child = 0;
        int rx = 0, ry = 0;
        if (XGetWindowAttributes(x.Dpy, x.Win, &attributes) == 0 ||
            XTranslateCoordinates(x.Dpy, x.Win, DefaultRootWindow(x.Dpy), 0, 0, &rx, &ry, &child) == 0)
            return false;
        r = {rx, ry, attributes.width, attributes.height};
        return true;
    }
#endif
    (void)window;
    (void)r;
    return false;
}

TDesktopPoint PointerOnDesktop(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (const TX11 x = X11Of(window); x.Dpy != nullptr) {
        Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned int buttons = 0;
        if (XQueryPointer(x.Dpy, x.Win, &root, &child, &rx, &ry, &wx, &wy, &buttons) != 0)
            return {true, rx, ry};
    }
#endif
    // A Wayland compositor alone moves the pointer: nothing moved it.
    (void)window;
    return {};
}

void PutPointerBack(SDL_Window* window, const TDesktopPoint& at) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (!at.Known) return;
    const TDesktopPoint now = PointerOnDesktop(window);
    if (const TX11 x = X11Of(window); x.Dpy != nullptr && now.Known && (now.X != at.X || now.Y != at.Y)) {
        XWarpPointer(x.Dpy, None, DefaultRootWindow(x.Dpy), 0, 0, 0, 0, at.X, at.Y);
        XFlush(x.Dpy);
    }
#else
    (void)window;
    (void)at;
#endif
}

void WatchDesktopSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    // The root window's own configure reports a new size of the whole desktop (a monitor plugged in, a
    // resolution changed); SDL passes it on as a system event once those are enabled.
    if (const TX11 x = X11Of(window); x.Dpy != nullptr) {
        const Window root = DefaultRootWindow(x.Dpy);
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(x.Dpy, root, &attributes) != 0)
            XSelectInput(x.Dpy, root, attributes.your_event_mask | StructureNotifyMask);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        HiddenWatched = x.Win;
        HiddenSeen = false;
        // Only SDL2 itself needs the watch: SDL3 keeps the manager's state. And SDL2's API over SDL3 drops
        // every system event once a watch is set or removed.
        if (!OverSdl3()) {
            SDL_DelEventWatch(WatchHidden, nullptr);
            SDL_AddEventWatch(WatchHidden, nullptr);
        }
    }
#else
    (void)window;
#endif
}

void KeepDesktopNews() {
#if defined(SDL_VIDEO_DRIVER_X11)
    // SDL2's API over SDL3 turns system events off again when the sound device or the text input starts.
    if (HiddenWatched != 0 && SDL_EventState(SDL_SYSWMEVENT, SDL_QUERY) != SDL_ENABLE)
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
#endif
}

TDesktopNews DesktopNews(const SDL_Event& ev, SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    if (ev.type != SDL_SYSWMEVENT || ev.syswm.msg == nullptr || ev.syswm.msg->subsystem != SDL_SYSWM_X11)
        return TDesktopNews::Nothing;
    const XEvent& x = ev.syswm.msg->msg.x11.event;
    if (x.type != ConfigureNotify) return TDesktopNews::Nothing;
    if (x.xconfigure.window == DefaultRootWindow(x.xconfigure.display)) return TDesktopNews::DesktopResized;
    // Every configure of ours, the manager's last one too, which SDL passes over when it has already
    // taken the place as its own from the request it made.
    if (const TX11 w = X11Of(window); w.Dpy != nullptr && x.xconfigure.window == w.Win)
        return TDesktopNews::WindowPlaced;
#else
    (void)ev;
    (void)window;
#endif
    return TDesktopNews::Nothing;
}

}  // namespace zorvane
