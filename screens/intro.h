// The opening sequence: dedication, intro picture with the legal notice, and the zoom into the menu.
#pragma once
#include <string_view>

namespace zorvane {

extern const std::string_view LegalNotice;

void DrawDedication();  // on the freshly blackened surface, then present
void DrawIntro();
void PressIntro(int x, int y);

}  // namespace zorvane
