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

// The mix of any number of channels: a frame too loud on any one of them is turned down on all of them
// alike, from its first sample, so the channels keep their balance and none is flattened at the ceiling.
struct TChannelCase {
    std::string Name;
    int Channels;
    int Loud;  // the channel that carries the loud sound; the others a quiet one
    int Sign;  // the loud sound's sign
};

class SoundLimiterChannels : public ::testing::TestWithParam<TChannelCase> {};

TEST_P(SoundLimiterChannels, ALoudChannelTurnsDownEveryChannelAlikeFromItsFirstFrame) {
    const TChannelCase& c = GetParam();
    TSoundLimiter limiter(Rate);
    // Silence, then frames 2 and 4 full-scale sounds loud on one channel, then one a little less loud (its
    // gain may come back only as far as it allows, not by the whole release), 1000 (8000 after the gain
    // back) on the others.
    const int quiet = 1000, louds[] = {2 * 30000, 4 * 30000, 4 * 30000 - 40};
    std::vector<std::int16_t> s(static_cast<std::size_t>(c.Channels) * 4, 0);
    for (int f = 1; f < 4; ++f)
        for (int ch = 0; ch < c.Channels; ++ch)
            s[static_cast<std::size_t>(f * c.Channels + ch)] = static_cast<std::int16_t>(
                ch == c.Loud ? c.Sign * louds[f - 1] / TSoundLimiter::Headroom : quiet);
    const std::vector<std::int16_t> in = s;
    limiter.Process(s.data(), 4, c.Channels);
    for (int f = 1; f < 4; ++f) {
        // Turned down at once to exactly the ceiling (no further); every other channel by the same gain.
        const double gain = double(TSoundLimiter::Ceiling) / (std::abs(in[f * c.Channels + c.Loud]) * 8.0);
        for (int ch = 0; ch < c.Channels; ++ch) {
            const int out = s[static_cast<std::size_t>(f * c.Channels + ch)];
            const double want = in[static_cast<std::size_t>(f * c.Channels + ch)] * 8.0 * gain;
            EXPECT_NEAR(out, want, 1) << "frame " << f << ", channel " << ch;
            EXPECT_LE(std::abs(out), TSoundLimiter::Ceiling) << "frame " << f << ", channel " << ch;
        }
    }
}

const TChannelCase ChannelCases[] = {
    {"Mono", 1, 0, 1},        {"StereoLeft", 2, 0, 1},
    {"StereoRight", 2, 1, 1}, {"StereoRightNegative", 2, 1, -1},
    {"QuadLast", 4, 3, 1},    {"SurroundMiddleNegative", 6, 2, -1},
};

INSTANTIATE_TEST_SUITE_P(Cases, SoundLimiterChannels, ::testing::ValuesIn(ChannelCases),
                         [](const auto& p) { return p.param.Name; });

// The release: after the loud part the gain goes back toward 1 by e^(-t / 40 ms) of what is left, at any
// rate the device runs at, and reaches 1 itself so that a lone sound is exact again.
struct TReleaseCase {
    int Rate;
    double AfterMs;
};

class SoundLimiterRelease : public ::testing::TestWithParam<TReleaseCase> {};

TEST_P(SoundLimiterRelease, TheGainComesBackOverFortyMilliseconds) {
    const TReleaseCase& c = GetParam();
    TSoundLimiter limiter(c.Rate);
    // One frame four full-scale sounds loud: the gain falls to a quarter of the ceiling's share.
    std::int16_t loud[2] = {4 * 30000 / TSoundLimiter::Headroom, 0};
    limiter.Process(loud, 1, 2);
    const double low = double(TSoundLimiter::Ceiling) / (4 * 30000 / TSoundLimiter::Headroom * 8);
    EXPECT_NEAR(limiter.Gain(), low, 1e-9);
    const auto frames = static_cast<std::size_t>(std::lround(c.AfterMs * c.Rate / 1000));
    std::vector<std::int16_t> quiet(frames * 2, 100);
    limiter.Process(quiet.data(), frames, 2);
    const double want = 1 - (1 - low) * std::exp(-c.AfterMs / TSoundLimiter::ReleaseMs);
    if (want > 1 - 1e-5)
        EXPECT_EQ(limiter.Gain(), 1) << "all the way back after " << c.AfterMs << " ms at " << c.Rate;
    else
        EXPECT_NEAR(limiter.Gain(), want, 0.005) << c.AfterMs << " ms at " << c.Rate;
    // What the last quiet frame came out as: 100 by the gain, by Headroom.
    EXPECT_NEAR(quiet.back(), 100 * TSoundLimiter::Headroom * limiter.Gain(), 0.5);
    EXPECT_LE(limiter.Gain(), 1);
}

const TReleaseCase ReleaseCases[] = {
    {44100, 5},  {44100, 40}, {44100, 80}, {44100, 160}, {22050, 40},
    {48000, 20}, {48000, 40}, {96000, 40}, {8000, 120},  {44100, 1000},
};

INSTANTIATE_TEST_SUITE_P(Cases, SoundLimiterRelease, ::testing::ValuesIn(ReleaseCases), [](const auto& p) {
    return std::to_string(p.param.Rate) + "Hz" + std::to_string(static_cast<int>(p.param.AfterMs)) + "ms";
});

}  // namespace
}  // namespace zorvane
