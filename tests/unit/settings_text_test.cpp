// Registry-export text: unchanged files come back byte for byte, and values set into odd files read back.
#include "platform/formats/settings_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvane {
namespace {

TEST(RegFileTest, UnchangedTextComesBackByteForByte) {
    using namespace std::string_literals;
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

TEST(RegFileTest, NewValuesGoAtTheEndOfTheKeysLastSection) {
    TRegFile f;
    f.Parse("REGEDIT4\n\n[K]\n\"a\"=dword:00000001\n\n[L]\n\"z\"=\"\"\n\n[K]\n\"b\"=dword:00000002\n\n[M]\n");
    f.Set("K", "c", REG_DWORD, std::string("\3\0\0\0", 4));
    f.Set("k", "A", REG_DWORD, std::string("\4\0\0\0", 4));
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
        again.Parse(f.Text());
        const TRegFile::TLine* line = again.Find("K", "v");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->Type, REG_DWORD);
        EXPECT_EQ(line->Data, std::string("\7\0\0\0", 4));
    }
}

}  // namespace
}  // namespace zorvane
