// The language the player reads: chosen once at start from the desktop's locale (or --lang), Russian until
// then.
#pragma once
#include <cstdint>

namespace zorvane {

// Russian is the original: its texts are the message ids and its pictures the catalogue's own.
enum class TLanguage : std::uint8_t { Russian, English };

TLanguage CurrentLanguage();
void SetCurrentLanguage(TLanguage language);

}  // namespace zorvane
