// Writing the back surface as a PNG picture (the replay's --dump), with zlib for the compression.
#pragma once
#include <cstdint>
#include <vector>

namespace zorvane {

// An 8-bit RGB PNG of RGB565 pixels, rows top down, each channel widened with its low bits filled from the
// high ones as a display shows it. Empty for a size of zero.
std::vector<std::uint8_t> EncodePngRgb565(const std::uint16_t* pixels, int width, int height);

}  // namespace zorvane
