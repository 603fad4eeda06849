// Registry-export text: unchanged files come back byte for byte, and values set into odd files read back.
#include "platform/formats/settings_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zorvane {
namespace {

// Checks that TRegFile keeps the text it is given, changes only what Set or FitWithin must change,
// and writes output it can parse again. The tests parse literal text, edit it, and then compare
// Text() with exact bytes or look a value up with Find in a second TRegFile. IsRegistryText is
// tested separately, with no TRegFile.
TEST(RegFileTest, UnchangedTextComesBackByteForByte) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded NUL and what follows it; a plain literal would end the
    // string there.
    const std::string texts[] = {
        "",
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\X]\r\n\"a\"=dword:1",
        "[K]\n\"b\"=hex:00,\\\n 01,\\\n",
        "no newline at all",
        "\"a\"=\"\0\"\r\r\n\n\n["s,
        "[]\n[K\n\"=\"\n@\n@=\n\"x\"==\n",
    };
    for (const std::string& text : texts) {
        TRegFile f;
        f.Parse(text);
        EXPECT_EQ(f.Text(), text);
    }
}

// Key and value names match in either case: setting A under k replaces a in the first [K] and
// takes the new spelling. The new c goes after b in the second [K], ahead of the blank line before
// [M]; the absent key N gets its own header at the end.
TEST(RegFileTest, NewValuesGoAtTheEndOfTheKeysLastSection) {
    TRegFile f;
    f.Parse("REGEDIT4\n\n[K]\n\"a\"=dword:00000001\n\n[L]\n\"z\"=\"\"\n\n[K]\n\"b\"=dword:00000002\n\n[M]\n");
    // REG_DWORD data is four little-endian bytes. The explicit length keeps the zeros, where the
    // literal alone would stop after the 3.
    f.Set("K", "c", REG_DWORD, std::string("\3\0\0\0", 4));
    f.Set("k", "A", REG_DWORD, std::string("\4\0\0\0", 4));
    // REG_SZ data carries its terminator, so a lone NUL is the empty string.
    f.Set("N", "d", REG_SZ, std::string("\0", 1));
    EXPECT_EQ(f.Text(),
              "REGEDIT4\n\n[K]\n\"A\"=dword:00000004\n\n[L]\n\"z\"=\"\"\n\n[K]\n\"b\"=dword:00000002\n"
              "\"c\"=dword:00000003\n\n[M]\n\n[N]\n\"d\"=\"\"\n");
}

TEST(RegFileTest, AValueAddedAfterAnOddLastLineReadsBack) {
    const std::string texts[] = {
        "[K]",                       // no line end
        "\r\n[K]\r",                 // a lone CR at the end of a CRLF file
        "[K]\n\"h\"=hex:00,\\",      // hex data cut off in mid-continuation
        "[K]\n\"h\"=hex:00,\\\\\n",  // two backslashes at its end
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        TRegFile f;
        f.Parse(text);
        f.Set("K", "v", REG_DWORD, std::string("\7\0\0\0", 4));
        TRegFile again;
        // Parsing afresh shows that the new line was neither glued to the header nor swallowed as
        // a hex continuation.
        again.Parse(f.Text());
        const TRegFile::TLine* line = again.Find("K", "v");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Type, REG_DWORD);
        EXPECT_EQ(line->Data, std::string("\7\0\0\0", 4));
    }
}

struct TFitCase {
    const char* Title;
    std::string Text;
    std::size_t Limit;
    std::size_t Dropped;
    std::string Want;
};

// A save that would grow past the read limit drops what the game did not write, last first; what it wrote,
// and the key headers it stands under, stay and read back.
TEST(RegFileTest, FittingDropsLinesNotWrittenLastFirstAndKeepsWhatWasWritten) {
    const std::string a7 = "\"a\"=dword:00000007\n";
    // The limit of 43 is met exactly: 9 + 4 + 7 + 19 + 4 bytes remain once the 19-byte x line
    // goes. A limit of 0 cannot be met, so it shows what is kept regardless.
    const TFitCase cases[] = {
        {"within the limit already", "REGEDIT4\n[K]\n; note\n", 1000, 0, "REGEDIT4\n[K]\n; note\n" + a7},
        {"the last line goes first", "REGEDIT4\n[K]\n; note\n[L]\n\"x\"=dword:00000002\n", 43, 1,
         "REGEDIT4\n[K]\n; note\n" + a7 + "[L]\n"},
        {"another key's value of the same name never comes under the key",
         "REGEDIT4\n[L]\n\"a\"=dword:2\n[K]\n\"a\"=dword:1\n", 0, 2, "REGEDIT4\n[K]\n" + a7},
        {"nor does one after a key deletion", "REGEDIT4\n[K]\n\"a\"=dword:1\n[-K]\n\"a\"=dword:2\n", 0, 2,
         "REGEDIT4\n[K]\n" + a7},
        {"padded headers lose their padding, a BOM stays",
         "\xEF\xBB\xBFREGEDIT4" + std::string(50, ' ') + "\r\n  [K]" + std::string(50, ' ') + "\r\n; x\r\n",
         0, 1, "\xEF\xBB\xBFREGEDIT4\r\n[K]\r\n\"a\"=dword:00000007\r\n"},
    };
    for (const TFitCase& c : cases) {
        SCOPED_TRACE(c.Title);
        TRegFile f;
        f.Parse(c.Text);
        f.Set("K", "a", REG_DWORD, std::string("\7\0\0\0", 4));
        // Stripped padding is not counted: the padded case expects 1, for its comment line.
        EXPECT_EQ(f.FitWithin(c.Limit), c.Dropped);
        EXPECT_EQ(f.Text(), c.Want);
        TRegFile again;
        again.Parse(f.Text());
        const TRegFile::TLine* line = again.Find("K", "a");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Data, std::string("\7\0\0\0", 4));
    }
}

