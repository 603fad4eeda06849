// The background music player, with the modes and end-of-play report the menus and the music loop read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorvane {

// SDL_mixer music in the game; a scripted player in tests.
class IMusicBackend {
public:
    virtual ~IMusicBackend() = default;
    // Takes the bytes of a MIDI file (the backend keeps its own copy); false with why when they cannot be
    // played.
    virtual bool Open(const std::vector<std::uint8_t>& midi, std::string& why) = 0;
    virtual void Play() = 0;                          // from the start
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Halt() = 0;
    // Called, on the user-interface thread (the backend posts it through the event loop), when a play runs
    // to its end by itself.
    std::function<void()> OnFinished;
};

// A tune is a few hundred KB; anything past this is not one.
constexpr std::size_t MaxMusicBytes = std::size_t(1) << 20;

enum class TMPModes : std::uint8_t { mpNotReady, mpStopped, mpPlaying, mpPaused };

class TMediaPlayer {
public:
    explicit TMediaPlayer(IMusicBackend* backend) : Backend_(backend) {}

    std::string FileName;
    bool Notify = false;
    std::function<void()> OnNotify;

    // Opens FileName: a regular MIDI file of at most MaxMusicBytes, read here and handed to the backend as
    // bytes. Without a playable file the player stays not ready, refuses every command, and Error says why
    // (empty when there is no sound device to play on: that has been reported already).
    bool Open();
    std::string Error;
    TMPModes Mode() const { return Mode_; }
    // Plays from the current position; at the end of the piece it starts over from the beginning.
    void Play();
    // Pauses while playing, resumes while paused.
    void Pause();
    // Back to the start, stopped.
    void Rewind();
    // The backend's report that a play ran to its end: stopped at the end, then OnNotify when Notify is set.
    void Finished();

private:
    IMusicBackend* Backend_;
    TMPModes Mode_ = TMPModes::mpNotReady;
};

}  // namespace zorvane
