// The start-up step that sets the language: the choice, the catalogue's place, and its reading.
#include "app/language_start.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/desktop_language.h"
#include "platform/translation.h"
#include "screens/texts.h"

#ifndef ZORVANE_LOCALEDIR
#define ZORVANE_LOCALEDIR "/usr/local/share/locale"
#endif

namespace zorvane {

std::string MessageCatalogueFile(TLanguage language) {
    namespace fs = std::filesystem;
    const fs::path file =
        fs::path(LanguageCode(language)) / "LC_MESSAGES" / (std::string(TextDomain) + ".mo");
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    std::vector<fs::path> places;
    if (!ec) {
        places.push_back(exe.parent_path() / "share" / "locale");
        places.push_back(exe.parent_path().parent_path() / "share" / "locale");
    }
    places.emplace_back(ZORVANE_LOCALEDIR);
    for (const fs::path& dir : places) {
        if (fs::is_regular_file(dir / file, ec)) return (dir / file).string();
    }
    return {};
}

namespace {

// Reads the catalogue of a language. When it cannot: false, with what was looked for (the file, or the
// catalogue by name when none is there) and why.
bool ReadCatalogue(TLanguage language, std::string& what, std::string& why) {
    const std::string file = MessageCatalogueFile(language);
    what = file.empty() ? std::string(LanguageCode(language)) + " message catalogue" : file;
    why = "is not installed";
    return !file.empty() && LoadTranslation(file, why);
}

}  // namespace

// DIFFERENCE(english): every text was Russian; an English desktop (or --lang=en) now reads English, from a
// catalogue the originals are the ids of, and every other desktop the Russian original as before.
void StartLanguage(std::optional<TLanguage> asked) {
    // Read from the variables themselves: a desktop may ask for a locale that is not generated here, and
    // the catalogue is read without the C library's locale.
    TLanguage language = asked ? *asked : DesktopLanguage([](const char* name) { return std::getenv(name); });
    ClearTranslation();
    std::string what, why;
    if (language != TLanguage::Russian && !ReadCatalogue(language, what, why)) {
        // DIFFERENCE(english-fallback): a language whose catalogue is missing reads English, as a desktop
        // language the game has no catalogue for does, when the English catalogue is there.
        std::string englishWhat, englishWhy;
        const bool english =
            language != TLanguage::English && ReadCatalogue(TLanguage::English, englishWhat, englishWhy);
        std::fprintf(stderr, "zorvane: %s: %s; the texts %s\n", what.c_str(), why.c_str(),
                     english ? "are in English" : "stay Russian");
        language = english ? TLanguage::English : TLanguage::Russian;
    }
    SetCurrentLanguage(language);
    TranslateScreens();
}

}  // namespace zorvane
