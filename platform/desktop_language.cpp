// Locale names to the game's languages, and the order in which the locale variables are read.
#include "platform/desktop_language.h"

#include <string>

namespace zorvane {

namespace {

// The row whose locale list holds this name exactly.
std::optional<TLanguage> RowAnswering(std::string_view name) {
    for (std::size_t i = 0; i < LanguageCount; ++i) {
        std::string_view list = LanguageTable[i].Locales;
        while (!list.empty()) {
            const std::size_t space = list.find(' ');
            if (list.substr(0, space) == name) return LanguageAt(i);
            list = space == std::string_view::npos ? std::string_view{} : list.substr(space + 1);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<TLanguage> LanguageOfName(std::string_view name) {
    // language[_territory][.codeset][@modifier]; the codeset names no language.
    const std::size_t at = name.find('@');
    const std::string_view modifier = at == std::string_view::npos ? std::string_view{} : name.substr(at);
    const std::string_view head = name.substr(0, std::min(name.find('.'), at));
    const std::string_view language = head.substr(0, head.find('_'));
    if (language.empty()) return std::nullopt;
    // As gettext looks for catalogues: the most particular name first, the language alone last.
    const std::string candidates[] = {std::string(head) + std::string(modifier), std::string(head),
                                      std::string(language) + std::string(modifier), std::string(language)};
    for (const std::string& c : candidates)
        if (const auto l = RowAnswering(c)) return l;
    return std::nullopt;
}

std::string_view LanguageCode(TLanguage language) { return LanguageRow(language).Code; }

TLanguage DesktopLanguage(const std::function<const char*(const char*)>& getenv) {
    const auto value = [&](const char* name) {
        const char* v = getenv(name);
        return std::string_view(v != nullptr ? v : "");
    };
    std::string_view locale = value("LC_ALL");
    if (locale.empty()) locale = value("LC_MESSAGES");
    if (locale.empty()) locale = value("LANG");
    if (locale.empty() || locale == "C" || locale == "POSIX") return TLanguage::Russian;
    // Russian counts as a language with texts, the originals: "ru:en" asks for Russian first, where gettext
    // itself, finding no Russian catalogue, would go on to English.
    std::string_view list = value("LANGUAGE");
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        if (entry == "C" || entry == "POSIX")
            return TLanguage::Russian;  // gettext stops at them, untranslated
        if (const auto l = LanguageOfName(entry)) return *l;
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    // The C locale with a codeset ("C.UTF-8") is still the C locale.
    if (locale.starts_with("C.")) return TLanguage::Russian;
    // DIFFERENCE(english-fallback): a desktop in a language the game has no catalogue for reads English,
    // the language players of other tongues most often read, rather than the Russian original.
    return LanguageOfName(locale).value_or(TLanguage::English);
}

}  // namespace zorvane
