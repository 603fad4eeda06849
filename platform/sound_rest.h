// When the sound device may be closed: after a moment with nothing sounding and no music held.
#pragma once
#include <cstdint>

namespace zorvane {

// An open device costs its audio thread a wake-up every buffer and the sound server a stream to serve even
// when it only plays silence (pausing it in SDL stops neither), so after a quiet moment the backend closes
// it, and the next sound or music opens it again. This keeps the books; the backend does the closing.
class TSoundRest {
  public:
    // A wake opens the device again in a few milliseconds, within a refresh, so a short moment will do:
    // the device rests even between the game's ticks, 1.2 s apart at the middle level.
    static constexpr std::uint64_t QuietMs = 500;
    // How long a close may take: SDL plays out two buffers of 46 ms first, its ALSA driver two more. A
    // sound in that time waits for it, so the device does not go to rest this close before a timer.
    static constexpr int CloseMs = 250;

    // A sound of lengthMs started at now (the device is awake: the backend opened it first).
    void SoundStarted(std::uint64_t now, std::uint64_t lengthMs);
    // Music keeps the device while it plays or is paused: a paused piece must resume where it stopped.
    void SetMusicHeld(bool held, std::uint64_t now);
    // Milliseconds until the device may rest (0: now), or -1 while music holds it or it rests already.
    int MsUntilRest(std::uint64_t now) const;
    // A sound still sounding at the moment chosen: try again a quiet moment later.
    void StillSounding(std::uint64_t now);
    void Rested() { Resting_ = true; }
    void Woke(std::uint64_t now);
    bool Resting() const { return Resting_; }

  private:
    std::uint64_t QuietFrom_ = 0;  // when the last sound known ends
    bool MusicHeld_ = false;
    bool Resting_ = false;
};

}  // namespace zorvane
