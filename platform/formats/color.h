// Colours as the game names them (0x00BBGGRR, red in the low byte) and their 16-bit display form.
#pragma once
#include <cstdint>

namespace zorvane {

using TColor = std::uint32_t;

constexpr TColor RGB(int r, int g, int b) {
    return static_cast<TColor>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int GetRValue(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GetGValue(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int GetBValue(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clGray = RGB(128, 128, 128);
constexpr TColor clRed = RGB(255, 0, 0);
constexpr TColor clMaroon = RGB(128, 0, 0);
constexpr TColor clYellow = RGB(255, 255, 0);
constexpr TColor clLime = RGB(0, 255, 0);
constexpr TColor clOlive = RGB(128, 128, 0);
constexpr TColor clFuchsia = RGB(255, 0, 255);

// The back surface's pixel format: 5 bits red, 6 green, 5 blue.
constexpr std::uint16_t ToRgb565(int r, int g, int b) {
    return static_cast<std::uint16_t>(((r & 0xF8) << 8) | ((g & 0xFC) << 3) | ((b & 0xF8) >> 3));
}
constexpr std::uint16_t ToRgb565(TColor c) { return ToRgb565(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Back to 8 bits a channel, low bits filled from the high ones as a display does.
constexpr TColor FromRgb565(std::uint16_t p) {
    int r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return RGB((r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2));
}

}  // namespace zorvane
