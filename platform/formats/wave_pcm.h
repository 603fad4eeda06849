// Reading PCM wave files and resampling them to the sound device's rate ourselves: the mixer's own
// converter spends tens of milliseconds at start-up on our sixteen little sounds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zorvane {

struct TPcmWave {
    int Rate = 0;
    std::vector<float> Samples;  // mono, -1..1
};

// Where the samples of a RIFF WAVE lie and how they are stored.
struct TPcmLayout {
    int Channels = 0, Bits = 0, Rate = 0;
    const std::uint8_t* Data = nullptr;
    std::size_t Frames = 0;
};

// The header of a RIFF WAVE of 8- or 16-bit PCM, mono or stereo, without touching its samples. False for
// anything else.
bool ReadPcmLayout(const std::uint8_t* data, std::size_t size, TPcmLayout& out);

// How many frames ResampleToS16 makes of so many frames at one rate, at another.
std::size_t ResampledFrames(std::size_t frames, int fromRate, int toRate);

// A RIFF WAVE of 8- or 16-bit PCM, mono or stereo (stereo is mixed down). False for anything else.
bool DecodePcmWave(const std::uint8_t* data, std::size_t size, TPcmWave& out);

// Linear resampling to the given rate as interleaved signed 16-bit frames of the given channel count.
std::vector<std::int16_t> ResampleToS16(const TPcmWave& wave, int rate, int channels);

}  // namespace zorvane
