// A lost X connection (the server ended, as at a logout) ends the game as a close from the system does: the
// settings are saved first. Xlib's own answer ends the process at once, and every unsaved change with it.
// The game's own headers come first: Xlib's macros (KeyPress, None) would spoil their names.
#include "platform/sdl/start.h"

#include <SDL.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#endif

namespace zorvane {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

void (*LastSave)() = nullptr;
pthread_t GameThread;
bool Watching = false;
bool Ending = false;

// Xlib calls this on the thread whose connection broke, and ends the process if it returns.
int DisplayLost(Display* display) {
    // Another thread's connection (SDL wakes the game's loop over one of its own): the game's thread meets
    // the loss on its own connection as soon as it next waits for an event, and saves there, where nothing of
    // the game is half changed. This thread waits for that, touching nothing.
    if (!pthread_equal(pthread_self(), GameThread)) {
        for (;;) ::pause();
    }
    // The save calls nothing of X, so a loss met during it cannot come from it; this is a loss met again
    // on the way out.
    if (Ending) std::_Exit(1);
    Ending = true;
    // A logout may have taken the reader of stderr too: a broken pipe must not end the process before the
    // save.
    std::signal(SIGPIPE, SIG_IGN);
    std::fprintf(stderr, "zorvane: display %s: the connection to it is lost; the game %s\n",
                 XDisplayString(display), LastSave != nullptr ? "saves and ends" : "ends");
    // Called on the game's own thread, between two of its events or inside a drawing call: the settings and
    // the table are whole, as at any close.
    if (LastSave != nullptr) LastSave();
    std::fflush(nullptr);
    // Nothing more of SDL or X: their clean-up would meet the dead connection again.
    std::_Exit(1);
}

}  // namespace

void SaveOnDisplayLoss(void (*save)()) {
    LastSave = save;
    if (Watching) return;
    GameThread = pthread_self();
    XSetIOErrorHandler(DisplayLost);
    Watching = true;
}
#else
// Without X there is no connection of this kind to lose.
void SaveOnDisplayLoss(void (*)()) {}
#endif

}  // namespace zorvane
