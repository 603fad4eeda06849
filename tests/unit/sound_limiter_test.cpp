// The limiter after the mixer, on made-up sums: a sum past full scale is held under the ceiling, and the
// gain comes back so that a sound after it is heard at its own level.
#include "platform/sound_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace zorvane {
namespace {

constexpr int Rate = 44100;

// A stereo sine of so many frames whose peak, once the limiter multiplies it by Headroom, would be peak.
std::vector<std::int16_t> Tone(int frames, double peak) {
    std::vector<std::int16_t> s;
    for (int f = 0; f < frames; ++f) {
        const auto v = static_cast<std::int16_t>(
            std::lround(peak / TSoundLimiter::Headroom * std::sin(f * 2 * 3.141592653589793 * 440 / Rate)));
        s.push_back(v), s.push_back(v);
    }
    return s;
}

struct TLimitCase {
    std::string Name;
    double Loud;       // the peak of the first tone, in steps of 32768 after the gain back
    int GapFrames;     // silence between it and the second tone
    double Quiet;      // the peak of the second tone
    int WantLoudPeak;  // the largest sample of the first tone's output
    double WantQuietPeak;
};

class SoundLimiter : public ::testing::TestWithParam<TLimitCase> {};

TEST_P(SoundLimiter, HoldsTheSumUnderTheCeilingAndLetsGoAfter) {
    const TLimitCase& c = GetParam();
    TSoundLimiter limiter(Rate);
    std::vector<std::int16_t> loud = Tone(Rate / 4, c.Loud);
    limiter.Process(loud.data(), loud.size() / 2, 2);
    int peak = 0;
    for (std::int16_t v : loud) peak = std::max(peak, std::abs(int(v)));
    EXPECT_EQ(peak, c.WantLoudPeak);
    std::vector<std::int16_t> gap(static_cast<std::size_t>(c.GapFrames) * 2, 0);
    limiter.Process(gap.data(), c.GapFrames, 2);
    std::vector<std::int16_t> quiet = Tone(Rate / 10, c.Quiet);
    limiter.Process(quiet.data(), quiet.size() / 2, 2);
    int quietPeak = 0;
    for (std::int16_t v : quiet) quietPeak = std::max(quietPeak, std::abs(int(v)));
    EXPECT_NEAR(quietPeak, c.WantQuietPeak, TSoundLimiter::Headroom);
}

const TLimitCase LimitCases[] = {
    // One sound as loud as the loudest of the game's own: passed as it is.
    {"LoneSoundUntouched", 29900, Rate, 20000, 29896, 20000},
    // Three sounds' worth at once: held at the ceiling, not clipped.
    {"ThreeAtOnceHeldAtTheCeiling", 3 * 29900, Rate, 20000, TSoundLimiter::Ceiling, 20000},
    // Right after the overlap the gain is still coming back; a quarter second later it is all there.
    {"GainBackWithinAQuarterSecond", 8 * 29900, Rate / 4, 20000, TSoundLimiter::Ceiling, 20000},
};

INSTANTIATE_TEST_SUITE_P(Cases, SoundLimiter, ::testing::ValuesIn(LimitCases),
                         [](const auto& p) { return p.param.Name; });

}  // namespace
}  // namespace zorvane
