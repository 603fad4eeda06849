// A lost display connection (the X server or the Wayland compositor ended, as at a logout) ends the game as a
// close from the system does: the settings are saved first. Xlib's own answer ends the process at once, and
// every unsaved change with it; on Wayland SDL only queues a quit, which a close from the system also is.
// The game's own headers come first: Xlib's macros (KeyPress, None) would spoil their names.
#include "platform/sdl/backends.h"
#include "platform/sdl/start.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
#include <wayland-client.h>
#endif

namespace zorvane {

namespace {

void (*LastSave)() = nullptr;
pthread_t GameThread;
bool Watching = false;
bool Ending = false;

// On the game's own thread, between two of its events or inside a drawing call: the settings and the table
// are whole, as at any close.
[[noreturn]] void SaveAndEnd(const char* display) {
    // The save calls nothing of the display, so a loss met during it cannot come from it; this is a loss
    // met again on the way out.
    if (Ending) std::_Exit(1);
    Ending = true;
    // A logout may have taken the reader of stderr too: a broken pipe must not end the process before the
    // save.
    std::signal(SIGPIPE, SIG_IGN);
    std::fprintf(stderr, "zorvane: display %s: the connection to it is lost; the game %s\n", display,
                 LastSave != nullptr ? "saves and ends" : "ends");
    if (LastSave != nullptr) LastSave();
    std::fflush(nullptr);
    // Nothing more of SDL or the display: their clean-up would meet the dead connection again.
    std::_Exit(1);
}

#if defined(SDL_VIDEO_DRIVER_X11)
// Xlib calls this on the thread whose connection broke, and ends the process if it returns.
int XDisplayLost(Display* display) {
    // Another thread's connection (SDL wakes the game's loop over one of its own): the game's thread meets
    // the loss on its own connection as soon as it next waits for an event, and saves there, where nothing of
    // the game is half changed. This thread waits for that, touching nothing.
    if (!pthread_equal(pthread_self(), GameThread)) {
        for (;;) ::pause();
    }
    SaveAndEnd(XDisplayString(display));
}

// A request the server refused. A desktop that ends, as at a logout, may tear down the game's window before
// its X server goes (GNOME through Xwayland does): the next request about that window fails, and Xlib's own
// answer ended the process there, unsaved, before the loss of the server could save. The request has no
// effect and the game goes on; when the server then goes, the loss saves and ends.
int XRequestRefused(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }
#endif

#if defined(SDL_VIDEO_DRIVER_WAYLAND)
// Read by SDL's log on whatever thread logs.
std::atomic<wl_display*> Compositor{nullptr};
// Where SDL's log went before the filter, set once, as the filter is put in.
SDL_LogOutputFunction SdlLog = nullptr;
void* SdlLogData = nullptr;
bool Filtering = false;

// libwayland keeps the first error of a connection for good; a compositor gone is one (EPIPE, ECONNRESET).
bool CompositorLost() {
    wl_display* const compositor = Compositor;
    return compositor != nullptr && wl_display_get_error(compositor) != 0;
}

// The compositor's name as a client finds its socket.
const char* CompositorName() {
    const char* name = SDL_getenv("WAYLAND_DISPLAY");
    return name != nullptr && *name != '\0' ? name : "wayland-0";
}

// SDL over SDL3 logs the loss as an error of its own before its quit; the game's line says it, once.
void QuietOnLoss(void* data, int category, SDL_LogPriority priority, const char* message) {
    (void)data;
    if (CompositorLost()) return;
    if (SdlLog != nullptr) SdlLog(SdlLogData, category, priority, message);
}
#endif

}  // namespace

void SaveOnDisplayLoss(void (*save)()) {
    LastSave = save;
    if (Watching) return;
    GameThread = pthread_self();
#if defined(SDL_VIDEO_DRIVER_X11)
    XSetIOErrorHandler(XDisplayLost);
    XSetErrorHandler(XRequestRefused);
#endif
    Watching = true;
}

void WatchDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    // SDL closes the connection when it ends: a window gone is watched no more.
    Compositor = nullptr;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_WAYLAND || info.info.wl.display == nullptr)
        return;
    if (!Filtering) {
        Filtering = true;
        SDL_LogGetOutputFunction(&SdlLog, &SdlLogData);
        SDL_LogSetOutputFunction(QuietOnLoss, nullptr);
    }
    Compositor = info.info.wl.display;
#else
    (void)window;
#endif
}

void EndIfDisplayLost() {
#if defined(SDL_VIDEO_DRIVER_WAYLAND)
    // Only the game's thread reads the events, and it is where the save belongs.
    if (CompositorLost()) SaveAndEnd(CompositorName());
#endif
}

}  // namespace zorvane
