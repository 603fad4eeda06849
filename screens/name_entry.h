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
void TranslateNameEntry();

void DrawNameEntry();
void HoverNameEntry(int x, int y);
void PressNameEntry(int x, int y);
void EditName(int key);

void ResetNameEntryState();

}  // namespace zorvane
