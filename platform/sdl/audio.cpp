// Sound effects and music over SDL_mixer; MIDI plays through FluidSynth with a General MIDI soundfont.
#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "platform/formats/wave_pcm.h"
#include "platform/sdl/backends.h"
#include "platform/sdl/quiet_stderr.h"
#include "platform/sound_limiter.h"
#include "platform/sound_rest.h"
#include "platform/soundfont.h"

namespace zorvane {

namespace {

// Why MIDI cannot play (no soundfont), or empty; told once, by the music file it keeps silent.
std::string NoSoundFont;

// The end-of-music hook is a plain function that SDL_mixer calls on its audio thread, and also on ours
// inside Mix_HaltMusic, so what it reads lives here, atomic.
std::atomic<int> MusicGeneration{0};
std::atomic<bool> MusicHalting{false};
std::atomic<std::uint32_t> MusicEventType{0};
bool AudioOpen = false;              // the game has sound: the device opened once
bool DeviceOpen = false;             // the mixer's device is open now; not while it rests
std::thread Closer;                  // a rest's close, which waits out SDL's draining of the last buffers
int OpenRate = 0, OpenChannels = 0;  // what the first opening gave, asked for again at every wake
Uint16 OpenFormat = 0;
bool ReopenTold = false;  // a device that cannot be opened again is told once
TSoundRest Rest;
bool MusicPaused = false;  // a pause of ours, which holds the device as playing does
TSoundLimiter Limiter;
int MixChannels = 0;  // of the device's frames, for the limiter

std::atomic<TMixTap> MixTap{nullptr};

// After every channel and the music are mixed, on the audio thread.
void LimitMix(void*, Uint8* stream, int len) {
    if (MixChannels > 0) {
        const std::size_t frames = static_cast<std::size_t>(len) / (sizeof(std::int16_t) * MixChannels);
        Limiter.Process(reinterpret_cast<std::int16_t*>(stream), frames, MixChannels);
    }
    if (const TMixTap tap = MixTap.load()) tap(stream, len);
}

Mix_Music* AsMusic(void* music) { return static_cast<Mix_Music*>(music); }

// The synthesiser writes its complaints to stderr, a line for every one, and a tune it cannot read gives
// many each time it is started. They are kept here instead, from whichever thread says them, for the one
// line of ours that names the file. FluidSynth comes with the mixer (as its own dependency, or loaded by it
// at run time): it is only looked for among the libraries already loaded, never loaded or linked by us.
using TSynthLog = void (*)(int level, const char* message, void* data);
using TSetSynthLog = TSynthLog (*)(int level, TSynthLog fun, void* data);
constexpr int SynthPanic = 0, SynthError = 1,
              SynthDebug = 4;  // its levels: panic, error, warning, info, debug
std::mutex SynthMutex;
std::string SynthComplaint;  // the first error since the last take
bool SynthQuiet = false;

void KeepSynthMessage(int level, const char* message, void*) {
    if ((level != SynthPanic && level != SynthError) || message == nullptr) return;
    const std::lock_guard<std::mutex> lock(SynthMutex);
    if (SynthComplaint.empty()) SynthComplaint = message;
}

std::string TakeSynthComplaint() {
    const std::lock_guard<std::mutex> lock(SynthMutex);
    return std::exchange(SynthComplaint, {});
}

// Once the mixer has loaded its MIDI player: every level of the synthesiser's log to KeepSynthMessage.
void QuietSynth() {
    if (SynthQuiet) return;
    for (const char* name : {"libfluidsynth.so.3", "libfluidsynth.so.2", "libfluidsynth.so.1"}) {
        void* lib = dlopen(name, RTLD_LAZY | RTLD_NOLOAD);
        if (lib == nullptr) continue;
        if (auto set = reinterpret_cast<TSetSynthLog>(dlsym(lib, "fluid_set_log_function"))) {
            for (int level = SynthPanic; level <= SynthDebug; ++level) set(level, &KeepSynthMessage, nullptr);
            SynthQuiet = true;
        }
        dlclose(lib);  // the mixer keeps it loaded
        return;
    }
}

// ALSA's library reports what it recovers from (an underrun when the machine is busy) on stderr, a line
// each time, from the audio thread; there is nothing a player can do about it. Its handler goes nowhere.
// The library is only looked for among those already loaded: SDL loads it when it uses its ALSA driver.
void IgnoreAlsa(const char*, int, const char*, int, const char*, ...) {}
using TAlsaHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using TSetAlsaHandler = int (*)(TAlsaHandler);

void QuietAlsa() {
    void* lib = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (lib == nullptr) return;
    if (auto set = reinterpret_cast<TSetAlsaHandler>(dlsym(lib, "snd_lib_error_set_handler")))
        set(&IgnoreAlsa);
    dlclose(lib);  // SDL keeps it loaded
}

// The mixer on a device of its own, set up as the game mixes: false, with why, when it cannot be opened.
// The first opening takes what the device offers; a wake asks for exactly that again (SDL converts if the
// device has changed meanwhile), so the sounds already resampled for it stay right.
bool OpenMixer(std::string& error) {
    const bool first = OpenRate == 0;
    if (!first) Limiter = TSoundLimiter(OpenRate);  // while no audio thread runs: the last one has closed
    {
        // ALSA writes a screenful of its own when there is no sound card: one line of ours is enough.
        TQuietStderr quiet;
        // 2048 frames (46 ms): the mixer thread wakes once a buffer even in silence, and with 1024 that
        // alone cost 0.4 % of a core while the game waits for input; 2048 halves it.
        const int opened = first ? Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 2048)
                                 : Mix_OpenAudioDevice(OpenRate, OpenFormat, OpenChannels, 2048, nullptr, 0);
        if (opened != 0) {
            error = Mix_GetError();
            return false;
        }
    }
    QuietAlsa();
    // The default 8 channels make the ninth overlapping effect fail.
    Mix_AllocateChannels(32);
    // DIFFERENCE(mix-limiter): overlapping sounds at full volume clip, so every channel and the music go in
    // at a fraction, and the limiter after the mix brings the sum back up without passing full scale: one
    // sound alone is as loud as before, a pile of them is turned down instead of flattened. Only for the
    // 16-bit output asked for: anything else is mixed as it always was.
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels > 0) {
        if (first) Limiter = TSoundLimiter(rate), MixChannels = channels;
        Mix_Volume(-1, MIX_MAX_VOLUME / TSoundLimiter::Headroom);
        Mix_VolumeMusic(MIX_MAX_VOLUME / TSoundLimiter::Headroom);
        Mix_SetPostMix(&LimitMix, nullptr);
    }
    if (first) OpenRate = rate, OpenFormat = format, OpenChannels = channels;
    DeviceOpen = true;
    return true;
}

