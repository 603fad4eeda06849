// The chosen language, module state like the settings: one value for the whole run; and the table's
// look-ups.
#include "platform/language.h"

namespace zorvane {

namespace {
TLanguage Current = TLanguage::Russian;
}

// The match is exact, case included: "de" finds German, "DE" gives nothing.
std::optional<TLanguage> LanguageOfOption(std::string_view option) {
    for (std::size_t i = 0; i < LanguageCount; ++i)
        if (LanguageTable[i].Option == option) return LanguageAt(i);
    return std::nullopt;
}

std::string LanguageOptions(std::string_view separator, std::string_view last) {
    std::string list;
    for (std::size_t i = 0; i < LanguageCount; ++i) {
        // The last row gets its own joiner: six rows with ", " and " or " give "ru, en, de, fr, es
        // or uk".
        if (i > 0) list += i + 1 == LanguageCount ? last : separator;
        list += LanguageTable[i].Option;
    }
    return list;
}

TLanguage PictureLanguage(TLanguage language) {
    const std::string_view pictures = LanguageRow(language).Pictures;
    // Russian itself ends here, as does a value outside the table, which LanguageRow() turns into
    // row 0.
    if (pictures.empty()) return TLanguage::Russian;
    for (std::size_t i = 0; i < LanguageCount; ++i)
        if (LanguageTable[i].Pictures == pictures) return LanguageAt(i);
    return TLanguage::Russian;
}

TLanguage CurrentLanguage() { return Current; }
// Pictures with words follow at their next draw, when Prepared() compares languages.
void SetCurrentLanguage(TLanguage language) { Current = language; }

}  // namespace zorvane
