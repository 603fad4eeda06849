// The language the player reads: chosen once at start from the desktop's locale (or --lang), Russian until
// then. A language is its row in the table of languages.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/language_table.h"

namespace zorvane {

// A row of LanguageTable. Russian is the original: its texts are the message ids and its pictures the
// catalogue's own; English is named for the fallback of a desktop whose language has no catalogue.
enum class TLanguage : std::uint8_t { Russian = 0, English = 1 };

inline constexpr std::size_t LanguageCount = std::size(LanguageTable);
static_assert(LanguageCount < 256 && LanguageTable[0].Code.empty() && LanguageTable[1].Option == "en");

constexpr const TLanguageRow& LanguageRow(TLanguage language) {
    return LanguageTable[static_cast<std::size_t>(language) < LanguageCount
                             ? static_cast<std::size_t>(language)
                             : 0];
}
constexpr TLanguage LanguageAt(std::size_t row) { return static_cast<TLanguage>(row); }

// The language of a --lang value; none for a value no row has.
std::optional<TLanguage> LanguageOfOption(std::string_view option);
// The --lang values, joined: "ru, en, de or uk" with separator ", " and last " or ", "ru|en|de" with "|".
std::string LanguageOptions(std::string_view separator, std::string_view last);
// The language whose worded pictures this one shows: the first row with its Pictures code, Russian for
// none.
TLanguage PictureLanguage(TLanguage language);

TLanguage CurrentLanguage();
void SetCurrentLanguage(TLanguage language);

}  // namespace zorvane
