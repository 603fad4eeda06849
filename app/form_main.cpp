// The main window: its components, start-up, and the routing of every event to the screen dispatchers.
#include "app/form_main.h"

#include "app/game_tick.h"
#include "app/play_state.h"
#include "app/settings.h"
#include "assets/catalogue.h"
#include "assets/own_faces.h"
#include "platform/random.h"
#include "platform/registry.h"
#include "screens/dispatch.h"
#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/intro.h"
#include "screens/name_entry.h"
#include "screens/own_faces.h"
#include "screens/screen_state.h"
#include "screens/settings_screens.h"
#include "screens/texts.h"

namespace zorvane {

TFormMain* FormMain = nullptr;

void ResetModuleState() {
    ResetScreenState();
    ResetSettingsState();
    ResetPlayState();
    ResetNameEntryState();
    ResetSettingsScreensState();
    ResetGameOverState();
    ResetOwnFacesState();
    ResetOwnFacesScreensState();
    ResetPlatformState();
    // After the platform has dropped its catalogue: every screen back to the originals.
    TranslateScreens();
}

TFormMain::TFormMain(TApplication& app, const TPlatform& platform)
    : Application(app),
      DXDraw(platform.Display),
      DXSound(platform.Sound),
      DXTimerPosv(app, 5000),
      DXTimerAbout(app, 4000),
      DXTimerGame(app, 1200),
      DXTimerThumbs(app, 0),
      MediaPlayer(platform.Music),
      Calendar(platform.Calendar),
      SettingsFile(platform.SettingsFile) {
    FormMain = this;
    Rng = platform.Random;
    Mouse.Source = platform.Events;
    DXTimerAbout.Tag = 1;
    DXDraw.ImageLists = {&DXList, &DXDigit, &DXWeapon, &DXFace, &DXHelp};
    DXDraw.OnRestoreSurface = [this] { DXDrawRestoreSurface(); };
    DXTimerPosv.OnTimer = [this] { DXTimerPosvTimer(); };
    DXTimerAbout.OnTimer = [this] { DXTimerAboutTimer(); };
    DXTimerGame.OnTimer = [this] { DXTimerGameTimer(); };
    DXTimerThumbs.OnTimer = [this] { DXTimerThumbsTimer(); };
    OwnFacesFile = platform.OwnFacesFile;
    MediaPlayer.OnNotify = [this] { MediaPlayerNotify(); };
    LoadCatalogue(*this);
    DXWave.SetDXSound(&DXSound);
    FormCreate();
}

TFormMain::~TFormMain() {
    DXWave.SetDXSound(nullptr);
    if (FormMain != this) return;
    FormMain = nullptr;
    // The backends the constructor handed to the platform's globals go with this run: nothing left may draw
    // from them or ask them for the cursor.
    Rng = nullptr;
    Mouse.Source = nullptr;
}

void TFormMain::FormCreate() {
    LoadSettings();
    Screen = ScreenNo::Startup;
    CatalogueStartup(*this);
    MediaPlayer.Notify = true;
}

void TFormMain::Show() { DXDraw.Initialize(); }

void TFormMain::DXDrawRestoreSurface() {
    // DIFFERENCE(restore-stops-timers): restored surfaces lead back to the intro, so a game or the credits
    // showing until now is over: its timer stops here. Left enabled behind the dedication's timer, it would
    // never be called again, and the next game or credits, enabling it anew, would change nothing and never
    // tick.
    DXTimerGame.SetEnabled(false);
    DXTimerAbout.SetEnabled(false);
    DrawDedication();
    DXTimerPosv.SetEnabled(true);
}

void TFormMain::DXTimerPosvTimer() {
    DXTimerPosv.SetEnabled(false);
    ShowScreen(ScreenNo::Intro);
    // The synthesiser, its soundfont and the tune take 50 to 70 ms to load: while the intro, shown now, waits
    // for its press, not in the main menu's first draw, whose music rule needs them, nor before the first
    // picture. With music off they wait for the toggle.
    if (MusicOn) MediaPlayer.Prepare();
}

void TFormMain::DXDrawMouseDown(int button, int x, int y) {
    if (button == 1) PressScreen(Screen, x, y);
}

void TFormMain::DXDrawMouseMove(int x, int y) { HoverScreen(Screen, x, y); }

void TFormMain::DXDrawMouseUp(int button, int x, int y) {
    if (button == 1) ReleaseScreen(Screen, x, y);
}

void TFormMain::DXDrawMouseWheel(int x, int y, int notches) { WheelScreen(Screen, x, y, notches); }

// DIFFERENCE(own-faces-drop): a picture dropped onto the window from a file manager becomes a face of the
// player's own, as one chosen in the game does.
void TFormMain::FormDropFile(const std::string& path) { AddDroppedPicture(path); }

void TFormMain::FormKeyPress(int key) { KeyScreen(key); }

void TFormMain::FormResize() {
    // DIFFERENCE(save-on-lost-foreground): losing the foreground minimises a full-screen window, which
    // used to end the program without saving and so lost the new results; saving first keeps them.
    if (Screen >= 0) {
        SaveSettings();
        Closed_ = true;
        Application.Terminate();
    }
}

void TFormMain::FormClose() { SaveSettings(); }

// The settings store: the file the program's start chose for this run, under the current user's root.
void TFormMain::LoadSettings() {
    TRegistry reg(SettingsFile);
    reg.RootKey = HKEY_CURRENT_USER;
    LoadSettingsFrom(reg);
}

void TFormMain::SaveSettings() {
    TRegistry reg(SettingsFile);
    reg.RootKey = HKEY_CURRENT_USER;
    SaveSettingsTo(reg);
}

void TFormMain::TakeStoredRows() {
    TRegistry reg(SettingsFile);
    reg.RootKey = HKEY_CURRENT_USER;
    TakeStoredRowsFrom(reg);
}

void TFormMain::Close() {
    if (Closed_) return;
    Closed_ = true;
    FormClose();
    Application.Terminate();
}

void TFormMain::MediaPlayerNotify() {
    if (MediaPlayer.Mode() == TMPModes::mpStopped) MediaPlayer.Play();
    MediaPlayer.Notify = true;
}

void TFormMain::DXTimerAboutTimer() { CreditsStep(); }

void TFormMain::DXTimerGameTimer() { GameTick(); }

void TFormMain::DXTimerThumbsTimer() { MakeNextThumbnail(); }

void TFormMain::HandleEvent(const TEvent& e) {
    switch (e.Kind) {
        case TEventKind::MouseDown:
            DXDrawMouseDown(e.Button, e.X, e.Y);
            break;
        case TEventKind::MouseMove:
            DXDrawMouseMove(e.X, e.Y);
            break;
        case TEventKind::KeyPress:
            FormKeyPress(e.Key);
            break;
        case TEventKind::Close:
            Close();
            break;
        case TEventKind::Resize:
            FormResize();
            break;
        case TEventKind::Repaint:
            DXDraw.Flip();
            break;
        case TEventKind::MusicFinished:
            MediaPlayer.Finished();
            break;
        case TEventKind::SurfaceLost:
            DXDraw.Initialize();
            break;
        case TEventKind::Mark:
            break;
        case TEventKind::MouseUp:
            DXDrawMouseUp(e.Button, e.X, e.Y);
            break;
        case TEventKind::Wheel:
            DXDrawMouseWheel(e.X, e.Y, e.Key);
            break;
        case TEventKind::Drop:
            FormDropFile(e.Path);
            break;
    }
}

}  // namespace zorvane
