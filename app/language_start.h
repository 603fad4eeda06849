// The language of the run, chosen once at start: the one asked for on the command line, else the desktop's.
#pragma once
#include <optional>
#include <string>

#include "platform/language.h"

namespace zorvane {

// The catalogue of a language: share/locale/ beside the executable (a build tree), then under the
// executable's prefix (../share/locale/), then the locale folder the game was configured with; "" when none
// of them holds it.
std::string MessageCatalogueFile(TLanguage language);

// Picks the language, reads its catalogue and puts every screen's texts in place. Without a readable
// catalogue the run reads English, or the Russian originals when the English catalogue is missing too (or
// was the one asked for), after one line on stderr.
void StartLanguage(std::optional<TLanguage> asked);

}  // namespace zorvane
