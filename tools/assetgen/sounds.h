// The asset generator's sounds and music: synthesis for each wave item, the WAVE writer, the MIDI tune.
#pragma once
#include <cstdint>
#include <vector>

#include "assets/catalogue_table.h"

namespace zorvane::gen {

// Exactly e.Samples samples in -1..1 at e.Rate.
std::vector<double> MakeSound(const TWaveEntry& e);
// A RIFF WAVE file: PCM, mono, 8 bits per sample.
std::vector<std::uint8_t> WaveFile(const std::vector<double>& samples, int rate);
// A short cheerful tune that loops cleanly, as a standard MIDI file.
std::vector<std::uint8_t> MusicFile();

}  // namespace zorvane::gen
