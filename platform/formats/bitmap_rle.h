// What the bitmap reader shares with its run-length decoder: the palette rule and the RLE8/RLE4 expansion.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/picture.h"

namespace zorvane {

// An index past a short palette shows black, as the system's own reader does.
inline TColor BmpPaletteColor(const std::vector<TColor>& palette, std::uint32_t index) {
    return index < palette.size() ? palette[index] : clBlack;
}

// Expands run-length pixel data (bits 8 for RLE8, 4 for RLE4; rows bottom-up) into pic, which already has
// the bitmap's size. Pixels that the data skips (end of line, delta, an early end of bitmap) keep the first
// palette colour. False, with the reason, when the bytes run out before the end-of-bitmap mark.
bool DecodeBmpRle(const std::uint8_t* data, std::size_t size, int bits, const std::vector<TColor>& palette,
                  TPicture& pic, std::string& error);

}  // namespace zorvane