// Waits for a rest's close still under way: the mixer is the closing thread's until it is done.
void Settle() {
    if (Closer.joinable()) Closer.join();
}

// The mixer ready for a call: awake, or woken now. False while the device cannot be had.
bool Wake() {
    Settle();
    if (!Rest.Resting()) return DeviceOpen;
    std::string error;
    if (!OpenMixer(error)) {
        // DIFFERENCE(sound-device-line): a device lost during a rest is told once, and tried at every sound.
        if (!ReopenTold)
            std::fprintf(stderr, "zorvane: sound device: cannot be opened again (%s); silent until it can\n",
                         error.c_str());
        ReopenTold = true;
        return false;
    }
    Rest.Woke(SDL_GetTicks64());
    return true;
}

// The mixer if it is open; while the device rests nothing plays, and nothing needs it.
bool Awake() {
    Settle();
    return DeviceOpen;
}

}  // namespace

bool SdlAudioResting() { return Rest.Resting(); }

void TapSdlMix(TMixTap tap) { MixTap.store(tap); }

void SettleSdlAudio() { Settle(); }

int SdlAudioMsUntilRest(std::uint64_t now) {
    if (!AudioOpen) return -1;
    // A piece that ran out by itself lets the device go as a halt does.
    if (!Rest.Resting() && !MusicPaused && Mix_PlayingMusic() == 0) Rest.SetMusicHeld(false, now);
    return Rest.MsUntilRest(now);
}

