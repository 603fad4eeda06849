// The three help pages and the credits sequence.
#pragma once
#include <array>
#include <string_view>

#include "platform/text.h"

namespace zorvane {

// Where a help page puts its lines: the point size, the left edge, and the top of line i (counted from 1).
struct THelpLayout {
    int Size, X, Top, Step;
    constexpr int LineTop(int i) const { return Top + Step * i; }
};
inline constexpr THelpLayout GoalLayout{10, 250, 380, 16};
inline constexpr THelpLayout WeaponsLayout{9, 20, 380, 16};
inline constexpr THelpLayout DifficultyLayout{12, 70, 410, 18};

// The pages' texts in the language of the run; an empty entry is an empty line between
// paragraphs.
extern TText GoalTitle, WeaponsTitle, DifficultyTitle;
extern std::array<TText, 11> GoalText;
extern std::array<TText, 14> WeaponsText;
extern std::array<TText, 9> DifficultyText;
// Groups of a heading and names, each closed by an empty entry; the last entry is the end marker.
extern std::array<TText, 15> Credits;
// Puts the texts of the current catalogue in place; the drawing then looks nothing up.
void TranslateHelp();

void DrawHelpGoal();
void DrawHelpWeapons();
void DrawHelpDifficulty();
void DrawCredits();
// One step of the credits; DXTimerAbout's handler, and called by DrawCredits for the first group.
void CreditsStep();
void HoverHelpPage(int x, int y);
void PressHelpPage(int x, int y);

}  // namespace zorvane
