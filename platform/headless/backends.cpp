// The headless backends used by tests and replays.
#include "platform/headless/backends.h"

#include <utility>

namespace zorvane {

// Display, input, sound and music here need no real device: calls are counted or logged in public
// fields, and outcomes follow what the caller put there beforehand. Scripted input ties the set to
// time, since waiting moves the shared manual clock forward instead of sleeping, and an event
// comes out once the clock has reached its stamp.
void TOffscreenDisplay::Present(const TSurface& surface) {
    ++Presents;
    if (KeepFrames) Frames.push_back(surface);
    if (OnPresent) OnPresent(surface);
}

void TScriptedEvents::Track(const TEvent& e) {
    if (e.Kind == TEventKind::MouseMove || e.Kind == TEventKind::MouseDown) {
        CursorX = e.X;
        CursorY = e.Y;
    }
}

bool TScriptedEvents::Poll(TEvent& e) {
    // Just the front entry is looked at, so events must be added in time order: a late one in
    // front holds back those behind it.
    if (Script.empty() || Script.front().At > Clock_->Now) return false;
    e = Script.front().Event;
    Script.pop_front();
    Track(e);
    return true;
}

bool TScriptedEvents::Wait(TEvent& e, int timeoutMs) {
    if (Poll(e)) return true;
    const std::uint64_t until =
        timeoutMs < 0 ? UINT64_MAX : Clock_->Now + static_cast<std::uint64_t>(timeoutMs);
    // At 100 with a timeout of 50, an event stamped 130 moves the clock to 130 and is returned;
    // one stamped 151 stays queued and the clock stops at 150.
    if (!Script.empty() && Script.front().At <= until) {
        Clock_->Now = Script.front().At;
        return Poll(e);
    }
    if (Script.empty() && timeoutMs < 0) {
        if (Clock_->Now < EndAt) Clock_->Now = EndAt;
        return false;
    }
    // With the script empty, a wait goes no further than EndAt: from 100 with a timeout of 50 and
    // EndAt 120 it stops at 120. The inner max keeps the clock from going back when EndAt has
    // passed.
    Clock_->Now = Script.empty() ? std::min(until, std::max(EndAt, Clock_->Now)) : until;
    return false;
}

void TScriptedEvents::CursorPos(int& x, int& y) {
    x = CursorX;
    y = CursorY;
}

bool TScriptedEvents::Exhausted() { return Script.empty() && Clock_->Now >= EndAt; }

int TRecordingSound::Load(const std::uint8_t*, std::size_t, const std::string& name) {
    Loaded.push_back(name);
    ++Live;
    // The handle is the name's index in Loaded, which Free does not shrink, so handles are not
    // reused.
    return static_cast<int>(Loaded.size()) - 1;
}

void TRecordingSound::Play(int handle) {
    Played.push_back({handle >= 0 && handle < int(Loaded.size()) ? Loaded[handle] : "?", handle});
}

void TRecordingSound::Free(int) { --Live; }

std::vector<std::string> TRecordingSound::Take() {
    std::vector<std::string> names;
    names.reserve(Played.size());
    for (const TPlayed& p : Played) names.push_back(p.Name);
    Played.clear();
    return names;
}

bool TScriptedMusic::Accepts(const std::vector<std::uint8_t>&, std::string& why) {
    if (!Opens) why = "cannot be played: refused by the test";
    return Opens;
}

bool TScriptedMusic::Open(std::vector<std::uint8_t> midi, std::string& why) {
    Calls.push_back("open");
    if (Opens)
        Opened = std::move(midi);
    else
        why = "cannot be played: refused by the test";
    return Opens;
}

}  // namespace zorvane