void RestSdlAudio(std::uint64_t now) {
    if (!AudioOpen || !DeviceOpen || Rest.MsUntilRest(now) != 0) return;
    if (Mix_Playing(-1) != 0) {
        Rest.StillSounding(now);
        return;
    }
    // The device is closed, not held: an open stream, even one given nothing, keeps a sound server
    // running for it (PipeWire pulls every period from a stream that has stopped writing), and holding
    // the mixing lock stopped PipeWire's own thread inside SDL's callback, where a close then left it
    // waiting for ever. SDL waits out two buffers before a close returns (ALSA two more): that is left
    // to a thread of its own, so the game's thread goes on at once.
    DeviceOpen = false;
    Rest.Rested();
    Closer = std::thread([] { Mix_CloseAudio(); });
}

bool OpenSdlAudio() {
    if (AudioOpen) return true;
    std::string error;
    {
        TQuietStderr quiet;  // as at every opening: the drivers SDL tries before the one it takes
        if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            error = SDL_GetError();
    }
    if (error.empty() && !OpenMixer(error)) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // DIFFERENCE(sound-device-line): a silent game says once why it is silent.
    if (!error.empty()) {
        std::fprintf(stderr, "zorvane: sound device: cannot be opened (%s); no sound effects and no music\n",
                     error.c_str());
        OpenRate = 0;
        return false;
    }
    PinSynthesiser();
    // Only after opening: SDL_mixer ignores the SDL_SOUNDFONTS variable, and a bad path is never reported.
    const TSoundFontChoice font = ChooseSoundFont(
        std::getenv("SDL_SOUNDFONTS"), [](const std::string& f) { return access(f.c_str(), R_OK) == 0; });
    NoSoundFont = font.Why;
    if (!font.Fonts.empty()) Mix_SetSoundFonts(font.Fonts.c_str());
    AudioOpen = true;
    Rest = TSoundRest();
    return true;
}

void CloseSdlAudio() {
    if (!AudioOpen) return;
    Settle();
    Mix_HookMusicFinished(nullptr);
    if (DeviceOpen) {
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
    }
    MixChannels = 0;
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    AudioOpen = false;
    DeviceOpen = false;
    OpenRate = 0;
    SynthQuiet = false;  // a library let go forgets what it was told
}

void ResetSdlAudio() {
    CloseSdlAudio();
    NoSoundFont.clear();
    MusicGeneration = 0;
    MusicHalting = false;
    MusicEventType = 0;
    Rest = TSoundRest();
    MusicPaused = false;
    ReopenTold = false;
    Limiter = TSoundLimiter();
    TakeSynthComplaint();
}

TSdlSound::~TSdlSound() {
    Settle();
    for (Mix_Chunk* c : Chunks_) {
        if (c != nullptr) Mix_FreeChunk(c);
    }
}

