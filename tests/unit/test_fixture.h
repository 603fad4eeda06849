// A whole game on headless backends: offscreen surface, manual clock, scripted input, recorded sounds,
// scripted music and random draws, driven through the same event loop as the real program.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/form_main.h"
#include "platform/application.h"
#include "platform/font.h"
#include "platform/headless/backends.h"
#include "platform/random.h"
#include "screens/dispatch.h"
#include "screens/screen_state.h"

namespace zorvane::test {

// The game's one face at a size, weight and colour, as the screens set it on the canvas.
inline TFont TahomaFont(int size, TFontStyle style, TColor colour) {
    TFont f;
    f.Name = "Tahoma";
    f.Size = size;
    f.Style = style;
    f.Color = colour;
    return f;
}

// The smallest MIDI file a player takes: one track holding only its end.
inline std::string TinyMidi() { return std::string("MThd\0\0\0\6\0\0\0\1\0\140MTrk\0\0\0\4\0\377\57\0", 26); }

// A private working folder and settings folder for one test, removed afterwards.
class TTempHome {
  public:
    TTempHome();
    ~TTempHome();
    const std::filesystem::path& Dir() const { return Dir_; }
    std::filesystem::path SettingsFile() const { return Dir_ / "config" / "zorvane" / "settings.reg"; }
    // What XDG_CONFIG_HOME names during the test: not the store, which the platform names.
    std::filesystem::path EnvConfig() const { return Dir_ / "env-config"; }

  private:
    std::filesystem::path Dir_, OldCwd_;
    std::string OldXdg_;
    bool HadXdg_ = false;
    std::vector<std::pair<std::string, std::string>> OldData_;  // the data folders' variables that were set
};

class TGameFixture : public ::testing::Test, protected THeadlessRig {
  protected:
    TTempHome Home;
    TScriptedRandom Random;
    TApplication App{Events, Clock};
    std::unique_ptr<TFormMain> Form;
    bool WithSound = true;
    bool WithMusic = true;          // false: no sound device to play music on
    ICalendar* Calendar = nullptr;  // the system's when not set

    void SetUp() override { ResetModuleState(); }
    void TearDown() override { Form.reset(); }

    // Where the faces the player adds are kept: under the test's data folder, as the game keeps them.
    std::filesystem::path OwnFacesFile() const {
        return Home.Dir() / "data-home" / "zorvane" / "own-faces.dxg";
    }
    // The headless backends of this test, the settings store in its own folder.
    TPlatform Backends() {
        TPlatform p = Platform(Random);
        p.SettingsFile = Home.SettingsFile().string();
        p.OwnFacesFile = OwnFacesFile().string();
        return p;
    }
    // Creates the main window (FormCreate runs); show also prepares the surfaces (the dedication).
    void Start(bool show = true);
    // Starts and goes straight to screen n, as a transition does, without a sound.
    void StartAt(int screen);
    // Runs the event loop until the clock reaches the given time (timers fire on the way).
    void RunUntil(std::uint64_t ms);
    void RunFor(std::uint64_t ms) { RunUntil(Clock.Now + ms); }
    // Queues one event now and handles it (and anything due).
    void Send(const TEvent& e);
    void Move(int x, int y);
    void Press(int x, int y, int button = 1);
    void Type(int key);
    // The sounds started since the last call, by name.
    std::vector<std::string> Sounds() { return Sound.Take(); }
    TColor Pixel(int x, int y) const { return Form->DXDraw.Surface.ColorAt(x, y); }
    long Presents() const { return Display.Presents; }
};

// The fixture for a table of cases whose steps are free functions given the fixture: what a step drives the
// game with, open to it.
class TGameFixtureForCases : public TGameFixture {
  public:
    using TGameFixture::Display;
    using TGameFixture::Form;
    using TGameFixture::Home;
    using TGameFixture::Move;
    using TGameFixture::Press;
    using TGameFixture::Random;
    using TGameFixture::RunFor;
    using TGameFixture::Start;
    using TGameFixture::StartAt;
    using TGameFixture::Type;
};

}  // namespace zorvane::test
