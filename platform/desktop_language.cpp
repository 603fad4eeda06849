// Locale names to the game's languages, and the order in which the locale variables are read.
#include "platform/desktop_language.h"

namespace zorvane {

std::optional<TLanguage> LanguageOfName(std::string_view name) {
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    if (language == "en") return TLanguage::English;
    if (language == "ru") return TLanguage::Russian;
    return std::nullopt;
}

std::string_view LanguageCode(TLanguage language) { return language == TLanguage::English ? "en" : "ru"; }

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
    return LanguageOfName(locale).value_or(TLanguage::Russian);
}

}  // namespace zorvane
