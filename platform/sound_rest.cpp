// The books of the sound device's rest: when the last sound ends, and whether music holds the device.
#include "platform/sound_rest.h"

#include <algorithm>

namespace zorvane {

void TSoundRest::SoundStarted(std::uint64_t now, std::uint64_t lengthMs) {
    QuietFrom_ = std::max(QuietFrom_, now + lengthMs);
}

void TSoundRest::SetMusicHeld(bool held, std::uint64_t now) {
    // Music let go counts as a sound that just ended: the quiet moment starts now.
    if (MusicHeld_ && !held) QuietFrom_ = std::max(QuietFrom_, now);
    MusicHeld_ = held;
}

int TSoundRest::MsUntilRest(std::uint64_t now) const {
    if (Resting_ || MusicHeld_) return -1;
    const std::uint64_t due = QuietFrom_ + QuietMs;
    return now >= due ? 0 : static_cast<int>(due - now);
}

void TSoundRest::StillSounding(std::uint64_t now) { QuietFrom_ = std::max(QuietFrom_, now); }

void TSoundRest::Woke(std::uint64_t now) {
    Resting_ = false;
    QuietFrom_ = std::max(QuietFrom_, now);
}

}  // namespace zorvane
