// Starting the real backends over SDL for a run of the game and ending them, with no SDL type in sight: the
// program's start calls these and never SDL itself.
#pragma once
#include <cstddef>
#include <memory>

#include "platform/events.h"
#include "platform/platform.h"

namespace zorvane {

// Installs what the platform takes from the SDL libraries wherever text is drawn or the platform is reset:
// the SDL_ttf font engine and the sound module's reset. Every program that draws text calls it first, a
// headless replay too (its text is rendered the same way).
void UseSdlEngines();

// Names the program to the desktop and starts the video subsystem. False, with one line on stderr, when no
// display can be used.
bool StartSdlVideo();
// Ends what StartSdlVideo started, after everything below is closed.
void StopSdl();

// DIFFERENCE(save-on-hangup): SIGHUP (the terminal closed) and SIGQUIT arrive as the quit that SIGINT and
// SIGTERM already are, so the window closes and the settings are saved, instead of the process ending at
// once. StartSdlVideo installs this (a signal ignored at the start stays ignored); StopSdl takes it away.
void CloseOnStopSignals();
void RestoreStopSignals();

// DIFFERENCE(save-on-display-loss): when the connection to the display is lost (the X server or the Wayland
// compositor ended, as at a logout), save() runs on the game's thread (nullptr: nothing to save), then the
// process ends with 1 and one line on stderr. A request the X server refuses (the game's window torn down
// by a desktop that is ending) no longer ends the process unsaved: the game goes on to the loss. Call it on
// the game's thread once the window is open; only the last save given counts.
void SaveOnDisplayLoss(void (*save)());

// A picture the window shows as its icon: PNG bytes, and the name an error names them by.
struct TWindowIcon {
    const char* Name = "";
    const unsigned char* Png = nullptr;
    std::size_t Size = 0;
};

// The window, its input, the real clock and the sound of one run, over a started video subsystem.
class TSdlRun {
  public:
    TSdlRun();
    // Frees the music and the sounds and closes the sound device, then the window.
    ~TSdlRun();
    TSdlRun(const TSdlRun&) = delete;
    TSdlRun& operator=(const TSdlRun&) = delete;

    // Opens the window (desktop full screen, or 1024 x 768), gives it its icon and text input, then opens the
    // sound device (the game runs silent without one). False, with one line on stderr, when the window cannot
    // be opened. trace (may be nullptr) is told each stage as it is reached, for the start-up benchmark.
    bool Open(bool fullScreen, const TWindowIcon& icon, bool traceFirstPresent,
              void (*trace)(const char* stage));
    // Puts the display, the input, the sound and the music (none without a device) into the run's platform.
    void Fill(TPlatform& platform);
    IEventSource& Events();
    // Milliseconds since SDL started.
    IClock& Clock();

  private:
    struct TImpl;
    std::unique_ptr<TImpl> Impl_;
};

}  // namespace zorvane
