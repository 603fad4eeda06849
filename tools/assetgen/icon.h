// The application icon of the desktop: PNGs of the hicolor sizes and a scalable SVG.
#pragma once
#include <array>
#include <string>

namespace zorvane::gen {

inline constexpr std::array<int, 7> IconSizes = {16, 24, 32, 48, 64, 128, 256};

// Writes HICOLOR/NxN/apps/org.zorvane.Zorvane.png for every size and HICOLOR/scalable/apps/...svg; returns
// how many files could not be written.
int WriteIcons(const std::string& hicolorDir);

}  // namespace zorvane::gen
