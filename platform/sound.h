// Sound effects: the output device and the list of waves played on it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvane {

// Where prepared sounds go: SDL_mixer in the game, a recorder in tests.
class ISoundBackend {
  public:
    virtual ~ISoundBackend() = default;
    // Takes a RIFF WAVE file held in memory, which must stay there until the handle is freed; returns a
    // handle, or -1 when it cannot be used.
    virtual int Load(const std::uint8_t* wav, std::size_t size, const std::string& name) = 0;
    // Starts the sound once from its beginning on a free channel, never waiting; copies may overlap.
    virtual void Play(int handle) = 0;
    virtual void Free(int handle) = 0;
};

// The sound output. Without a working device it stays uninitialised and every play is silent.
class TDXSound {
  public:
    explicit TDXSound(ISoundBackend* backend) : Backend_(backend) {}
    ISoundBackend* Backend() const { return Backend_; }
    bool Initialized() const { return Backend_ != nullptr; }

  private:
    ISoundBackend* Backend_;
};

struct TWaveItem {
    std::string Name;
    std::vector<std::uint8_t> Wave;  // RIFF WAVE, PCM
    int Handle = -1;
};

class TDXWaveList {
  public:
    std::vector<TWaveItem> Items;

    int Count() const { return static_cast<int>(Items.size()); }
    void Add(std::string name, std::vector<std::uint8_t> wave);
    // Attaching prepares every sound on the device; nullptr detaches and frees them, after which a play
    // does nothing.
    void SetDXSound(TDXSound* sound);
    TDXSound* DXSound() const { return Sound_; }
    // Starts item i without waiting; does nothing while detached or for an index outside the list.
    void Play(int i);

  private:
    TDXSound* Sound_ = nullptr;
    void FreeAll();
};

}  // namespace zorvane
