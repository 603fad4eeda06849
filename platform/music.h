// The background music player, with the modes and end-of-play report the menus and the music loop read.
#pragma once
#include <functional>
#include <string>

namespace zorvane {

// SDL_mixer music in the game; a scripted player in tests.
class IMusicBackend {
public:
    virtual ~IMusicBackend() = default;
    virtual bool Open(const std::string& path) = 0;  // false: the file cannot be played
    virtual void Play() = 0;                          // from the start
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Halt() = 0;
    // Called, on the user-interface thread (the backend posts it through the event loop), when a play runs
    // to its end by itself.
    std::function<void()> OnFinished;
};

enum class TMPModes { mpNotReady, mpStopped, mpPlaying, mpPaused };

class TMediaPlayer {
public:
    explicit TMediaPlayer(IMusicBackend* backend) : Backend_(backend) {}

    std::string FileName;
    bool Notify = false;
    std::function<void()> OnNotify;

    // Opens FileName; without a playable file the player stays not ready and refuses every command.
    bool Open();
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
