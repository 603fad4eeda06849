// Name entry: the player's name, filtered, capitalised, at most 10 characters.
#pragma once
#include <string>
#include <string_view>

#include "platform/text.h"

namespace zorvane {

extern std::string PlayerName;  // Windows-1251
// The prompt in the language of the run; the accepted letters are Latin and Cyrillic in every language.
extern TText NamePrompt;
extern const std::string_view NameChars, UpperChars, LowerChars;
// Whether a typed key edits a name: one of NameChars, or Backspace (8).
bool NameKeyAccepted(int key);
// The name with its small letters made capitals, as names are stored.
std::string Capitalised(std::string name);
void TranslateNameEntry();

void DrawNameEntry();
void HoverNameEntry(int x, int y);
void PressNameEntry(int x, int y);
void EditName(int key);

void ResetNameEntryState();

}  // namespace zorvane
