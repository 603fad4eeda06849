// SIGHUP and SIGQUIT close the game as SIGINT and SIGTERM do: a quit event for the game's own loop.
#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>
#include <thread>

#include "platform/sdl/start.h"

namespace zorvane {

namespace {

// SDL turns SIGINT and SIGTERM into a quit itself; these are the other two that end a game from outside: the
// terminal closed, the quit key of the terminal.
constexpr int kSignals[] = {SIGHUP, SIGQUIT};
struct sigaction OldActions[std::size(kSignals)];
int Wake[2] = {-1, -1};
bool Installed = false;
bool WatcherStarted = false;

// All a handler may do: one byte into the pipe, which the watcher turns into the quit event.
void Note(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(Wake[1], &byte, 1);
    errno = saved;
}

// On a thread of its own, because SDL's queue is not to be touched from a signal handler; pushing an event
// from here also wakes the loop where it waits for the next one.
void Watch() {
    char byte = 0;
    for (;;) {
        const ssize_t n = ::read(Wake[0], &byte, 1);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }
}

}  // namespace

void CloseOnStopSignals() {
    if (Installed) return;
    // Without the pipe the signals keep their default action: they end the game as they always did.
    if (Wake[0] < 0 && ::pipe2(Wake, O_CLOEXEC) != 0) return;
    ::fcntl(Wake[1], F_SETFL, O_NONBLOCK);  // a full pipe already holds a quit; the handler never waits
    if (!WatcherStarted) {
        std::thread(Watch).detach();  // blocked in its read until the process ends
        WatcherStarted = true;
    }
    struct sigaction note = {};
    note.sa_handler = Note;
    sigemptyset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) {
        sigaction(kSignals[i], nullptr, &OldActions[i]);
        // Ignored when the game was started (nohup): it stays ignored.
        if (OldActions[i].sa_handler != SIG_IGN) sigaction(kSignals[i], &note, nullptr);
    }
    Installed = true;
}

void RestoreStopSignals() {
    if (!Installed) return;
    for (std::size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &OldActions[i], nullptr);
    Installed = false;
}

}  // namespace zorvane
