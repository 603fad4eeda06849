// A replay's own settings store, in a folder removed when the replay ends, and the signals that end it early.
#pragma once
#include <string>

#include "platform/events.h"

namespace zorvane {

// DIFFERENCE(replay-own-store): a replay never reads or changes the player's own settings.
// A fresh folder in $TMPDIR (/tmp when unset or not absolute) holding settingsText as zorvane/settings.reg
// (no file for an empty text: a first run), so the player's own settings are neither read nor changed. The
// folder goes, with whatever the replay saved in it, when this goes: at the replay's end, on an error (an
// exception unwinds through it) and after a stop signal (TStopSignals lets the replay end first). A replay
// killed outright (SIGKILL) or one that crashes cannot remove it: that folder stays in $TMPDIR, named
// zorvane-replay-XXXXXX, and the next replay makes a new one.
class TScratchStore {
  public:
    explicit TScratchStore(const std::string& settingsText);
    ~TScratchStore();
    TScratchStore(const TScratchStore&) = delete;
    TScratchStore& operator=(const TScratchStore&) = delete;

    // "" once the folder is made; else why not, and nothing is left behind.
    const std::string& Error() const { return Error_; }
    // The store's file in the folder, for the platform's SettingsFile.
    const std::string& SettingsFile() const { return File_; }

  private:
    std::string Dir_, File_, Error_;
};

// While it lives, SIGINT, SIGTERM, SIGHUP and SIGQUIT only note that they came (each one the program was not
// started ignoring: nohup's SIGHUP and a background job's SIGINT stay ignored). A call blocked meanwhile (a
// --dump picture written into a FIFO nobody reads) gives up, the replay's events run dry (TStoppableEvents),
// and the replay ends as after its last event, so its folder is removed as at any end. Going, it puts the
// old dispositions back.
class TStopSignals {
  public:
    TStopSignals();
    ~TStopSignals();
    TStopSignals(const TStopSignals&) = delete;
    TStopSignals& operator=(const TStopSignals&) = delete;

    // The signal that came, or 0.
    static int Caught();
    // Ends the process by that signal, with its default action, so whoever sent it sees the replay end by it.
    [[noreturn]] static void EndByCaught();
};

// The replay's events, until a stop signal came: from then on there are none, and none will come.
class TStoppableEvents : public IEventSource {
  public:
    explicit TStoppableEvents(IEventSource& inner) : Inner_(&inner) {}
    bool Poll(TEvent& e) override { return TStopSignals::Caught() == 0 && Inner_->Poll(e); }
    bool Wait(TEvent& e, int timeoutMs) override {
        return TStopSignals::Caught() == 0 && Inner_->Wait(e, timeoutMs);
    }
    void CursorPos(int& x, int& y) override { Inner_->CursorPos(x, y); }
    bool Exhausted() override { return TStopSignals::Caught() != 0 || Inner_->Exhausted(); }

  private:
    IEventSource* Inner_;
};

}  // namespace zorvane
