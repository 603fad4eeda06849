// The real run's start and end over SDL: the video subsystem, the window, its input and the sound device.
#include "platform/sdl/start.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/font.h"
#include "platform/sdl/backends.h"
#include "platform/sdl/desktop_identity.h"
#include "platform/sdl/quiet_stderr.h"

namespace zorvane {

namespace {

// DIFFERENCE(no-display-message): without any display the game used to report that the display mode
// cannot be changed, as if a display were there without the mode; the player needs to hear which display
// was tried, so the line names $DISPLAY (and $WAYLAND_DISPLAY when set).
std::string NoDisplay() {
    const char* x = SDL_getenv("DISPLAY");
    std::string line = x == nullptr ? "zorvane: no display to open: DISPLAY is unset"
                       : *x == '\0'
                           ? "zorvane: no display to open: DISPLAY is empty"
                           : std::string("zorvane: display ") + x +
                                 ": cannot be opened (no X server answers there, or it refused the game)";
    if (const char* w = SDL_getenv("WAYLAND_DISPLAY"); w != nullptr && *w != '\0')
        line += std::string("; nor can the Wayland display ") + w;
    return line;
}

}  // namespace

void UseSdlEngines() {
    UseFontEngine(MakeTtfFontEngine);
    UseBackendReset(ResetSdlAudio);
}

bool StartSdlVideo() {
    SDL_SetHint(SDL_HINT_APP_NAME, "Zorvane");
    // The mouse from X's own events, not from XInput2's: the game wants nothing that only XInput2 has
    // (relative motion, touch, smooth scrolling), and SDL 3 under SDL 2's interface (Debian testing) reports
    // a click in a managed window from both, once from the pointer device while the manager holds the
    // press for its click-to-focus and again when the manager lets it through: every press twice, so that a
    // press on the intro zoomed into the menu and then started a game there. The environment's own setting
    // still wins.
    SDL_SetHint("SDL_VIDEO_X11_XINPUT2", "0");
    SetDesktopClass();
    int init = 0;
    {
        TQuietStderr quiet;  // the display libraries' own complaints while SDL tries each of them
        init = SDL_Init(SDL_INIT_VIDEO);
    }
    const char* named = SDL_getenv("SDL_VIDEODRIVER");
    if (init != 0) {
        if (named != nullptr) {
            std::fprintf(stderr, "zorvane: video driver %s: cannot be started (%s)\n", named, SDL_GetError());
        } else {
            std::fprintf(stderr, "%s\n", NoDisplay().c_str());
        }
        return false;
    }
    // With no display at all SDL falls back to its invisible offscreen driver: a game nobody could see or
    // close. Only a driver asked for by name is taken as it is.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (named == nullptr && driver != nullptr &&
        (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
        std::fprintf(stderr, "%s\n", NoDisplay().c_str());
        SDL_Quit();
        return false;
    }
    CloseOnStopSignals();
    return true;
}

void StopSdl() {
    RestoreStopSignals();
    SDL_Quit();
}

struct TSdlRun::TImpl {
    TSdlDisplay Display;
    TSdlEvents Events{Display};
    TSdlClock Clock;
    std::unique_ptr<TSdlSound> Sound;
    std::unique_ptr<TSdlMusic> Music;
    bool AudioTried = false;  // the device was asked for, so it is closed at the end
};

TSdlRun::TSdlRun() : Impl_(std::make_unique<TImpl>()) {}

TSdlRun::~TSdlRun() {
    Impl_->Music.reset();
    Impl_->Sound.reset();
    if (Impl_->AudioTried) CloseSdlAudio();
}

bool TSdlRun::Open(bool fullScreen, const TWindowIcon& icon, bool traceFirstPresent,
                   void (*trace)(const char* stage)) {
    const auto mark = [trace](const char* stage) {
        if (trace != nullptr) trace(stage);
    };
    TSdlDisplay& display = Impl_->Display;
    mark("video-ready");
    display.TraceFirstPresent = traceFirstPresent;
    bool opened = false;
    {
        // Where SDL draws the window through EGL (SDL3 on Wayland, say) and there is no GPU, Mesa tries
        // its drivers in turn and writes a warning for each that fails before software drawing takes it.
        // Opening the window says nothing of its own: whatever fails comes back in Error, told below.
        TQuietStderr quiet;
        opened = display.Open(fullScreen);
    }
    if (!opened) {
        std::fprintf(stderr, "Display mode cannot be changed (1024x768 16bit): %s\n", display.Error.c_str());
        return false;
    }
    SetWindowIcon(display.Window(), icon.Name, icon.Png, icon.Size);
    mark("window-open");
    SDL_StartTextInput();
    Impl_->AudioTried = true;
    const bool audio = OpenSdlAudio();
    mark("audio-open");
    if (audio) {
        Impl_->Sound = std::make_unique<TSdlSound>();
        Impl_->Music = std::make_unique<TSdlMusic>();
        Impl_->Events.Music = Impl_->Music.get();
    }
    return true;
}

void TSdlRun::Fill(TPlatform& platform) {
    platform.Display = &Impl_->Display;
    platform.Events = &Impl_->Events;
    platform.Sound = Impl_->Sound.get();
    platform.Music = Impl_->Music.get();
}

IEventSource& TSdlRun::Events() { return Impl_->Events; }

IClock& TSdlRun::Clock() { return Impl_->Clock; }

}  // namespace zorvane
