// The languages the game speaks, one row each: everything that chooses or names a language reads this table
// (the desktop's locale, --lang, --help, the manual page, the catalogue's folder, the worded pictures).
// Adding a language is one row here, its catalogue po/CODE.po and the words of its pictures
// (tools/assetgen/words.h). The manual page's list is read from these rows by CMake (cmake/Languages.cmake),
// so each row stays on one line in this form.
#pragma once
#include <string_view>

namespace zorvane {

struct TLanguageRow {
    std::string_view Code;      // the catalogue's folder (share/locale/CODE/) and po/CODE.po; "" for none
    std::string_view Locales;   // the locale languages it answers to, space-separated: "uk", "nb no"
    std::string_view Option;    // --lang=OPTION
    std::string_view Name;      // in English, for --help and the manual page
    std::string_view Pictures;  // the code in the names of its worded pictures' pieces; "" for the originals
};

// Row 0 is the Russian original, row 1 English, the language a desktop without its own gets.
// A row a line, as CMake reads them.
// clang-format off
inline constexpr TLanguageRow LanguageTable[] = {
    {"", "ru", "ru", "the Russian original", ""},
    {"en", "en", "en", "English", "en"},
    {"de", "de", "de", "German", "de"},
    {"fr", "fr", "fr", "French", "fr"},
    {"es", "es", "es", "Spanish", "es"},
    {"uk", "uk", "uk", "Ukrainian", "uk"},
};
// clang-format on

}  // namespace zorvane
