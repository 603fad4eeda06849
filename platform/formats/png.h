// PNG pictures with zlib: writing the back surface (the replay's --dump), reading the window's icon.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvane {

// An 8-bit RGB PNG of RGB565 pixels, rows top down, each channel widened with its low bits filled from the
// high ones as a display shows it. Empty for a size of zero.
std::vector<std::uint8_t> EncodePngRgb565(const std::uint16_t* pixels, int width, int height);

// Reads an 8-bit RGBA PNG that is not interlaced (the icon the generator draws) into width x height RGBA
// bytes, rows top down. Anything else is refused, with why.
bool DecodePngRgba(const std::uint8_t* data, std::size_t size, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& why);

}  // namespace zorvane