int TSdlSound::Load(const std::uint8_t* wav, std::size_t size, const std::string& name) {
    if (wav == nullptr || size == 0) return -1;  // a missing sound: the catalogue has said so already
    TPcmLayout layout;
    if (OpenFormat == AUDIO_S16SYS && OpenChannels > 0 && ReadPcmLayout(wav, size, layout) &&
        ResampledFrames(layout.Frames, layout.Rate, OpenRate) > 0) {
        // Our own resampling, and only on the first play: the mixer's converter is slow enough to show in
        // the start-up time, and even ours, done for every sound at once, costs the start 4 ms.
        Chunks_.push_back(nullptr);
        Buffers_.emplace_back();
        Sources_.push_back({wav, size});
        return static_cast<int>(Chunks_.size()) - 1;
    }
    if (!Wake()) return -1;  // the mixer converts it for its device, which must be open
    SDL_RWops* rw = SDL_RWFromConstMem(wav, static_cast<int>(size));
    Mix_Chunk* chunk = rw != nullptr ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr) {
        std::fprintf(stderr, "zorvane: sound %s cannot be used: %s\n", name.c_str(), Mix_GetError());
        return -1;
    }
    Chunks_.push_back(chunk);
    Buffers_.emplace_back();
    Sources_.push_back({});
    return static_cast<int>(Chunks_.size()) - 1;
}

Mix_Chunk* TSdlSound::Prepared(int handle) {
    if (handle < 0 || handle >= static_cast<int>(Chunks_.size())) return nullptr;
    if (Chunks_[handle] != nullptr || Sources_[handle].Wav == nullptr) return Chunks_[handle];
    TPcmWave pcm;
    if (!Wake() || !DecodePcmWave(Sources_[handle].Wav, Sources_[handle].Size, pcm)) return nullptr;
    std::vector<std::int16_t>& samples = Buffers_[handle];  // a quick-loaded chunk does not own its samples
    samples = ResampleToS16(pcm, OpenRate, OpenChannels);
    Chunks_[handle] = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples.data()),
                                        static_cast<Uint32>(samples.size() * sizeof(std::int16_t)));
    if (Chunks_[handle] == nullptr) samples = {};
    return Chunks_[handle];
}

void TSdlSound::Play(int handle) {
    if (handle < 0 || handle >= static_cast<int>(Chunks_.size())) return;
    if (!Wake()) return;
    Mix_Chunk* chunk = Prepared(handle);
    if (chunk == nullptr) return;
    Mix_PlayChannel(-1, chunk, 0);  // any free channel: a sound may overlap itself
    const std::uint64_t bytesPerSecond =
        std::uint64_t(OpenRate) * static_cast<unsigned>(OpenChannels) * (SDL_AUDIO_BITSIZE(OpenFormat) / 8);
    Rest.SoundStarted(SDL_GetTicks64(), bytesPerSecond == 0 ? 0 : chunk->alen * 1000ULL / bytesPerSecond);
}

void TSdlSound::Free(int handle) {
    if (handle < 0 || handle >= static_cast<int>(Chunks_.size())) return;
    Settle();
    if (Chunks_[handle] != nullptr) Mix_FreeChunk(Chunks_[handle]);  // halts the channels still playing it
    Chunks_[handle] = nullptr;
    Buffers_[handle] = {};
    Sources_[handle] = {};
}

std::uint32_t TSdlMusic::FinishedEventType() { return MusicEventType.load(); }

void TSdlMusic::HookFinished() {
    // A halt of our own is not the end of the piece.
    if (MusicHalting.load()) return;
    const std::uint32_t type = MusicEventType.load();
    if (type == 0) return;
    SDL_Event ev{};
    ev.type = type;
    ev.user.code = MusicGeneration.load();
    SDL_PushEvent(&ev);
}

TSdlMusic::TSdlMusic() {
    Settle();
    if (MusicEventType.load() == 0) {
        const Uint32 type = SDL_RegisterEvents(1);
        if (type != static_cast<Uint32>(-1)) MusicEventType.store(type);
    }
    Mix_HookMusicFinished(&TSdlMusic::HookFinished);
}

TSdlMusic::~TSdlMusic() {
    HaltQuietly();
    MusicPaused = false;
    Rest.SetMusicHeld(false, SDL_GetTicks64());
    Mix_HookMusicFinished(nullptr);
    if (Music_ != nullptr) Mix_FreeMusic(AsMusic(Music_));
}

bool TSdlMusic::IsCurrentEnd(int generation) const { return generation == MusicGeneration.load(); }

