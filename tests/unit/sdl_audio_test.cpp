// The SDL_mixer backends on the dummy audio driver: overlapping effects, MIDI through the soundfont, and
// an end of music that reaches the game only when the piece really ran out.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "platform/formats/wave_pcm.h"
#include "platform/sdl/backends.h"
#include "platform/sound.h"
#include "platform/sound_limiter.h"
#include "tests/unit/scratch_folder.h"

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
            0x30, 0x80, 60,   0,                                           // note off 48 ticks later
            0x00, 0xFF, 0x2F, 0};                                          // end of track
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

// The headroom is on every channel the mixer has, the 32 the game asks for (not only the 8 it starts
// with), and on the music: one left at full volume would clip the sum again.
TEST_F(SdlAudio, EveryChannelAndTheMusicAreMixedWithHeadroom) {
    const int channels = Mix_AllocateChannels(-1);
    EXPECT_GE(channels, 32);
    for (int c = 0; c < channels; ++c)
        EXPECT_EQ(Mix_Volume(c, -1), MIX_MAX_VOLUME / TSoundLimiter::Headroom) << "channel " << c;
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / TSoundLimiter::Headroom);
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

// Tunes the synthesiser refuses as it starts to play them (the player checks files before; these bytes
// come straight to the backend): the play ends at once, its complaint is kept for the player's one line,
// and nothing of the synthesiser's own reaches stderr.
TEST_F(SdlAudio, ATuneTheSynthesiserRefusesEndsWithItsComplaintAndNothingOnStderr) {
    const std::vector<std::uint8_t> note = NoteMidi();
    std::vector<std::uint8_t> illegal = note, cut = note;
    illegal[27] = 0xF4;  // the note off's status: no MIDI file event
    cut.resize(26);      // the track's length says 12 bytes; 4 are there
    for (const auto& bytes : {illegal, cut}) {
        TSdlDisplay display;
        TSdlEvents events(display);
        TSdlMusic music;
        events.Music = &music;
        std::string why;
        ::testing::internal::CaptureStderr();
        const bool opened = music.Open(bytes, why);
        if (opened) {
            music.Play();
            EXPECT_EQ(Ends(events, 10000, 0), 1);
            EXPECT_FALSE(music.PlayError().empty());
            EXPECT_TRUE(music.PlayError().empty()) << "told once";
        }
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(opened) << why;
        EXPECT_EQ(said, "");
    }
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

// A rest closes the device: what the game does with sounds and tunes meanwhile (the sound switched back
// on reloads the waves, a new place opens its tune) needs the mixer, and finds it open again.
TEST_F(SdlAudio, SoundsAndTunesLoadedWhileTheDeviceRestsPlay) {
    TSdlSound sound;
    TSdlMusic music;
    const auto wav = Wave(2205);
    const int first = sound.Load(wav.data(), wav.size(), "click");
    sound.Play(first);
    Mix_HaltChannel(-1);
    RestSdlAudio(Later());
    ASSERT_TRUE(SdlAudioResting());
    const int h = sound.Load(wav.data(), wav.size(), "again");
    ASSERT_GE(h, 0);
    sound.Play(h);
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
    RestSdlAudio(Later());
    ASSERT_TRUE(SdlAudioResting());
    std::string why;
    ASSERT_TRUE(music.Open(NoteMidi(), why)) << why;
    music.Play();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    music.Halt();
    sound.Free(first);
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

// The disk driver writes what a sound card would have been sent: the mix after the limiter.
class SdlDiskMix : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "SDL_DISKAUDIODELAY"}) {
            const char* v = std::getenv(name);
            Saved_.push_back({name, v != nullptr ? std::optional<std::string>(v) : std::nullopt});
        }
        File_ = (Folder_.Path / "mix.raw").string();
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", File_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);  // as fast as it can mix, not in real time
        Open_ = OpenSdlAudio();
        if (!Open_) GTEST_SKIP() << "SDL has no disk audio driver";
    }
    void TearDown() override {
        if (Open_) CloseSdlAudio();
        for (const auto& [name, value] : Saved_) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }
    // Everything the driver wrote, once the device is closed.
    std::vector<std::int16_t> Mixed() {
        CloseSdlAudio();
        Open_ = false;
        std::ifstream in(File_, std::ios::binary);
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<std::int16_t> s(bytes.size() / 2);
        std::memcpy(s.data(), bytes.data(), s.size() * 2);
        return s;
    }

    test::TScratchFolder Folder_{"disk-mix"};
    std::string File_;
    bool Open_ = false;
    std::vector<std::pair<std::string, std::optional<std::string>>> Saved_;
};

