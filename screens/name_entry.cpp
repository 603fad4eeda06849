// Name entry (to be written).
#include "screens/name_entry.h"

namespace zorvane {

std::string PlayerName;
const std::string_view NamePrompt, NameChars, UpperChars, LowerChars;

void DrawNameEntry() {}
void HoverNameEntry(int, int) {}
void PressNameEntry(int, int) {}
void EditName(int) {}
void ResetNameEntryState() { PlayerName.clear(); }

}  // namespace zorvane
