// The SDL_mixer backends on the dummy audio driver: overlapping effects, MIDI through the soundfont, and
// an end of music that reaches the game only when the piece really ran out.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "platform/formats/wave_pcm.h"
#include "platform/sdl/backends.h"
#include "platform/sound.h"

namespace zorvane {
namespace {

// A RIFF WAVE of silence, 16-bit mono.
std::vector<std::uint8_t> Wave(int frames) {
    const std::uint32_t data = static_cast<std::uint32_t>(frames) * 2;
    std::vector<std::uint8_t> w;
    const auto u32 = [&w](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto u16 = [&w](std::uint16_t v) {
        w.push_back(static_cast<std::uint8_t>(v));
        w.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    const auto tag = [&w](const char* t) {
        for (int i = 0; i < 4; ++i) w.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF"), u32(36 + data), tag("WAVE"), tag("fmt "), u32(16), u16(1), u16(1), u32(22050), u32(44100),
        u16(2), u16(16), tag("data"), u32(data);
    w.resize(w.size() + data, 0);
    return w;
}

// A MIDI file of one short note (about a quarter of a second).
std::vector<std::uint8_t> NoteMidi() {
    return {'M',  'T',  'h',  'd', 0,   0, 0, 6, 0,  0,    0,    1,  0,
            96,   'M',  'T',  'r', 'k', 0, 0, 0, 12, 0x00, 0x90, 60, 100,  // note on
            0x30, 0x80, 60,   0,                                            // note off 48 ticks later
            0x00, 0xFF, 0x2F, 0};                                           // end of track
}

class SdlAudio : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        SDL_InitSubSystem(SDL_INIT_EVENTS);
        ResetSdlAudio();
        Open_ = OpenSdlAudio();
    }
    static void TearDownTestSuite() {
        ResetSdlAudio();
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    void SetUp() override {
        if (!Open_) GTEST_SKIP() << "no audio device, not even the dummy driver";
    }
    // Counts the music ends the game is told of: waits up to maxMs for the first (a soundfont's release
    // tail makes a short note last a few seconds), then settleMs more for any duplicate.
    static int Ends(TSdlEvents& events, int maxMs, int settleMs = 600) {
        int n = 0;
        TEvent e;
        std::uint64_t until = SDL_GetTicks64() + static_cast<std::uint64_t>(maxMs);
        while (SDL_GetTicks64() < until) {
            if (!events.Wait(e, static_cast<int>(until - SDL_GetTicks64())) ||
                e.Kind != TEventKind::MusicFinished)
                continue;
            if (n++ == 0) until = SDL_GetTicks64() + static_cast<std::uint64_t>(settleMs);
        }
        return n;
    }
    static inline bool Open_ = false;
};

TEST_F(SdlAudio, ASoundOverlapsItselfBeyondEightChannels) {
    TSdlSound sound;
    const auto wav = Wave(22050);
    const int h = sound.Load(wav.data(), wav.size(), "beep");
    ASSERT_GE(h, 0);
    for (int i = 0; i < 20; ++i) sound.Play(h);
    EXPECT_EQ(Mix_Playing(-1), 20);
    sound.Free(h);
    EXPECT_EQ(Mix_Playing(-1), 0);
    sound.Play(h);  // freed: nothing
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudio, BadOrMissingWaveIsRefused) {
    TSdlSound sound;
    const std::uint8_t junk[] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(sound.Load(junk, sizeof junk, "junk"), -1);
    EXPECT_EQ(sound.Load(nullptr, 0, "missing"), -1);
    sound.Play(-1);
    sound.Play(7);
}

TEST_F(SdlAudio, MusicTheMixerCannotReadDoesNotOpenAndSaysWhy) {
    TSdlMusic music;
    const std::vector<std::vector<std::uint8_t>> bad = {{'M', 'T', 'h', 'd'}, {1, 2, 3, 4, 5, 6, 7, 8}};
    for (const auto& bytes : bad) {
        std::string why;
        EXPECT_FALSE(music.Open(bytes, why));
        EXPECT_EQ(why.rfind("cannot be played: ", 0), 0U) << why;
    }
    music.Play();  // nothing loaded: nothing happens
}

TEST_F(SdlAudio, MidiPlaysAndItsNaturalEndIsReportedOnce) {
    TSdlDisplay display;  // never opened: the event source only needs it for window events
    TSdlEvents events(display);
    TSdlMusic music;
    events.Music = &music;
    std::string why;
    ASSERT_TRUE(music.Open(NoteMidi(), why)) << why;
    music.Play();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Ends(events, 10000), 1);
}

TEST_F(SdlAudio, HaltAndRestartAreNotNaturalEnds) {
    TSdlDisplay display;
    TSdlEvents events(display);
    TSdlMusic music;
    events.Music = &music;
    std::string why;
    ASSERT_TRUE(music.Open(NoteMidi(), why)) << why;
    music.Play();
    music.Halt();  // the hook fires inside the halt: it must not count
    EXPECT_EQ(Ends(events, 800, 0), 0);
    music.Play();
    music.Play();  // a rewind: halt and play afresh; only the last play's end counts
    EXPECT_EQ(Ends(events, 10000), 1);
}

// Far enough on that any quiet moment has passed, whatever the real clock says; each call an hour further
// than the last, as a clock would go on.
std::uint64_t LaterHours = 0;
std::uint64_t Later() { return SDL_GetTicks64() + ++LaterHours * 3'600'000; }

// The chunk that channel-wide play started last: the one on the only busy channel.
const Mix_Chunk* PlayingChunk() {
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c) != 0) return Mix_GetChunk(c);
    return nullptr;
}

TEST_F(SdlAudio, TheFirstPlayOfEverySoundGivesTheSamplesResampledAtLoadTimeGave) {
    TDXWaveList waves;
    LoadCatalogueWaves(waves);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_EQ(format, AUDIO_S16SYS);
    for (const TWaveItem& w : waves.Items) {
        TPcmWave pcm;
        ASSERT_TRUE(DecodePcmWave(w.Wave.data(), w.Wave.size(), pcm)) << w.Name;
        const std::vector<std::int16_t> want = ResampleToS16(pcm, rate, channels);
        TSdlSound sound;
        const int h = sound.Load(w.Wave.data(), w.Wave.size(), w.Name);
        ASSERT_GE(h, 0) << w.Name;
        sound.Play(h);
        const Mix_Chunk* got = PlayingChunk();
        ASSERT_NE(got, nullptr) << w.Name;
        ASSERT_EQ(got->alen, want.size() * sizeof(std::int16_t)) << w.Name;
        EXPECT_EQ(std::memcmp(got->abuf, want.data(), got->alen), 0) << w.Name;
        sound.Free(h);
    }
}

TEST_F(SdlAudio, AQuietDeviceRestsAndTheNextSoundWakesIt) {
    TSdlSound sound;
    const auto wav = Wave(2205);
    const int h = sound.Load(wav.data(), wav.size(), "click");
    ASSERT_GE(h, 0);
    sound.Play(h);
    Mix_HaltChannel(-1);  // ended: only the quiet moment is left
    EXPECT_GT(SdlAudioMsUntilRest(SDL_GetTicks64()), 0);
    RestSdlAudio(SDL_GetTicks64());  // too soon: stays awake
    EXPECT_FALSE(SdlAudioResting());
    RestSdlAudio(Later());
    EXPECT_TRUE(SdlAudioResting());
    EXPECT_EQ(SdlAudioMsUntilRest(Later()), -1);
    sound.Play(h);
    EXPECT_FALSE(SdlAudioResting());
    EXPECT_EQ(Mix_Playing(-1), 1);
    sound.Free(h);
}

TEST_F(SdlAudio, ASoundStillSoundingKeepsTheDeviceAwake) {
    TSdlSound sound;
    const auto wav = Wave(22050 * 60);  // a minute: it cannot end during the test
    const int h = sound.Load(wav.data(), wav.size(), "long");
    ASSERT_GE(h, 0);
    sound.Play(h);
    RestSdlAudio(Later());
    EXPECT_FALSE(SdlAudioResting());
    EXPECT_EQ(Mix_Playing(-1), 1);
    sound.Free(h);
}

TEST_F(SdlAudio, PausedMusicHoldsTheDeviceAndHaltedMusicWakesIt) {
    TSdlMusic music;
    std::string why;
    ASSERT_TRUE(music.Open(NoteMidi(), why)) << why;
    music.Play();
    music.Pause();
    RestSdlAudio(Later());
    EXPECT_FALSE(SdlAudioResting());  // a paused piece must resume where it stopped
    music.Resume();
    music.Halt();
    RestSdlAudio(Later());
    EXPECT_TRUE(SdlAudioResting());
    music.Play();
    EXPECT_FALSE(SdlAudioResting());
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    music.Halt();
}

// The reset puts the audio module back as the program starts: what one run of the device found (here, no
// soundfont) is not held against the next.
TEST(SdlAudioReset, ASoundFontMissingInOneRunIsNotBlamedInTheNext) {
    SDL_InitSubSystem(SDL_INIT_EVENTS);
    ResetSdlAudio();
    const char* old = std::getenv("SDL_SOUNDFONTS");
    const std::string kept = old != nullptr ? old : "";
    setenv("SDL_SOUNDFONTS", "/nonexistent/zorvane-test.sf2", 1);
    const bool opened = OpenSdlAudio();
    if (old != nullptr) {
        setenv("SDL_SOUNDFONTS", kept.c_str(), 1);
    } else {
        unsetenv("SDL_SOUNDFONTS");
    }
    if (!opened) GTEST_SKIP() << "no audio device, not even the dummy driver";
    std::string why;
    {
        TSdlMusic music;
        EXPECT_FALSE(music.Open(NoteMidi(), why));
        EXPECT_EQ(why.rfind("not played: SDL_SOUNDFONTS", 0), 0U) << why;
    }
    ResetSdlAudio();
    why.clear();
    {
        TSdlMusic music;
        music.Open(NoteMidi(), why);  // the device is closed: whatever the mixer says, not that old reason
        EXPECT_EQ(why.find("SDL_SOUNDFONTS"), std::string::npos) << why;
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

}  // namespace
}  // namespace zorvane