// Sounds started at fixed mixing buffers, from the audio thread itself between two buffers, so the same
// score overlaps the same way on every run whatever the machine's speed.
struct TScore {
    struct TCue {
        int Buffer;
        Mix_Chunk* Chunk;
    };
    std::vector<TCue> Cues;
    std::size_t Next = 0;
    int Buffer = 0;
    int LoudestSum = 0;  // the largest sample of the mixer's own sum, before the limiter
    std::atomic<bool> Done{false};

    // A post-mix effect: it runs after the channels are summed and before the limiter.
    static void Conduct(int, void* stream, int len, void* data) {
        TScore& s = *static_cast<TScore*>(data);
        const auto* v = static_cast<const std::int16_t*>(stream);
        for (int i = 0; i < len / 2; ++i) s.LoudestSum = std::max(s.LoudestSum, std::abs(int(v[i])));
        if (s.Next == s.Cues.size()) {
            if (Mix_Playing(-1) == 0) s.Done = true;
            return;
        }
        for (; s.Next < s.Cues.size() && s.Cues[s.Next].Buffer <= s.Buffer; ++s.Next)
            Mix_PlayChannel(-1, s.Cues[s.Next].Chunk, 0);
        ++s.Buffer;
    }
};

TEST_F(SdlDiskMix, TwelveQuickThrowsNeverReachFullScaleAndALoneSoundKeepsItsLevel) {
    TDXWaveList waves;
    LoadCatalogueWaves(waves);
    TSdlSound sound;
    std::vector<Mix_Chunk*> chunk;
    for (const TWaveItem& w : waves.Items) {
        chunk.push_back(sound.Prepared(sound.Load(w.Wave.data(), w.Wave.size(), w.Name)));
        ASSERT_NE(chunk.back(), nullptr) << w.Name;
    }
    // One throw every four buffers of 46 ms, five a second: each is its weapon's sound with the glass of a
    // miss or a scream of a hit at once, a weapon change after the sixth and the low-score warning from
    // the eighth on. The first sound plays alone for the four buffers before the next.
    TScore score;
    score.Cues.push_back({0, chunk[5]});
    for (int t = 1; t < 12; ++t) {
        const int at = 4 * t;
        score.Cues.push_back({at, chunk[t < 7 ? 5 : 6]});
        score.Cues.push_back({at, chunk[t % 3 == 0 ? 10 + t % 4 : 14]});
        if (t == 6) score.Cues.push_back({at, chunk[3]});
        if (t >= 8) score.Cues.push_back({at, chunk[15]});
    }
    ASSERT_NE(Mix_RegisterEffect(MIX_CHANNEL_POST, &TScore::Conduct, nullptr, &score), 0) << Mix_GetError();
    for (const std::uint64_t until = SDL_GetTicks64() + 60000; !score.Done && SDL_GetTicks64() < until;)
        SDL_Delay(1);
    ASSERT_TRUE(score.Done) << "the score did not play to its end";
    Mix_UnregisterEffect(MIX_CHANNEL_POST, &TScore::Conduct);
    const std::vector<std::int16_t> mix = Mixed();

    const auto full =
        std::count_if(mix.begin(), mix.end(), [](std::int16_t v) { return v >= 32767 || v <= -32767; });
    EXPECT_EQ(full, 0) << "samples at full scale, of " << mix.size();
    EXPECT_LT(score.LoudestSum, 32767) << "the mixer's own sum clipped";
    // The lone first sound, lined up by its first sample of 64 or more: the mixer's division keeps a
    // sample of 64 at 64, and takes one below it under.
    const auto loud = [](std::int16_t v) { return std::abs(int(v)) >= 64; };
    const auto* first = reinterpret_cast<const std::int16_t*>(chunk[5]->abuf);
    const std::size_t own = std::find_if(first, first + chunk[5]->alen / 2, loud) - first;
    const std::size_t heard = std::find_if(mix.begin(), mix.end(), loud) - mix.begin();
    ASSERT_LT(heard, mix.size());
    const std::size_t alone = 4 * 2048 * 2 - own;
    ASSERT_LE(heard + alone, mix.size());
    int worst = 0;
    for (std::size_t i = 0; i < alone; ++i)
        worst = std::max(worst, std::abs(mix[heard + i] - first[own + i]));
    EXPECT_LE(worst, TSoundLimiter::Headroom) << "a lone sound came out changed";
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