TEST(RegFileTest, OnlyTheExportHeaderOrNothingMakesASettingsFile) {
    // Letter case counts, and the header may follow a BOM or spaces but not a blank line.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", true},
        {"\n\r\n \t\n", true},
        {"\xEF\xBB\xBF", true},
        {"Windows Registry Editor Version 5.00", true},
        {"\xEF\xBB\xBF  Windows Registry Editor Version 5.00 \r\n[K]\n", true},
        {"REGEDIT4\n", true},
        {"[HKEY_CURRENT_USER\\Software\\Zorvane]\n\"Music\"=dword:0\n", false},
        {"\nWindows Registry Editor Version 5.00\n", false},
        {"windows registry editor version 5.00\n", false},
        {"REGEDIT5\n", false},
        {"milk\n", false},
    };
    for (const auto& [text, store] : cases) EXPECT_EQ(IsRegistryText(text), store) << text;
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// The bytes a string value holds once read: UTF-8 text converted, any other text taken as the
// Windows-1251 bytes a hand-written file holds.
TEST(RegFileTest, AStringThatIsNoUtf8IsTakenAsItsWindows1251Bytes) {
    struct TCase {
        const char* File;  // the quoted text in the file
        const char* Data;  // what the value holds, Windows-1251
    } cases[] = {
        {"\xD0\x9F\xD0\x95\xD0\xA2\xD0\xAF", "\xCF\xC5\xD2\xDF"},  // ПЕТЯ in UTF-8
        {"\xCF\xC5\xD2\xDF", "\xCF\xC5\xD2\xDF"},                  // ПЕТЯ in Windows-1251
        {"Vasya \xC2\xC0\xD1\xDF", "Vasya \xC2\xC0\xD1\xDF"},      // ASCII and Windows-1251 mixed
        {"\xC0", "\xC0"},                                          // a UTF-8 lead byte cut off
        {"\xE2\x82\xAC", "\x88"},                                  // the euro sign, in both sets
        {"\xEF\xBF\xBD", "?"},                                     // U+FFFD is UTF-8 with no byte of its own
        {"\xC0\xAF", "\xC0\xAF"},                                  // an overlong slash is no UTF-8
        {"\x98", "\x98"},                                          // the one byte the set leaves unassigned
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        TRegFile f;
        f.Parse(std::string("REGEDIT4\n[K]\n\"N\"=\"") + c.File + "\"\n");
        const TRegFile::TLine* line = f.Find("K", "N");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Type, static_cast<std::uint32_t>(REG_SZ));
        EXPECT_EQ(line->Data, std::string(c.Data) + '\0');

        // Written into another value, the same bytes read back.
        f.Set("K", "Moved", REG_SZ, line->Data);
        TRegFile again;
        again.Parse(f.Text());
        ASSERT_NE(again.Find("K", "Moved"), nullptr);
        EXPECT_EQ(again.Find("K", "Moved")->Data, std::string(c.Data) + '\0') << f.Text();
    }
}

TEST(RegFileTest, AValueSetAsItStandsKeepsItsLineAndAChangedOneIsWrittenAnew) {
    const std::string text =
        "REGEDIT4\r\n[K]\r\n\"Name1\"=\"\xCF\xC5\xD2\xDF\"\r\n\"music\"=dword:1\r\n\"S\"=hex(2):41,00\r\n";
    TRegFile f;
    f.Parse(text);
    f.Set("K", "Name1", REG_SZ, std::string("\xCF\xC5\xD2\xDF\0", 5));
    f.Set("K", "Music", REG_DWORD, std::string("\1\0\0\0", 4));
    EXPECT_EQ(f.Text(), text) << "values set as they stand";
    f.Set("K", "S", REG_SZ, std::string("A\0", 2));  // the same text, another type
    f.Set("K", "Music", REG_DWORD, std::string("\0\0\0\0", 4));
    EXPECT_EQ(
        f.Text(),
        "REGEDIT4\r\n[K]\r\n\"Name1\"=\"\xCF\xC5\xD2\xDF\"\r\n\"Music\"=dword:00000000\r\n\"S\"=\"A\"\r\n");
}

}  // namespace
}  // namespace zorvane
