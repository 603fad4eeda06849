// The language chosen from every form a locale name takes: language, territory, codeset and modifier, the
// colon list of LANGUAGE, and the C and POSIX locales. "zz" and "x-none" stand for languages that will never
// have a catalogue of this game.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/desktop_language.h"
#include "platform/language.h"

namespace zorvane {
namespace {

struct TLocaleForm {
    const char* Name;
    std::map<std::string, std::string> Variables;
    TLanguage Expected;
};

class LocaleForms : public ::testing::TestWithParam<TLocaleForm> {};

TEST_P(LocaleForms, ChooseTheLanguageAsGettextReadsTheName) {
    const TLocaleForm& c = GetParam();
    const auto get = [&](const char* name) -> const char* {
        const auto it = c.Variables.find(name);
        return it == c.Variables.end() ? nullptr : it->second.c_str();
    };
    EXPECT_EQ(DesktopLanguage(get), c.Expected);
}

using enum TLanguage;
const TLocaleForm Forms[] = {
    // language[_territory][.codeset][@modifier]: the language alone decides.
    {"Language", {{"LANG", "en"}}, English},
    {"Territory", {{"LANG", "en_AU"}}, English},
    {"Codeset", {{"LANG", "en.UTF-8"}}, English},
    {"TerritoryAndCodeset", {{"LANG", "en_IE.ISO-8859-15"}}, English},
    {"Modifier", {{"LANG", "en@quot"}}, English},
    {"TerritoryAndModifier", {{"LANG", "en_US@euro"}}, English},
    {"EveryPart", {{"LANG", "en_GB.UTF-8@euro"}}, English},
    {"RussianEveryPart", {{"LANG", "ru_RU.KOI8-R@x"}, {"LANGUAGE", "x-none"}}, Russian},
    // A longer code that begins with a known one is another language.
    {"LongerCodeIsAnotherLanguage", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "rue_UA:en"}}, English},
    {"LongerCodeOfEnglish", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "enm_GB:ru"}}, Russian},
    // LANGUAGE: its entries in turn, each in any of the forms, empty ones passed over.
    {"ListFirstKnownWins", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "zz:x-none:en"}}, English},
    {"ListEntriesInEveryForm",
     {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "zz_ZZ.UTF-8@x:en_GB.UTF-8@euro"}},
     English},
    {"ListRussianBeforeEnglish", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "x-none:ru_UA:en"}}, Russian},
    {"ListLeadingColon", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", ":en"}}, English},
    {"ListTrailingColon", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en:"}}, English},
    {"ListEmptyEntries", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "zz:::en"}}, English},
    {"ListOfUnknownsLeavesTheLocale", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zz:x-none"}}, English},
    {"EmptyListLeavesTheLocale", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", ""}}, English},
    {"ListOfColonsLeavesTheLocale", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "::"}}, English},
    // C and POSIX: as the locale they keep the originals and LANGUAGE is not read; as an entry of
    // LANGUAGE they stop the list there.
    {"LocaleC", {{"LANG", "C"}, {"LANGUAGE", "en"}}, Russian},
    {"LocalePosix", {{"LC_ALL", "POSIX"}, {"LANGUAGE", "en"}}, Russian},
    {"MessagesC", {{"LC_MESSAGES", "C"}, {"LANG", "en_US.UTF-8"}}, Russian},
    {"CWithACodesetReadsTheList", {{"LANG", "C.UTF-8"}, {"LANGUAGE", "zz:en"}}, English},
    {"ListStopsAtC", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "zz:C:en"}}, Russian},
    {"ListStopsAtPosix", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "POSIX:en"}}, Russian},
    {"ListStopsAtCAtItsEnd", {{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "x-none:C"}}, Russian},
    {"ListEnglishBeforeC", {{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en:C"}}, English},
    // Which variable names the locale: LC_ALL, then LC_MESSAGES, then LANG, an empty one as if unset.
    {"LcAllOverMessages", {{"LC_ALL", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU.UTF-8"}}, English},
    {"MessagesOverLang", {{"LC_MESSAGES", "ru_RU.UTF-8"}, {"LANG", "en_US.UTF-8"}}, Russian},
    {"EmptyMessagesPassedOver", {{"LC_MESSAGES", ""}, {"LANG", "en_US.UTF-8"}}, English},
    {"OtherCategoriesNotRead", {{"LC_CTYPE", "en_US.UTF-8"}, {"LC_TIME", "en_US.UTF-8"}}, Russian},
    {"NoLocaleAtAllIgnoresTheList", {{"LANGUAGE", "en"}}, Russian},
};

INSTANTIATE_TEST_SUITE_P(Cases, LocaleForms, ::testing::ValuesIn(Forms),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace zorvane
