// Headless backends: an offscreen display, a manual clock, scripted input, a sound recorder and a scripted
// music player. Tests and replays run the real game code on them.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/calendar.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/music.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/sound.h"

namespace zorvane {

class TManualClock : public IClock {
  public:
    std::uint64_t Now = 0;
    std::uint64_t NowMs() override { return Now; }
    void Advance(std::uint64_t ms) { Now += ms; }
};

// A calendar that runs on a manual clock from a fixed start (a date in the table's days).
class TManualCalendar : public ICalendar {
  public:
    TManualCalendar(TManualClock& clock, double start) : Clock_(&clock), Start_(start) {}
    double Now() override { return LaterDate(Start_, static_cast<double>(Clock_->Now) / 86400000.0); }

  private:
    TManualClock* Clock_;
    double Start_;
};

// Counts presents and can keep a copy of each, or hand it to a callback (the replay's PNG dump).
class TOffscreenDisplay : public IDisplayBackend {
  public:
    long Presents = 0;
    bool KeepFrames = false;
    std::vector<TSurface> Frames;
    std::function<void(const TSurface&)> OnPresent;
    void Present(const TSurface& surface) override;
};

// Input from a timed script on a manual clock: Wait moves the clock on to the next event or the timeout.
class TScriptedEvents : public IEventSource {
  public:
    explicit TScriptedEvents(TManualClock& clock) : Clock_(&clock) {}

    std::deque<TTimedEvent> Script;
    // After the last event the source is exhausted once the clock reaches EndAt (0: at once).
    std::uint64_t EndAt = 0;
    int CursorX = 0, CursorY = 0;

    void Add(std::uint64_t at, const TEvent& e) { Script.push_back({at, e}); }

    bool Poll(TEvent& e) override;
    bool Wait(TEvent& e, int timeoutMs) override;
    void CursorPos(int& x, int& y) override;
    bool Exhausted() override;

  private:
    TManualClock* Clock_;
    void Track(const TEvent& e);
};

// Records every sound started: (name, handle) in order.
class TRecordingSound : public ISoundBackend {
  public:
    struct TPlayed {
        std::string Name;
        int Handle;
    };
    std::vector<std::string> Loaded;  // names by handle
    std::vector<TPlayed> Played;
    int Live = 0;  // prepared and not yet freed

    int Load(const std::uint8_t* wav, std::size_t size, const std::string& name) override;
    void Play(int handle) override;
    void Free(int handle) override;
    // The names played since the last call, then forgets them.
    std::vector<std::string> Take();
};

// A music player that plays for ever until told it finished.
class TScriptedMusic : public IMusicBackend {
  public:
    bool Opens = true;                 // whether Open succeeds
    std::vector<std::uint8_t> Opened;  // the bytes of the last file opened
    std::vector<std::string> Calls;    // "open", "play", "pause", "resume", "halt"
    std::string Refusal;  // what PlayError says once, as the synthesiser would of a tune it refused
    bool Accepts(const std::vector<std::uint8_t>& midi, std::string& why) override;
    bool Open(std::vector<std::uint8_t> midi, std::string& why) override;
    void Play() override { Calls.push_back("play"); }
    void Pause() override { Calls.push_back("pause"); }
    void Resume() override { Calls.push_back("resume"); }
    void Halt() override { Calls.push_back("halt"); }
    std::string PlayError() override { return std::exchange(Refusal, {}); }
};

// The whole headless set but the random source, which the caller picks (seeded for a replay, scripted for
// a test): one place that wires them into a platform.
struct THeadlessRig {
    TManualClock Clock;
    TScriptedEvents Events{Clock};
    TOffscreenDisplay Display;
    TRecordingSound Sound;
    TScriptedMusic Music;

    TPlatform Platform(TRandomSource& random) {
        TPlatform p;
        p.Display = &Display;
        p.Events = &Events;
        p.Clock = &Clock;
        p.Sound = &Sound;
        p.Music = &Music;
        p.Random = &random;
        return p;
    }
};

}  // namespace zorvane
