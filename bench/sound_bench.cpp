// How long a sound takes from the play to the first mixed buffer that holds it, with the device awake and
// after it went to rest (the rest must add no more than one refresh, 16 ms). On SDL's disk driver unless
// SDL_AUDIODRIVER says otherwise: a real audio thread, writing into /dev/null.
#include <SDL.h>
#include <SDL_mixer.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "assets/catalogue.h"
#include "platform/sdl/backends.h"
#include "platform/sound.h"

namespace zorvane {
namespace {

using TBenchClock = std::chrono::steady_clock;
std::atomic<bool> Heard{false};
std::atomic<TBenchClock::rep> HeardAt{0};

// On the audio thread: the first buffer with anything but silence in it.
void Listen(const std::uint8_t* stream, int len) {
    if (Heard.load()) return;
    for (int i = 0; i < len; ++i)
        if (stream[i] != 0) {
            HeardAt.store(TBenchClock::now().time_since_epoch().count());
            Heard.store(true);
            return;
        }
}

// The device open on the disk driver (unless SDL_AUDIODRIVER says otherwise) and the catalogue's sounds;
// false, with the benchmark skipped, when there is no device.
bool OpenBenchAudio(benchmark::State& state, TDXWaveList& waves) {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 0);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    if (!OpenSdlAudio()) {
        state.SkipWithError("no audio device");
        return false;
    }
    LoadCatalogueWaves(waves);
    return true;
}

void FirstSound(benchmark::State& state, bool rested) {
    TDXWaveList waves;
    if (!OpenBenchAudio(state, waves)) return;
    const TWaveItem& dial = waves.Items.at(1);  // DIAL1, the press sound
    TSdlSound sound;
    const int h = sound.Load(dial.Wave.data(), dial.Wave.size(), dial.Name);
    std::uint64_t hours = 0;
    for (auto _ : state) {
        Mix_HaltChannel(-1);
        ++hours;
        if (rested) {
            RestSdlAudio(SDL_GetTicks64() + hours * 3'600'000);
            // A rest follows a quiet moment: by the next sound the device's close has long ended. (A sound
            // sooner than that waits for the close.)
            SettleSdlAudio();
        }
        Heard.store(false);
        TapSdlMix(&Listen);
        // Plays at every point of the audio thread's 46 ms cycle, not just after the buffer last heard.
        std::this_thread::sleep_for(std::chrono::milliseconds(hours * 17 % 46));
        const auto t0 = TBenchClock::now();
        sound.Play(h);
        while (!Heard.load()) std::this_thread::sleep_for(std::chrono::microseconds(200));
        const auto heard = TBenchClock::time_point(TBenchClock::duration(HeardAt.load()));
        state.SetIterationTime(std::chrono::duration<double>(heard - t0).count());
    }
    TapSdlMix(nullptr);
    sound.Free(h);
    CloseSdlAudio();
}

// Putting the device to rest, on the user-interface thread: its close is handed to a thread of its own.
void BM_Rest(benchmark::State& state) {
    TDXWaveList waves;
    if (!OpenBenchAudio(state, waves)) return;
    const TWaveItem& dial = waves.Items.at(1);
    TSdlSound sound;
    const int h = sound.Load(dial.Wave.data(), dial.Wave.size(), dial.Name);
    std::uint64_t hours = 0;
    for (auto _ : state) {
        state.PauseTiming();
        sound.Play(h);  // awake again
        Mix_HaltChannel(-1);
        std::this_thread::sleep_for(std::chrono::milliseconds(hours * 17 % 46));
        const std::uint64_t later = SDL_GetTicks64() + ++hours * 3'600'000;
        state.ResumeTiming();
        RestSdlAudio(later);
    }
    sound.Free(h);
    CloseSdlAudio();
}
BENCHMARK(BM_Rest)->Unit(benchmark::kMillisecond)->Iterations(10);

// Awake, a sound waits for the audio thread's next buffer: up to one buffer of 2048 frames (46 ms), half
// that on average.
void BM_FirstSoundAwake(benchmark::State& state) { FirstSound(state, false); }
BENCHMARK(BM_FirstSoundAwake)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// After a rest the play opens the device again, and its first buffer holds the sound.
void BM_FirstSoundAfterRest(benchmark::State& state) { FirstSound(state, true); }
BENCHMARK(BM_FirstSoundAfterRest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace zorvane
