// The main window: it owns every component and turns window, mouse, key, timer and music events into calls
// of the screen dispatchers.
#pragma once
#include <memory>
#include <string>

#include "platform/application.h"
#include "platform/display.h"
#include "platform/image_list.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "platform/sound.h"
#include "platform/timer.h"

namespace zorvane {

class TFormMain : public IEventSink {
  public:
    // Creates the components on the given backends, then runs FormCreate.
    TFormMain(TApplication& app, const TPlatform& platform);
    ~TFormMain() override;

    TApplication& Application;
    TDXDraw DXDraw;
    TDXImageList DXList, DXDigit, DXWeapon, DXFace, DXHelp;
    TDXSound DXSound;
    TDXWaveList DXWave;
    TDXTimer DXTimerPosv, DXTimerAbout, DXTimerGame;
    // The picture chooser's: makes one thumbnail each time the queue is empty, while some are missing.
    TDXTimer DXTimerThumbs;
    TMediaPlayer MediaPlayer;
    ICalendar* Calendar;       // nullptr: the system's local date and time
    std::string SettingsFile;  // the settings store that LoadSettings reads and SaveSettings writes

    // Event handlers, in the order the window meets them.
    void FormCreate();
    void DXDrawRestoreSurface();
    void DXTimerPosvTimer();
    void DXDrawMouseDown(int button, int x, int y);
    void DXDrawMouseMove(int x, int y);
    void DXDrawMouseUp(int button, int x, int y);
    void DXDrawMouseWheel(int x, int y, int notches);
    void FormDropFile(const std::string& path);
    void FormKeyPress(int key);
    void FormResize();
    void FormClose();
    void MediaPlayerNotify();
    void DXTimerAboutTimer();
    void DXTimerGameTimer();
    void DXTimerThumbsTimer();

    void LoadSettings();
    void SaveSettings();
    // What other copies saved in the table since, read from the store without writing it.
    void TakeStoredRows();

    // Closes the window: FormClose runs, then the application ends.
    void Close();
    // The first showing of the window: the surfaces are prepared (DXDrawRestoreSurface fires).
    void Show();

    void HandleEvent(const TEvent& e) override;

  private:
    bool Closed_ = false;
};

// The one main window of the run.
extern TFormMain* FormMain;

// Puts every module-level variable of the game back to its program-start value (tests call it between
// runs; the program starts that way).
void ResetModuleState();

}  // namespace zorvane
