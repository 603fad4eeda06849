// The message catalogue: the .mo reader on good and broken files, the desktop's language from the locale
// variables, and the lookup by the Windows-1251 original.
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/form_main.h"
#include "app/language_start.h"
#include "platform/desktop_language.h"
#include "platform/formats/mo_file.h"
#include "platform/formats/text1251.h"
#include "platform/language.h"
#include "screens/menus.h"
#include "tests/unit/scratch_folder.h"

namespace zorvane::test {
namespace {

// A catalogue as msgfmt lays it out: header, the two tables, then the strings, in either byte order.
std::string MoFile(const std::vector<std::pair<std::string, std::string>>& pairs, bool bigEndian = false) {
    std::string out;
    // Only these numbers change with the byte order; the strings are the same bytes in both. The
    // magic 0x950412de goes out as de 12 04 95 little-endian and as 95 04 12 de big-endian, which
    // is how a reader tells the two apart.
    const auto word = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (bigEndian ? 24 - 8 * i : 8 * i)));
    };
    const auto n = static_cast<std::uint32_t>(pairs.size());
    // The header is seven words, 28 bytes, and each table entry is two words, a length and an
    // offset. For the five entries of Pairs the tables start at 28 and 68 and the strings at 108.
    const std::uint32_t originals = 28, translations = originals + 8 * n;
    std::uint32_t at = translations + 8 * n;
    std::string strings;
    std::vector<std::uint32_t> ids, texts;
    for (const auto& [id, text] : pairs) {
        // The offset is taken before the string is appended, so it counts from the start of the
        // file to the string's first byte.
        ids.push_back(at + static_cast<std::uint32_t>(strings.size()));
        strings += id + '\0';
    }
    for (const auto& [id, text] : pairs) {
        texts.push_back(at + static_cast<std::uint32_t>(strings.size()));
        strings += text + '\0';
    }
    word(0x950412de), word(0), word(n), word(originals), word(translations), word(0), word(0);
    // The length leaves out the closing NUL but counts a NUL inside the string, which is what
    // keeps both forms of a plural entry together.
    for (std::uint32_t i = 0; i < n; ++i)
        word(static_cast<std::uint32_t>(pairs[i].first.size())), word(ids[i]);
    for (std::uint32_t i = 0; i < n; ++i)
        word(static_cast<std::uint32_t>(pairs[i].second.size())), word(texts[i]);
    return out + strings;
}

// One entry for each kind the reader treats differently: the header under the empty id, a plain
// message, one with a context before \x04, a plural and one left untranslated. The sizeof less 1
// keeps the NUL between the plural forms and drops the literal's own.
const std::vector<std::pair<std::string, std::string>> Pairs{
    {"", "Content-Type: text/plain; charset=UTF-8\n"},
    {"ВЫХОД", "EXIT"},
    {"ctx\x04ОПЦИИ", "with a context"},
    {std::string("ОДИН\0МНОГО", sizeof "ОДИН\0МНОГО" - 1), std::string("ONE\0MANY", 8)},
    {"ПУСТО", ""},
};

struct TMoCase {
    const char* Name;
    std::string Bytes;
    bool Ok;
    std::map<std::string, std::string> Messages;
};

TEST(MoFile, ReadsWhatMsgfmtWritesAndRefusesWhatPointsOutside) {
    const std::string good = MoFile(Pairs);
    std::string outside = good;
    outside[28 + 8 + 7] = '\x7f';  // the second original's offset far past the end
    std::string noNul = good;
    noNul.back() = 'x';
    std::string many = good.substr(0, 28);
    many[8] = '\xff', many[9] = '\xff', many[10] = '\xff', many[11] = '\x0f';
    std::string revision = good;
    revision[6] = 2;
    const std::map<std::string, std::string> read{
        {"ВЫХОД", "EXIT"}, {"ctx\x04ОПЦИИ", "with a context"}, {"ОДИН", "ONE"}};
    const TMoCase cases[] = {
        {"little-endian", good, true, read},
        {"big-endian", MoFile(Pairs, true), true, read},
        {"empty catalogue", MoFile({}), true, {}},
        {"no catalogue", "msgid \"x\"\nmsgstr \"y\"\n", false, {}},
        {"cut inside the header", good.substr(0, 10), false, {}},
        {"cut inside the strings", good.substr(0, good.size() - 3), false, {}},
        {"offset outside", outside, false, {}},
        {"string without its NUL", noNul, false, {}},
        {"more messages than bytes", many, false, {}},
        {"unknown revision", revision, false, {}},
    };
    for (const TMoCase& c : cases) {
        std::vector<TMoMessage> messages;
        std::string why;
        EXPECT_EQ(ParseMoFile(c.Bytes, messages, why), c.Ok) << c.Name;
        std::map<std::string, std::string> got;
        for (const TMoMessage& m : messages) got[m.Id] = m.Translation;
        EXPECT_EQ(got, c.Messages) << c.Name;
        EXPECT_EQ(why.empty(), c.Ok) << c.Name << ": " << why;
    }
}

