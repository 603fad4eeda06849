// The sound device's rest: when a quiet moment has passed, as a manual clock says, and what holds it off.
#include "platform/sound_rest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/backends.h"

namespace zorvane {
namespace {

// Replays a table of timed calls on a fresh TSoundRest and checks how many milliseconds it then
// gives until the rest. The manual clock is set to each step's time before the call, so no real
// time passes. The wanted waits are built from Q, so they follow a change of QuietMs.
constexpr std::uint64_t Q = TSoundRest::QuietMs;

// At is a time on the manual clock, not a delay after the step before. Length is read for Sound
// alone.
struct TStep {
    enum TKind { Sound, MusicOn, MusicOff, Still, Rest, Wake } Kind;
    std::uint64_t At;
    std::uint64_t Length = 0;  // of a sound
};

// Want is 0 once the rest is due and -1 while none is to come, as when music is held or the rest
// has been taken.
struct TRestCase {
    std::string Name;
    std::vector<TStep> Steps;
    std::uint64_t AskAt;
    int Want;  // MsUntilRest at AskAt
};

class SoundRest : public ::testing::TestWithParam<TRestCase> {};

TEST_P(SoundRest, MsUntilRest) {
    TManualClock clock;
    TSoundRest rest;
    for (const TStep& s : GetParam().Steps) {
        clock.Now = s.At;
        switch (s.Kind) {
            case TStep::Sound:
                rest.SoundStarted(clock.NowMs(), s.Length);
                break;
            case TStep::MusicOn:
                rest.SetMusicHeld(true, clock.NowMs());
                break;
            case TStep::MusicOff:
                rest.SetMusicHeld(false, clock.NowMs());
                break;
            case TStep::Still:
                rest.StillSounding(clock.NowMs());
                break;
            case TStep::Rest:
                rest.Rested();
                break;
            case TStep::Wake:
                rest.Woke(clock.NowMs());
                break;
        }
    }
    // With no steps the count runs from time 0, so asked at 100 it has Q - 100 left.
    clock.Now = GetParam().AskAt;
    EXPECT_EQ(rest.MsUntilRest(clock.NowMs()), GetParam().Want);
}

// In the two-sound case the first ends at 1000 + 3000 = 4000 and the second at 1550. Asked at 4000
// a whole Q must be left, so the latest end counts, not the latest start.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundRest,
    ::testing::Values(
        TRestCase{"QuietFromTheStart", {}, Q, 0},
        TRestCase{"BeforeTheQuietMomentFromTheStart", {}, 100, int(Q) - 100},
        TRestCase{"CountsFromTheEndOfTheSound", {{TStep::Sound, 1000, 300}}, 1000, int(Q) + 300},
        TRestCase{"DueOnceTheSoundEndedAndTheMomentPassed", {{TStep::Sound, 1000, 300}}, 1300 + Q, 0},
        TRestCase{"AShortSoundDoesNotShortenALongOne",
                  {{TStep::Sound, 1000, 3000}, {TStep::Sound, 1500, 50}},
                  4000,
                  int(Q)},
        TRestCase{"PlayingMusicHoldsIt", {{TStep::MusicOn, 10}}, 100 * Q, -1},
        TRestCase{"MusicLetGoStartsTheMoment", {{TStep::MusicOn, 10}, {TStep::MusicOff, 5000}}, 5000, int(Q)},
        TRestCase{"ASoundStillSoundingPutsItOff", {{TStep::Still, 7000}}, 7000, int(Q)},
        TRestCase{"NotAgainWhileResting", {{TStep::Rest, Q}}, 10 * Q, -1},
        TRestCase{"WokenItCountsAfresh", {{TStep::Rest, Q}, {TStep::Wake, 9000}}, 9000, int(Q)}),
    [](const ::testing::TestParamInfo<TRestCase>& i) { return i.param.Name; });

}  // namespace
}  // namespace zorvane
