// The limiter after the mixer: gain back by Headroom, turned down at once where that would pass the ceiling.
#include "platform/sound_limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zorvane {

TSoundLimiter::TSoundLimiter(int rate) : Release_(1 - std::exp(-1000.0 / (ReleaseMs * std::max(rate, 1)))) {}

void TSoundLimiter::Process(std::int16_t* samples, std::size_t frames, int channels) {
    if (channels <= 0) return;
    for (std::size_t f = 0; f < frames; ++f) {
        std::int16_t* frame = samples + f * static_cast<std::size_t>(channels);
        int peak = 0;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::abs(static_cast<int>(frame[c])));
        const int loud = peak * Headroom;
        // The gain this frame may have; taken at once when lower (no sample ever passes the ceiling), else
        // the gain eases back toward 1 so the sound does not pump from one sample to the next.
        const double allowed = loud > Ceiling ? static_cast<double>(Ceiling) / loud : 1.0;
        Gain_ = allowed < Gain_ ? allowed : Gain_ + (1 - Gain_) * Release_;
        if (Gain_ > allowed) Gain_ = allowed;
        if (Gain_ > 1 - 1e-6) Gain_ = 1;  // all the way back: a lone sound again comes out exact
        const double g = Gain_ * Headroom;
        for (int c = 0; c < channels; ++c) {
            const long v = std::lround(frame[c] * g);
            frame[c] = static_cast<std::int16_t>(
                std::clamp(v, -static_cast<long>(Ceiling), static_cast<long>(Ceiling)));
        }
    }
}

}  // namespace zorvane
