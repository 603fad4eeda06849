// Headroom for overlapping sounds: the mixer adds every channel at a fraction of full volume, and this
// brings the sum back up, turning it down only where it would go past full scale.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zorvane {

// The game's sounds are each recorded close to full scale, so two of them at once, added at full volume,
// clipped: a quick run of throws was 4 % flat-topped samples. The mixer now adds each channel (and the
// music) at 1/Headroom, which no overlap of up to Headroom full-scale sounds can clip, and the limiter
// multiplies the sum by Headroom again. A lone sound comes out as it was, give or take the few steps of
// 32768 that the mixer's division drops; a louder sum is turned down at once to the ceiling and let back
// up over the release time, so it never clips.
class TSoundLimiter {
  public:
    static constexpr int Headroom = 8;
    // 0.95 of full scale: above the loudest single sound (0.91), so one sound alone is never touched.
    static constexpr int Ceiling = 31130;
    static constexpr double ReleaseMs = 40;

    explicit TSoundLimiter(int rate = 44100);
    // Interleaved signed 16-bit frames, the mixer's sum at 1/Headroom, changed in place.
    void Process(std::int16_t* samples, std::size_t frames, int channels);
    // The gain now applied on top of Headroom: 1 when nothing needs turning down.
    double Gain() const { return Gain_; }

  private:
    double Gain_ = 1;
    double Release_;  // the share of the way back to 1 the gain goes in one frame
};

}  // namespace zorvane