void TSdlMusic::HaltQuietly() {
    // Every halt or new play starts a new generation, so an end posted before it is recognised as stale
    // when it is finally handled. The count moves only after Mix_HaltMusic returns: that waits for the
    // audio callback, so a hook running there has read the old generation.
    MusicHalting.store(true);
    if (Awake()) Mix_HaltMusic();  // a resting device plays no music
    MusicGeneration.fetch_add(1);
    MusicHalting.store(false);
}

bool TSdlMusic::Accepts(const std::vector<std::uint8_t>& midi, std::string& why) {
    if (!NoSoundFont.empty()) {
        why = "not played: " + NoSoundFont;
        return false;
    }
    // The mixer tells MIDI by its header alone: a RIFF-wrapped file goes to another decoder, which refuses
    // it.
    if (midi.size() < 4 || std::memcmp(midi.data(), "MThd", 4) != 0) {
        why = "cannot be played: the mixer reads no MIDI file wrapped in RIFF";
        return false;
    }
    return true;
}

bool TSdlMusic::Open(std::vector<std::uint8_t> midi, std::string& why) {
    HaltQuietly();
    if (Music_ != nullptr) {
        Mix_FreeMusic(AsMusic(Music_));
        Music_ = nullptr;
    }
    Bytes_ = std::move(midi);
    if (!Accepts(Bytes_, why)) {
        Bytes_ = {};
        return false;
    }
    // The MIDI player and its synthesiser are loaded now, with the first tune, not when the device opens.
    Mix_Init(MIX_INIT_MID);
    QuietSynth();
    if (!Wake()) {  // the mixer reads a tune only with its device open
        why = "cannot be played: the sound device cannot be opened";
        Bytes_ = {};
        return false;
    }
    TakeSynthComplaint();
    // The mixer reads from our own copy of the bytes, never from a path it would open unchecked.
    SDL_RWops* rw = SDL_RWFromConstMem(Bytes_.data(), static_cast<int>(Bytes_.size()));
    Music_ = rw != nullptr ? Mix_LoadMUS_RW(rw, 1) : nullptr;
    PinSynthesiser();  // loaded by now, and kept whether this tune plays or not
    // The synthesiser loads the soundfont here and only complains of one it cannot read.
    const std::string complaint = TakeSynthComplaint();
    if (Music_ == nullptr || !complaint.empty()) {
        why = "cannot be played: " + (Music_ == nullptr ? std::string(Mix_GetError()) : complaint);
        if (Music_ != nullptr) Mix_FreeMusic(AsMusic(Music_));
        Music_ = nullptr;
        Bytes_ = {};
        return false;
    }
    return true;
}

std::string TSdlMusic::PlayError() { return TakeSynthComplaint(); }

void TSdlMusic::Play() {
    if (Music_ == nullptr || !Wake()) return;
    Rest.SetMusicHeld(true, SDL_GetTicks64());
    MusicPaused = false;
    // Mix_RewindMusic does nothing for MIDI: a fresh play is the only way back to the start.
    HaltQuietly();
    TakeSynthComplaint();  // what an earlier play said is not this one's
    if (Mix_PlayMusic(AsMusic(Music_), 1) != 0)
        std::fprintf(stderr, "zorvane: music cannot be played: %s\n", Mix_GetError());
}

void TSdlMusic::Pause() {
    if (Awake()) Mix_PauseMusic();
    MusicPaused = true;
}

void TSdlMusic::Resume() {
    if (Awake()) Mix_ResumeMusic();
    if (Music_ == nullptr || !Wake()) return;
    Rest.SetMusicHeld(true, SDL_GetTicks64());
    MusicPaused = false;
}

void TSdlMusic::Halt() {
    HaltQuietly();
    MusicPaused = false;
    Rest.SetMusicHeld(false, SDL_GetTicks64());
}

}  // namespace zorvane
