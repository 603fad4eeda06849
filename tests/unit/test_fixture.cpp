// The headless game fixture.
#include "tests/unit/test_fixture.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/sdl/start.h"

namespace zorvane::test {

namespace {

// The checks and benchmarks draw text and reset the platform as the game does, with the real engines; put
// in place before main, as the game's own start does first thing.
const bool EnginesInstalled = (UseSdlEngines(), true);

// No sound device and no display of the machine's: the window tests draw into SDL's dummy driver, whose
// surface the checks read, and a real driver (a desktop's X server, a headless offscreen GL) would bring its
// own libraries and windows. The caller's choice stands where one is made.
const bool DummyDrivers =
    (setenv("SDL_VIDEODRIVER", "dummy", 0), setenv("SDL_AUDIODRIVER", "dummy", 0), true);

}  // namespace

TTempHome::TTempHome() {
    char pattern[] = "/tmp/zorvane-test-XXXXXX";
    Dir_ = mkdtemp(pattern);
    std::filesystem::create_directories(Dir_ / "config");
    if (const char* x = std::getenv("XDG_CONFIG_HOME")) {
        HadXdg_ = true;
        OldXdg_ = x;
    }
    // The game is handed its store (SettingsFile()); the environment's folder is one it must never touch.
    setenv("XDG_CONFIG_HOME", EnvConfig().c_str(), 1);
    // Data folders of our own too, so that an installed game's tune or a player's faces never join in.
    for (const char* name : {"XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
        if (const char* v = std::getenv(name)) OldData_.emplace_back(name, v);
    }
    setenv("XDG_DATA_HOME", (Dir_ / "data-home").c_str(), 1);
    setenv("XDG_DATA_DIRS", (Dir_ / "data-dirs").c_str(), 1);
    OldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(Dir_);
}

TTempHome::~TTempHome() {
    std::error_code ec;
    std::filesystem::current_path(OldCwd_, ec);
    if (HadXdg_) {
        setenv("XDG_CONFIG_HOME", OldXdg_.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    for (const auto& [name, value] : OldData_) setenv(name.c_str(), value.c_str(), 1);
    std::filesystem::remove_all(Dir_, ec);
}

void TGameFixture::Start(bool show) {
    TPlatform p = Backends();
    if (!WithSound) p.Sound = nullptr;
    if (!WithMusic) p.Music = nullptr;
    p.Calendar = Calendar;
    Form = std::make_unique<TFormMain>(App, p);
    if (show) Form->Show();
}

void TGameFixture::StartAt(int screen) {
    Start();
    Form->DXTimerPosv.SetEnabled(false);
    Screen = screen;
    DrawScreen(screen);
}

void TGameFixture::RunUntil(std::uint64_t ms) {
    Events.EndAt = ms;
    App.Run(*Form);
    if (Clock.Now < ms && !App.Terminated()) Clock.Now = ms;
}

void TGameFixture::Send(const TEvent& e) {
    Events.Add(Clock.Now, e);
    RunUntil(Clock.Now);
}

void TGameFixture::Move(int x, int y) {
    TEvent e;
    e.Kind = TEventKind::MouseMove;
    e.X = x;
    e.Y = y;
    Send(e);
}

void TGameFixture::Press(int x, int y, int button) {
    TEvent e;
    e.Kind = TEventKind::MouseDown;
    e.X = x;
    e.Y = y;
    e.Button = button;
    Send(e);
}

void TGameFixture::Type(int key) {
    TEvent e;
    e.Kind = TEventKind::KeyPress;
    e.Key = key;
    Send(e);
}

}  // namespace zorvane::test
