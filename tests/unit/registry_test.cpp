// TRegistry over its text file: data types as the reads take them, writes, failed saves, hostile files.
#include "platform/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "tests/unit/scratch_folder.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

// Each test puts registry text or some odd kind of file at one path in a scratch folder, opens a
// TRegistry on it and checks what can be read, what is thrown and what the file holds afterwards.
// Writes are checked both through a second TRegistry, which has to parse the saved file, and
// against the raw bytes. Many tests end the registry's scope before they look at the file, so that
// whatever its destruction does is covered too. The folder goes away with the fixture, so no test
// sees another's file.
class RegistryTest : public ::testing::Test {
  protected:
    // The temporary stream is destroyed at the end of the statement, so the text is flushed and
    // the file closed before a registry opens it. Binary mode keeps the bytes as given.
    void Put(const std::string& text) const { std::ofstream(File, std::ios::binary) << text; }
    // The caller's lines land under \Software\Test and must bring their own line ends.
    void PutValues(const std::string& values) const {
        Put("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\Test]\n" + values);
    }
    std::string Text() const {
        std::ifstream in(File, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    // Members are initialised in the order declared: the folder must exist before Dir copies its
    // path, and File is built from Dir.
    test::TScratchFolder Scratch{"registry"};
    fs::path Dir = Scratch.Path, File = Dir / "store.reg";
};

// An empty optional means that the read must throw, so a row with three empty ones is data that no
// read takes.
struct TTypeCase {
    const char* Data;
    std::optional<std::int32_t> Integer;
    std::optional<std::string> String;
    std::optional<double> Date;
};

TEST_F(RegistryTest, EachReadTakesOnlyItsOwnDataType) {
    // Binary data is little-endian: 01,01,00,00 is 1 + 256 = 257, and the eight date bytes are the
    // double 0x40E1D5C000000000, which is 36526. A dword of FFFFFFFF comes back as the signed -1.
    // Strings given in hex end at the first zero byte, or at the end of the data if there is none.
    // The rows from "hex:" on are empty or malformed.
    const TTypeCase cases[] = {
        {"dword:00000001", 1, {}, {}},
        {"dword:FFFFFFFF", -1, {}, {}},
        {"dword:2a", 42, {}, {}},
        {"hex(4):01,01,00,00", 257, {}, {}},
        {"hex(4):01,00", {}, {}, {}},
        {"\"x\"", {}, "x", {}},
        {"\"\"", {}, "", {}},
        {"hex(2):41,00,42", {}, "A", {}},
        {"hex(1):41,42", {}, "AB", {}},
        {"hex(7):41,00,00", {}, {}, {}},
        {"hex:00,00,00,00,c0,d5,e1,40", {}, {}, 36526.0},
        {"hex(3):00,00,00,00,c0,d5,e1,40", {}, {}, 36526.0},
        {"hex(0):00,00,00,00,c0,d5,e1,40", {}, {}, {}},
        {"hex:00,00,00,00,c0,d5,e1,40,00", {}, {}, {}},
        {"hex:", {}, {}, {}},
        {"dword:", {}, {}, {}},
        {"hex:0g", {}, {}, {}},
        {"hex:00,", {}, {}, {}},
        {"hex:000", {}, {}, {}},
        {"\"open", {}, {}, {}},
        {"\"bad \\n escape\"", {}, {}, {}},
        {"nonsense", {}, {}, {}},
    };
    for (const TTypeCase& c : cases) {
        SCOPED_TRACE(c.Data);
        PutValues(std::string("\"V\"=") + c.Data + "\n");
        TRegistry reg(File.string());
        ASSERT_TRUE(reg.OpenKey("\\Software\\Test", false));
        // The file says "V" and the lookup "v", so names match without regard to case. The value
        // exists even when its data is malformed; only the reads refuse it.
        EXPECT_TRUE(reg.ValueExists("v"));
        if (c.Integer) {
            EXPECT_EQ(reg.ReadInteger("V"), *c.Integer);
            // A bool is the same integer tested against zero, so -1 and 257 are both true.
            EXPECT_EQ(reg.ReadBool("V"), *c.Integer != 0);
        } else {
            EXPECT_THROW(reg.ReadInteger("V"), ERegistryException);
            EXPECT_THROW(reg.ReadBool("V"), ERegistryException);
        }
        if (c.String) {
            EXPECT_EQ(reg.ReadString("V"), *c.String);
        } else {
            EXPECT_THROW(reg.ReadString("V"), ERegistryException);
        }
        if (c.Date) {
            EXPECT_EQ(reg.ReadDateTime("V"), *c.Date);
        } else {
            EXPECT_THROW(reg.ReadDateTime("V"), ERegistryException);
        }
    }
}

TEST_F(RegistryTest, WrongTypeMessageNamesTheValue) {
    PutValues("\"Score1\"=\"x\"\n");
    TRegistry reg(File.string());
    ASSERT_TRUE(reg.OpenKey("\\Software\\Test", false));
    try {
        reg.ReadInteger("Score1");
        // FAIL returns from the test without throwing, so the handler below sees only the
        // registry's own exception.
        FAIL();
    } catch (const ERegistryException& e) {
        EXPECT_STREQ(e.what(), "Invalid data type for 'Score1'");
    }
}

TEST_F(RegistryTest, KeysOpenOnlyWhenThereOrAllowedToBeMade) {
    // Only \Software\A\B has a header of its own. The value after the deletion line must not bring
    // \Software\C into being either.
    Put("REGEDIT4\n[HKEY_CURRENT_USER\\Software\\A\\B]\n\"V\"=dword:00000003\n[-HKEY_CURRENT_"
        "USER\\Software\\C]\n\"W\"="
        "dword:1\n");
    TRegistry reg(File.string());
    EXPECT_FALSE(reg.OpenKey("\\Software\\Missing", false));
    EXPECT_FALSE(reg.OpenKey("\\Software\\C", false)) << "a key deletion line does not make a key";
    EXPECT_TRUE(reg.OpenKey("\\Software\\A", false)) << "a subkey's header makes its parent exist";
    EXPECT_FALSE(reg.ValueExists("V"));
    // This depends on the open just above: from \Software\A, "B" leads to \Software\A\B, where V
    // is 3.
    EXPECT_TRUE(reg.OpenKey("B", false)) << "a path without a leading backslash is below the open key";
    EXPECT_EQ(reg.ReadInteger("V"), 3);
    // A missing value is an empty string to ReadString but an error to ReadInteger.
    EXPECT_EQ(reg.ReadString("Missing"), "");
    EXPECT_THROW(reg.ReadInteger("Missing"), ERegistryException);
    // With no key open, even a value that is in the file is neither found nor read.
    reg.CloseKey();
    EXPECT_FALSE(reg.ValueExists("V"));
    EXPECT_THROW(reg.ReadInteger("V"), ERegistryException);
}

TEST_F(RegistryTest, WritesReadBackAndNothingIsSavedUntilTheKeyCloses) {
    TRegistry reg(File.string());
    ASSERT_TRUE(reg.OpenKey("\\Software\\Test", true));
    reg.WriteInteger("Int", -2);
    reg.WriteBool("Bool", true);
    reg.WriteString("Lines", "a\r\nb");
    // The explicit length of 5 is needed, since a plain literal would end at its zero. Reading
    // gives "ab" back, as strings stop there.
    reg.WriteString("Zero", std::string("ab\0cd", 5));
    // A quarter is exact in binary, so the read can be compared without a tolerance.
    reg.WriteDateTime("Date", 36526.25);
    reg.WriteString("", "default");
    EXPECT_FALSE(fs::exists(File));
    reg.CloseKey();

    TRegistry again(File.string());
    ASSERT_TRUE(again.OpenKey("\\Software\\Test", false));
    EXPECT_EQ(again.ReadInteger("Int"), -2);
    EXPECT_TRUE(again.ReadBool("Bool"));
    EXPECT_EQ(again.ReadString("Lines"), "a\r\nb");
    EXPECT_EQ(again.ReadString("Zero"), "ab");
    EXPECT_EQ(again.ReadDateTime("Date"), 36526.25);
    EXPECT_EQ(again.ReadString(""), "default");
    // A line break cannot stand inside a quoted value, so the text is saved as hex with a closing
    // zero byte.
    EXPECT_NE(Text().find("\"Lines\"=hex(1):61,0d,0a,62,00\n"), std::string::npos) << Text();
    // The empty name is the key's default value, which the file writes as @.
    EXPECT_NE(Text().find("@=\"default\"\n"), std::string::npos) << Text();
}

TEST_F(RegistryTest, AFailedWriteKeepsTheWholeSaveFromHappening) {
    PutValues("\"A\"=dword:00000001\n");
    const std::string before = Text();
    {
        TRegistry reg(File.string());
        EXPECT_FALSE(reg.OpenKey("\\Software\\Other", false));
        try {
            reg.WriteInteger("A", 5);
            FAIL();
        } catch (const ERegistryException& e) {
            EXPECT_STREQ(e.what(), "Failed to set data for 'A'");
        }
        ASSERT_TRUE(reg.OpenKey("\\Software\\Test", false));
        // The key is open now and A exists, yet the write still throws: the earlier failure is
        // remembered.
        EXPECT_THROW(reg.WriteInteger("A", 6), ERegistryException);
    }
    // Compared after the registry is gone, so a save made on destruction would show as well.
    EXPECT_EQ(Text(), before);
}

// A save that fails says the old file is kept only where there was one.
TEST_F(RegistryTest, AFailedSaveSaysWhetherThereIsAnOldFileStill) {
    const fs::path longName = Dir / std::string(250, 'S');  // no room for the temporary file's suffix
    std::ofstream(longName) << "REGEDIT4\n";
    const fs::path link = Dir / "link.reg";
    // The link is made although its target's folder is absent, so the path exists as a link that
    // leads nowhere.
    fs::create_symlink(Dir / "gone" / "store.reg", link);
    const struct {
        fs::path File;
        std::string Why;
    } cases[] = {
        {longName, "cannot be saved: no file can be made in " + Dir.string() +
                       " (File name too long); the old file is kept"},
        {link, "cannot be saved: it is a link to " + Dir.string() + "/gone/store.reg, and the folder " +
                   Dir.string() + "/gone is not there (No such file or directory); nothing was written"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.File);
        TRegistry reg(c.File.string());
        ASSERT_TRUE(reg.OpenKey("\\Software\\Test", true));
        reg.WriteInteger("A", 1);
        try {
            // Opening and writing succeed in both cases; the failure comes out only at the close,
            // which is what saves.
            reg.CloseKey();
            // Not FAIL, which would return and leave the next case untried.
            ADD_FAILURE() << "saved";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.what(), c.Why);
        }
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_FALSE(fs::exists(Dir / "gone")) << "the link's folders are not the game's to make";
}

TEST_F(RegistryTest, HostileFilesAreRefusedAndKept) {
    // A FIFO would block a plain open; a huge file is not ours to read.
    ASSERT_EQ(mkfifo(File.c_str(), 0600), 0);
    {
        TRegistry reg(File.string());
        EXPECT_FALSE(reg.OpenKey("\\Software\\Test", true));
        EXPECT_EQ(reg.LastError(), "is a FIFO, not a file");
    }
    EXPECT_TRUE(fs::is_fifo(File));
    // The FIFO must go first: opening it for writing would wait for a reader that never comes.
    fs::remove(File);

    // 2 << 20 is 2097152 bytes, twice the limit of 1 MiB.
    Put(std::string(2 << 20, 'x'));
    {
        TRegistry reg(File.string());
        EXPECT_FALSE(reg.OpenKey("\\Software\\Test", true));
        EXPECT_EQ(reg.LastError(), "is larger than 1 MiB");
        EXPECT_THROW(reg.WriteInteger("A", 1), ERegistryException);
    }
    EXPECT_EQ(fs::file_size(File), 2u << 20);
}

}  // namespace
}  // namespace zorvane