// The header's own rules, on a file of two messages and no header entry: the magic number read in either
// byte order (and the rest of the file then in that order), the revision (major 0 and 1 read, any minor),
// every table and string inside the file with the NUL after each string, and the header entry (the empty
// original) left out wherever it stands while every other entry is kept.
TEST(MoFile, KeepsTheHeadersRules) {
    const std::vector<std::pair<std::string, std::string>> two{{"ВЫХОД", "EXIT"}, {"ОПЦИИ", "OPTIONS"}};
    const std::map<std::string, std::string> both{{"ВЫХОД", "EXIT"}, {"ОПЦИИ", "OPTIONS"}};
    const std::string le = MoFile(two), be = MoFile(two, true);
    // A word of the header (4 bytes at at) set in the file's own byte order.
    const auto with = [](std::string file, std::size_t at, std::uint32_t v, bool bigEndian = false) {
        for (int i = 0; i < 4; ++i) file[at + i] = static_cast<char>(v >> (bigEndian ? 24 - 8 * i : 8 * i));
        return file;
    };
    // The tables: originals at 28, translations at 44; the strings from 60 on, the last one's NUL the
    // file's last byte.
    const std::size_t lastLength = 44 + 8, lastOffset = 44 + 12;
    const std::uint32_t last = static_cast<std::uint32_t>(le.size() - 1 - std::string("OPTIONS").size());
    std::string mixed = le;  // a big-endian magic on a little-endian file
    mixed.replace(0, 4, be.substr(0, 4));
    const TMoCase cases[] = {
        {"big-endian magic, big-endian file", be, true, both},
        {"big-endian magic on a little-endian file", mixed, false, {}},
        {"revision 0.1", with(le, 4, 0x00000001), true, both},
        {"revision 1.0", with(le, 4, 0x00010000), true, both},
        {"revision 1.0, big-endian", with(be, 4, 0x00010000, true), true, both},
        {"revision 1.7", with(le, 4, 0x00010007), true, both},
        {"revision 2.0", with(le, 4, 0x00020000), false, {}},
        {"revision 2.0, big-endian", with(be, 4, 0x00020000, true), false, {}},
        {"revision 65535.0", with(le, 4, 0xFFFF0000), false, {}},
        {"no header entry: the first message kept", le, true, both},
        {"header entry first", MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}, two[0], two[1]}),
         true, both},
        {"header entry last", MoFile({two[0], two[1], {"", "Project-Id-Version: x\n"}}), true, both},
        {"header entry alone", MoFile({{"", "Content-Type: text/plain; charset=UTF-8\n"}}), true, {}},
        {"originals' table past the end", with(le, 12, static_cast<std::uint32_t>(le.size())), false, {}},
        {"translations' table across the end",
         with(le, 16, static_cast<std::uint32_t>(le.size() - 12)),
         false,
         {}},
        {"last string ends at the file's end", le, true, both},
        {"last string's length takes in its NUL", with(le, lastLength, 8), false, {}},
        {"last string's offset one on", with(le, lastOffset, last + 1), false, {}},
        {"last string's offset at the end",
         with(le, lastOffset, static_cast<std::uint32_t>(le.size())),
         false,
         {}},
        {"last string's offset one past the end",
         with(with(le, lastOffset, static_cast<std::uint32_t>(le.size() + 1)), lastLength, 0),
         false,
         {}},
        {"a length past the end", with(le, lastLength, 0xFFFFFFF0), false, {}},
        {"an offset past the end", with(le, lastOffset, 0xFFFFFFF0), false, {}},
        {"more messages than the tables hold", with(le, 8, 3), false, {}},
    };
    ASSERT_EQ(le.substr(last, 7), "OPTIONS");
    for (const TMoCase& c : cases) {
        std::vector<TMoMessage> messages;
        std::string why;
        EXPECT_EQ(ParseMoFile(c.Bytes, messages, why), c.Ok) << c.Name << ": " << why;
        std::map<std::string, std::string> got;
        for (const TMoMessage& m : messages) got[m.Id] = m.Translation;
        EXPECT_EQ(got, c.Messages) << c.Name;
    }
}

