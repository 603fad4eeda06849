// The language the desktop asks for, read from the locale variables themselves, so that it holds also where
// the locale is not generated on the machine.
#pragma once
#include <functional>
#include <optional>
#include <string_view>

#include "platform/language.h"

namespace zorvane {

// The language a locale or language name stands for ("en", "en_GB.UTF-8", "ru_RU@latin"), as gettext
// looks for a catalogue: language_TERRITORY@modifier, then without the modifier, then the language with its
// modifier, then alone, each against the table's locale lists; none for a language the game has no texts in.
std::optional<TLanguage> LanguageOfName(std::string_view name);

// The catalogue's folder name of a language other than the original: "en"; "" for the original.
std::string_view LanguageCode(TLanguage language);

// As gettext chooses: the locale of messages is LC_ALL, else LC_MESSAGES, else LANG; the C and POSIX
// locales (and none at all) keep the originals. Otherwise the first entry of the colon-separated LANGUAGE
// that the game has texts in (a C or POSIX entry stops there, at the originals), else the locale's own
// language, else English.
TLanguage DesktopLanguage(const std::function<const char*(const char*)>& getenv);

}  // namespace zorvane
