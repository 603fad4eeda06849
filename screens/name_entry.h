// Name entry: the player's name, filtered, capitalised, at most 10 characters.
#pragma once
#include <string>
#include <string_view>

namespace zorvane {

extern std::string PlayerName;  // Windows-1251
extern const std::string_view NamePrompt, NameChars, UpperChars, LowerChars;

void DrawNameEntry();
void HoverNameEntry(int x, int y);
void PressNameEntry(int x, int y);
void EditName(int key);

void ResetNameEntryState();

}  // namespace zorvane