struct TLocaleCase {
    std::map<std::string, std::string> Variables;
    TLanguage Expected;
};

// "qaa" and "qab" stand for a language the game has no catalogue for: ISO 639 keeps qaa to qtz for local
// use, so no language the game could ever be translated into has them.
TEST(DesktopLanguage, ReadsTheVariablesAsGettextDoes) {
    using enum TLanguage;
    const TLanguage German = *LanguageOfOption("de"), French = *LanguageOfOption("fr"),
                    Spanish = *LanguageOfOption("es"), Ukrainian = *LanguageOfOption("uk");
    const TLocaleCase cases[] = {
        {{}, Russian},
        {{{"LANG", "C"}}, Russian},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "en"}}, Russian},  // the C locale ignores LANGUAGE
        {{{"LANG", "C.UTF-8"}}, Russian},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "en"}}, English},
        {{{"LANG", "en_US.UTF-8"}}, English},
        {{{"LANG", "en_GB"}}, English},
        {{{"LANG", "en"}}, English},
        {{{"LANG", "ru_RU.UTF-8"}}, Russian},
        // Every form of a locale name: language, territory, codeset, modifier, each alone and together.
        {{{"LANG", "de"}}, German},
        {{{"LANG", "de_AT"}}, German},
        {{{"LANG", "de.UTF-8"}}, German},
        {{{"LANG", "de_DE.UTF-8"}}, German},
        {{{"LANG", "de_DE@euro"}}, German},
        {{{"LANG", "de_DE.ISO-8859-15@euro"}}, German},
        {{{"LANG", "fr_CA.UTF-8"}}, French},
        {{{"LANG", "es_MX.utf8"}}, Spanish},
        {{{"LANG", "uk_UA.UTF-8"}}, Ukrainian},
        {{{"LANG", "ru_UA.KOI8-U"}}, Russian},
        {{{"LANG", "en@quot"}}, English},
        // A language without a catalogue reads English; only C and POSIX keep the originals.
        {{{"LANG", "qaa_QA.UTF-8"}}, English},
        {{{"LANG", "pt_BR.UTF-8"}}, English},
        {{{"LANG", "sr_RS@latin"}}, English},
        {{{"LANG", "de_DE"}, {"LANGUAGE", "pt_BR:fr"}}, French},  // the first of the list the game speaks
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, English},
        {{{"LC_MESSAGES", "uk_UA.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, Russian},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, Russian},
        {{{"LC_ALL", ""}, {"LANG", "es_ES.UTF-8"}}, Spanish},  // empty counts as unset
        {{{"LANG", "ru_RU.UTF-8"}, {"LANGUAGE", "en_GB:ru"}}, English},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ru:en"}}, Russian},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "qaa:qab"}}, German},  // none of the list: the locale's own
        {{{"LANG", "qaa_QA.UTF-8"}, {"LANGUAGE", "qaa::fr_BE@euro"}}, French},
        {{{"LANG", "ru_RU"}, {"LANGUAGE", "english"}}, Russian},
        {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "qaa:C:en"}}, Russian},
        {{{"LANG", "fr_FR.UTF-8"}, {"LANGUAGE", ":"}}, French},
        {{{"LANG", "_DE.UTF-8"}}, English},  // no language at all: not one the game has
    };
    for (const TLocaleCase& c : cases) {
        const auto get = [&](const char* name) -> const char* {
            const auto it = c.Variables.find(name);
            return it == c.Variables.end() ? nullptr : it->second.c_str();
        };
        std::string shown;
        for (const auto& [k, v] : c.Variables) shown += k + "=" + v + " ";
        EXPECT_EQ(DesktopLanguage(get), c.Expected) << shown;
    }
}

