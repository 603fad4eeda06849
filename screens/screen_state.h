// Which screen is showing and which of its buttons the mouse was last over.
#pragma once
#include <cstdint>

namespace zorvane {

// -1 before the intro, then 0..7 and 9..18; 8 is never used.
extern std::int32_t Screen;

// The screen numbers, signed 32-bit as Screen keeps them.
namespace ScreenNo {
inline constexpr std::int32_t Startup = -1;
inline constexpr std::int32_t Intro = 0;
inline constexpr std::int32_t MainMenu = 1;
inline constexpr std::int32_t NameEntry = 2;
inline constexpr std::int32_t Game = 3;
inline constexpr std::int32_t Credits = 4;
inline constexpr std::int32_t Options = 5;
inline constexpr std::int32_t Victim = 6;
inline constexpr std::int32_t Difficulty = 7;
inline constexpr std::int32_t GameOver = 9;
inline constexpr std::int32_t TopFive = 10;
inline constexpr std::int32_t Sound = 11;
inline constexpr std::int32_t HelpMenu = 12;
inline constexpr std::int32_t HelpGoal = 13;
inline constexpr std::int32_t HelpWeapons = 14;
inline constexpr std::int32_t HelpDifficulty = 15;
// DIFFERENCE(own-faces-screens): a face of the player's own is chosen, framed and named in three screens
// of the game's look, after the numbers the game had.
inline constexpr std::int32_t PictureChooser = 16;
inline constexpr std::int32_t FaceFraming = 17;
inline constexpr std::int32_t FaceNaming = 18;
}  // namespace ScreenNo
// The button under the mouse at the last hover; menus use the slot (-1 outside the column).
extern std::int32_t HoverItem;

void ResetScreenState();

}  // namespace zorvane
