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
    // Whether the backend takes a file like this one (a soundfont to play it with, a layout it reads): asked
    // when the file is chosen, long before the tune is loaded; false with why when not.
    virtual bool Accepts(const std::vector<std::uint8_t>& midi, std::string& why) = 0;
    // Takes the bytes of a MIDI file, the first time it is to be played; false with why when they cannot be
    // played.
    virtual bool Open(std::vector<std::uint8_t> midi, std::string& why) = 0;
    virtual void Play() = 0;  // from the start
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Halt() = 0;
    // Why the play that just ended could not be played (the synthesiser refused the tune), once; empty
    // when it played.
    virtual std::string PlayError() { return {}; }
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

    // Opens FileName: a regular MIDI file of at most MaxMusicBytes whose tracks read through whole. The
    // tune itself, and the synthesiser with its soundfont, are loaded only by Prepare or the first Play:
    // nothing of it is needed for the first picture, five seconds before the menu asks for music. Without a
    // playable file the player stays not ready, refuses every command, and Error says why (empty when there
    // is no sound device to play on: that has been reported already).
    bool Open();
    std::string Error;
    TMPModes Mode() const { return Mode_; }
    // Loads the tune into the backend now if it is not loaded yet, so that the first Play does not have to:
    // false (and one line) when it cannot be, after which the player is not ready.
    bool Prepare();
    // Plays from the current position; at the end of the piece it starts over from the beginning.
    void Play();
    // Pauses while playing, resumes while paused.
    void Pause();
    // Back to the start, stopped.
    void Rewind();
    // The backend's report that a play ran to its end: stopped at the end, then OnNotify when Notify is set.
    // A play the synthesiser refused closes the player instead, with one line.
    void Finished();

  private:
    IMusicBackend* Backend_;
    TMPModes Mode_ = TMPModes::mpNotReady;
    bool Loaded_ = false;  // the backend holds the tune
    bool Read(std::vector<std::uint8_t>& bytes);
    void Close(const std::string& why);
};

}  // namespace zorvane