// The catalogue, the language and the menu texts outlive a test, so the state is reset on both
// sides of each.
class TranslationTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetModuleState(); }
    void TearDown() override { ResetModuleState(); }
};

// The translation comes back as the catalogue wrote it, in UTF-8, letters outside Windows-1251 and all; an
// original the catalogue lacks comes back as it is, in Windows-1251.
TEST_F(TranslationTest, LooksUpTheWindows1251OriginalAndGivesTheCataloguesUtf8Back) {
    UseTranslation({{"ВЫХОД", "EXIT"},
                    {"ОПЦИИ", "EINSTELLUNGEN — «ÄÖÜß»"},
                    {"options menu\x04ЗВУК", "TON"},
                    {"ЗВУК", "KLANG"}});
    const struct {
        TOriginal Original;
        std::string_view Shown;
        TTextCode Code;
    } cases[] = {
        {"ВЫХОД"_w, "EXIT", TTextCode::Utf8},
        {"ОПЦИИ"_w, "EINSTELLUNGEN — «ÄÖÜß»", TTextCode::Utf8},
        {NC_("options menu", "ЗВУК"_w), "TON", TTextCode::Utf8},
        {"ЗВУК"_w, "KLANG", TTextCode::Utf8},
        {NC_("credits", "ЗВУК"_w), "ЗВУК"_w, TTextCode::Cp1251},  // another context is another entry
        {"ПОМОЩЬ"_w, "ПОМОЩЬ"_w, TTextCode::Cp1251},
    };
    for (const auto& c : cases) {
        const TText t = Translate(c.Original);
        EXPECT_EQ(t.Bytes, c.Shown) << c.Shown;
        EXPECT_EQ(t.Code, c.Code) << c.Shown;
    }
    ClearTranslation();
    EXPECT_EQ(Translate("ВЫХОД"_w).Bytes, "ВЫХОД"_w);
    EXPECT_EQ(Translate("ВЫХОД"_w).Code, TTextCode::Cp1251);
}

TEST_F(TranslationTest, ABrokenCatalogueLeavesTheOriginals) {
    TScratchFolder dir("catalogue");
    const std::string file = (dir.Path / "zorvane.mo").string();
    // With one pair the strings start at byte 44, so 40 bytes end inside the translation's table
    // entry, before its offset. The temporary stream closes at the end of the statement, so the
    // file is complete on disk before it is loaded.
    std::ofstream(file, std::ios::binary) << MoFile({{"ВЫХОД", "EXIT"}}).substr(0, 40);
    // A working translation is in place first, to show that a failed load removes it.
    UseTranslation({{"ВЫХОД", "EXIT"}});
    std::string why;
    EXPECT_FALSE(LoadTranslation(file, why));
    EXPECT_FALSE(why.empty());
    EXPECT_FALSE(HasTranslation());
    EXPECT_EQ(Translate("ВЫХОД"_w), "ВЫХОД"_w);
    // The reason still holds the text of the failure above, so the next check also shows that it
    // is replaced.
    EXPECT_FALSE(LoadTranslation((dir.Path / "none.mo").string(), why));
    EXPECT_EQ(why, "is missing");
}

// The build puts the catalogue where a game run from the build tree, or the tests beside it, find it.
TEST_F(TranslationTest, TheBuildsCatalogueIsFoundAndTheStartPutsItsTextsInPlace) {
    const std::string file = MessageCatalogueFile(TLanguage::English);
    ASSERT_FALSE(file.empty());
    // Compares the files themselves, since the same file may be reached by differently spelled
    // paths.
    EXPECT_TRUE(std::filesystem::equivalent(file, ZORVANE_BUILD_LOCALEDIR "/en/LC_MESSAGES/zorvane.mo"));
    StartLanguage(TLanguage::English);
    EXPECT_EQ(CurrentLanguage(), TLanguage::English);
    EXPECT_EQ(MainMenuItems[0], "START GAME");
    // Going back must restore the Russian menu text, even though the English start has replaced
    // it.
    StartLanguage(TLanguage::Russian);
    EXPECT_EQ(CurrentLanguage(), TLanguage::Russian);
    EXPECT_EQ(MainMenuItems[0], "НАЧАТЬ ИГРУ"_w);
    EXPECT_FALSE(HasTranslation());
}

}  // namespace
}  // namespace zorvane::test
