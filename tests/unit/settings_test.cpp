// The settings and the top five against the store: reading rules, defaults, write order, round trip, file
// place.
#include "app/settings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/formats/text1251.h"
#include "platform/registry.h"
#include "tests/unit/scratch_folder.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

// A file with the given bytes, its folders made as needed.
void PutAt(const fs::path& file, const std::string& text) {
    // An existing folder is no error here, so a test may plant several files in one place.
    fs::create_directories(file.parent_path());
    // Binary mode keeps "\r\n" and Windows-1251 bytes as given. The stream is a temporary, so the
    // file is closed and complete before the function returns.
    std::ofstream(file, std::ios::binary) << text;
}

// The bytes of a regular file (or of the one a link leads to); nothing for anything else.
std::optional<std::string> Contents(const fs::path& file) {
    // The check follows links, so a dangling link and a folder both give nullopt. That lets a
    // before and after comparison hold for them as well as for a file.
    if (!fs::is_regular_file(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    // An empty file comes back as an engaged optional holding "", which is different from the
    // nullopt of a file that is not there.
    return ss.str();
}

// Points XDG_CONFIG_HOME and HOME at a private folder for one test and puts both back afterwards.
class TEnvHome {
  public:
    // The member initialisers have already run, so Dir is valid here. The old values must be saved
    // before setenv replaces them. The two folders are only named, not created, so a test begins
    // with an empty Dir.
    TEnvHome() {
        Save("XDG_CONFIG_HOME", Xdg_);
        Save("HOME", Home_);
        // The path built here dies at the end of the statement, which is fine because setenv
        // copies the string.
        setenv("XDG_CONFIG_HOME", (Dir / "config").c_str(), 1);
        setenv("HOME", (Dir / "home").c_str(), 1);
    }
    // The body runs before the members are destroyed, so the environment stops pointing at the
    // scratch folder before Scratch itself goes.
    ~TEnvHome() {
        Restore("XDG_CONFIG_HOME", Xdg_);
        Restore("HOME", Home_);
    }
    // The place is spelled out here and not asked of the program, so the tests hold their own idea
    // of where the store lies.
    fs::path File() const { return Dir / "config" / "zorvane" / "settings.reg"; }
    void Put(const std::string& text) const { PutAt(File(), text); }
    // A store that is not there and an empty one both read as "". Use Contents where the
    // difference matters.
    std::string Text() const { return Contents(File()).value_or(""); }
    // What the game does at a save, and at its next start.
    void SaveStore() const {
        // Each call builds its own TRegistry, so the save and the load share no registry object,
        // just as two runs of the game would not.
        TRegistry reg(File());
        SaveSettingsTo(reg);
    }
    void LoadStore() const {
        TRegistry reg(File());
        LoadSettingsFrom(reg);
    }
    void SaveThenReload() const {
        SaveStore();
        // Without this reset a load that changed nothing would still pass, because the globals
        // would hold the very values just saved.
        ResetSettingsState();
        LoadStore();
    }

    test::TScratchFolder Scratch{"settings"};
    // Copied from Scratch, so it has to be declared after it: members are initialised in the order
    // of declaration.
    fs::path Dir = Scratch.Path;

  private:
    static void Save(const char* name, std::optional<std::string>& into) {
        // The text is copied because a later setenv may invalidate the pointer from getenv. A
        // variable that is not set leaves the optional empty.
        if (const char* v = std::getenv(name)) into = v;
    }
    // An empty optional means the variable was not set, so it is removed again. Setting it to ""
    // would leave the process with a variable it did not have before.
    static void Restore(const char* name, const std::optional<std::string>& from) {
        if (from) {
            setenv(name, from->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::optional<std::string> Xdg_, Home_;
};

// Everything the store keeps, for comparing whole states.
struct TState {
    // The initialisers are the tests' own statement of the defaults: music and sound on, each
    // level 2. A default-built TState is therefore what a load of an absent store must give.
    bool Music = true, Sound = true;
    // Held as int, so a failed comparison prints a number; gtest prints a byte as a character.
    int Time = 2, Weapon = 2, Energy = 2;
    // Places are numbered 1 to 5 and used as indexes directly. Slot 0 travels along when the array
    // is copied but is never compared.
    std::array<TTopFiveEntry, 6> Rows;

    TState() {
        for (int n = 1; n <= 5; ++n) Rows[n] = EmptyRow();
    }
    // Takes a copy of the game's globals, so a later load or reset does not change the snapshot.
    static TState Current() {
        TState s;
        s.Music = MusicOn;
        s.Sound = SoundOn;
        s.Time = TimeLevel;
        s.Weapon = WeaponLevel;
        s.Energy = EnergyLevel;
        s.Rows = TopFive;
        return s;
    }
    // The reverse of Current: puts this state into the globals, which is where SaveSettingsTo is
    // expected to find it.
    void MakeCurrent() const {
        MusicOn = Music;
        SoundOn = Sound;
        // Only 0 to 255 survives the cast; a test that set 256 would silently store 0.
        TimeLevel = static_cast<std::uint8_t>(Time);
        WeaponLevel = static_cast<std::uint8_t>(Weapon);
        EnergyLevel = static_cast<std::uint8_t>(Energy);
        TopFive = Rows;
    }
};

// EXPECT and not ASSERT, so one run shows each field that differs. Dates are compared exactly:
// they pass through the store as the raw eight bytes of the double, so no rounding is allowed for.
void ExpectSame(const TState& want, const TState& got) {
    EXPECT_EQ(want.Music, got.Music);
    EXPECT_EQ(want.Sound, got.Sound);
    EXPECT_EQ(want.Time, got.Time);
    EXPECT_EQ(want.Weapon, got.Weapon);
    EXPECT_EQ(want.Energy, got.Energy);
    for (int n = 1; n <= 5; ++n) {
        EXPECT_EQ(want.Rows[n].Name, got.Rows[n].Name) << "row " << n;
        EXPECT_EQ(want.Rows[n].Date, got.Rows[n].Date) << "row " << n;
        EXPECT_EQ(want.Rows[n].Score, got.Rows[n].Score) << "row " << n;
    }
}

constexpr const char* kKeyLine = "[HKEY_CURRENT_USER\\Software\\Zorvane]\n";

// A store file holding the game's key with the given value lines.
std::string Store(const std::string& values) {
    // Lines end in "\n" here, so cases about CRLF files write their text out themselves. The
    // caller ends its own value lines; nothing is added after them.
    return std::string("Windows Registry Editor Version 5.00\n\n") + kKeyLine + values;
}

// The value lines of a full store in which every score is 9.
std::string AllScores9Except(int skip) {
    // Music and Sound are written with their default values, so only the scores make the loaded
    // state differ from the defaults. A skip outside 1 to 5 leaves no row out.
    std::string out = "\"Music\"=dword:00000001\n\"Sound\"=dword:00000001\n";
    for (int n = 1; n <= 5; ++n) {
        if (n != skip) out += "\"Score" + std::to_string(n) + "\"=dword:00000009\n";
    }
    return out;
}

// A date value line of row n, the double's eight bytes as the store writes them.
std::string StoredDate(int n, double date) {
    unsigned char b[8];
    // Copies the bytes in the machine's own order. On a little-endian machine 36526.0 becomes
    // 00,00,00,00,c0,d5,e1,40, the form the expected texts below spell out.
    std::memcpy(b, &date, 8);
    std::string line = "\"Date" + std::to_string(n) + "\"=hex:";
    // Room for the longest piece, a comma and two digits such as ",e1", and the closing zero.
    char hex[4];
    for (int i = 0; i < 8; ++i) {
        // The first byte goes without a comma, the other seven bring their own in front, so the
        // line does not end in one.
        std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : ",%02x", b[i]);
        line += hex;
    }
    return line + "\n";
}

struct TLoadCase {
    // Shown by gtest beside the test's name when a case fails, through PrintTo.
    const char* Title;
    std::optional<std::string> File;      // nullopt: no file at all
    std::function<void(TState&)> Expect;  // what differs from the defaults
    std::string Message;                  // what goes to stderr, each "@" standing for "zorvane: FILE: "
};

// A message as the tests write it: "@" for the part that names the store's file.
std::string Expand(const std::string& message, const fs::path& file) {
    // "@" is replaced wherever it stands, so an expected message cannot contain a literal one. A
    // message with two "@" lines gets the file's path twice.
    std::string out;
    for (char c : message) {
        if (c == '@') {
            out += "zorvane: " + file.string() + ": ";
        } else {
            out += c;
        }
    }
    return out;
}

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of TLoadCase.
// Without it a failure would show the object's raw bytes.
void PrintTo(const TLoadCase& c, std::ostream* os) { *os << c.Title; }

class SettingsLoadTest : public ::testing::TestWithParam<TLoadCase> {};

// Plants the file, resets the globals, loads, then compares both stderr and the whole state with
// the defaults as changed by the case. Comparing the whole state also catches a value that leaks
// into a neighbouring field.
TEST_P(SettingsLoadTest, ReadsTheStore) {
    const TLoadCase& c = GetParam();
    TEnvHome home;
    // With nullopt not even the settings folder is made, as on a first run.
    if (c.File) home.Put(*c.File);
    ResetSettingsState();
    TState want;
    // A null Expect means plain defaults; calling an empty std::function would throw.
    if (c.Expect) c.Expect(want);

    // Capturing starts before the TRegistry is built, so a message from opening the file counts as
    // well as one from reading a value.
    testing::internal::CaptureStderr();
    TRegistry reg(home.File());
    LoadSettingsFrom(reg);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Expand(c.Message, home.File()));
    ExpectSame(want, TState::Current());
}

// Music 0 stands under a sibling key. A reader that ignored the key line would switch the music
// off and fail the case.
const std::string kNoKey =
    "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Other]\n"
    "\"Music\"=dword:00000000\n";

// gtest allows only letters, digits and underscores in these names, so cases are called Case0,
// Case1 and so on. A value of the wrong type costs only itself: the others in the file are still
// read. Messages come in the order the game reads, not that of the file: with a bad Score2 line
// before a bad Music line, Music is reported first. The last minute kept is 2958465 + 1439/1440,
// which is 23:59 of that day.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsLoadTest,
    ::testing::Values(
        TLoadCase{"first run, no file", std::nullopt, nullptr, ""},
        TLoadCase{"file without the key", kNoKey, nullptr, ""},
        TLoadCase{"key with only Music 0", Store("\"Music\"=dword:00000000\n"),
                  [](TState& s) { s.Music = false; }, ""},
        TLoadCase{"row 3's score missing", Store(AllScores9Except(3)),
                  [](TState& s) {
                      // Row 3 stays at the default score 0: a gap in the table does not stop the
                      // rows after it from being read.
                      for (int n : {1, 2, 4, 5}) s.Rows[n].Score = 9;
                  },
                  ""},
        TLoadCase{"a 15-character name is cut to 10", Store("\"Name2\"=\"ABCDEFGHIJKLMNO\"\n"),
                  [](TState& s) { s.Rows[2].Name = "ABCDEFGHIJ"; }, ""},
        TLoadCase{
            "levels keep their low 8 bits, unchecked",
            Store("\"TimeLevel\"=dword:00000007\n\"WeaponLevel\"=dword:0000012c\n\"EnergyLevel\"=dword:0\n"),
            [](TState& s) {
                // The 7 is kept although it is no special case. Hex 12c is 300, and 300 - 256
                // leaves 44. The score in the next case is cut the same way at 16 bits: hex 11170
                // is 70000, and 70000 - 65536 leaves 4464.
                s.Time = 7;
                s.Weapon = 44;
                s.Energy = 0;
            },
            ""},
        TLoadCase{"a score keeps its low 16 bits", Store("\"Score1\"=dword:00011170\n"),
                  [](TState& s) { s.Rows[1].Score = 4464; }, ""},
        TLoadCase{"Music 5 is on", Store("\"Music\"=dword:00000005\n\"Sound\"=dword:00000000\n"),
                  [](TState& s) { s.Sound = false; }, ""},
        TLoadCase{"Boolean of the wrong type", Store("\"Music\"=\"0\"\n\"Sound\"=dword:00000000\n"),
                  [](TState& s) { s.Sound = false; },
                  "@Invalid data type for 'Music'; its default is used\n"},
        TLoadCase{
            "level of the wrong type", Store("\"TimeLevel\"=hex:03,00,00,00\n\"WeaponLevel\"=dword:3\n"),
            [](TState& s) { s.Weapon = 3; }, "@Invalid data type for 'TimeLevel'; its default is used\n"},
        TLoadCase{"name of the wrong type", Store("\"Name1\"=dword:00000001\n\"Score1\"=dword:5\n"),
                  [](TState& s) { s.Rows[1].Score = 5; },
                  "@Invalid data type for 'Name1'; its default is used\n"},
        TLoadCase{"date of the wrong type", Store("\"Date1\"=\"36526\"\n"), nullptr,
                  "@Invalid data type for 'Date1'; its default is used\n"},
        TLoadCase{"score of the wrong type", Store("\"Score4\"=hex(b):05,00,00,00,00,00,00,00\n"), nullptr,
                  "@Invalid data type for 'Score4'; its default is used\n"},
        TLoadCase{"a date of 7 bytes", Store("\"Date2\"=hex:00,00,00,c0,d5,e1,40\n"), nullptr,
                  "@Invalid data type for 'Date2'; its default is used\n"},
        TLoadCase{"a date that is not a number", Store("\"Date2\"=hex:00,00,00,00,00,00,f8,7f\n"), nullptr,
                  "@Invalid data type for 'Date2'; its default is used\n"},
        // The ends of what the store keeps: 1 January 100 and 31 December 9999, and the days beyond them.
        TLoadCase{"the first day stored", Store(StoredDate(1, -657434.0)),
                  [](TState& s) { s.Rows[1].Date = -657434.0; }, ""},
        // Before 30 December 1899 the time of day is the fraction below the day's number: noon is -657434.5.
        TLoadCase{"noon of the first day stored", Store(StoredDate(1, -657434.5)),
                  [](TState& s) { s.Rows[1].Date = -657434.5; }, ""},
        TLoadCase{"the day before the first", Store(StoredDate(1, -657435.0)), nullptr,
                  "@Invalid data type for 'Date1'; its default is used\n"},
        TLoadCase{"the last minute stored", Store(StoredDate(4, 2958465.0 + 1439.0 / 1440)),
                  [](TState& s) { s.Rows[4].Date = 2958465.0 + 1439.0 / 1440; }, ""},
        TLoadCase{"the day after the last", Store(StoredDate(4, 2958466.0)), nullptr,
                  "@Invalid data type for 'Date4'; its default is used\n"},
        TLoadCase{"a date of 8 bytes, over continuation lines",
                  Store("\"Date5\"=hex:00,00,00,00,\\\n  d0,d5,e1,40\n"),
                  [](TState& s) { s.Rows[5].Date = 36526.5; }, ""},
        TLoadCase{"malformed lines for read values",
                  Store("\"Score2\"=dword:xyz\n\"Music\"=dword:123456789\n"), nullptr,
                  "@Invalid data type for 'Music'; its default is used\n"
                  "@Invalid data type for 'Score2'; its default is used\n"},
        TLoadCase{"hex(2) is a string, ending at the first zero", Store("\"Name3\"=hex(2):41,42,00,43\n"),
                  [](TState& s) { s.Rows[3].Name = "AB"; }, ""},
        TLoadCase{"an empty string value", Store("\"Name4\"=hex(1):\n"),
                  [](TState& s) { s.Rows[4].Name = ""; }, ""},
        TLoadCase{
            "names and key match in any case",
            "REGEDIT4\n[hkey_current_user\\SOFTWARE\\zorvane]\n\"MUSIC\"=dword:00000000\n\"name1\"=\"x\"\n",
            [](TState& s) {
                // This file also begins with the older REGEDIT4 header and has no blank line
                // before the key; neither may keep the values from being read.
                s.Music = false;
                s.Rows[1].Name = "x";
            },
            ""},
        TLoadCase{"Cyrillic and escapes", Store("\"Name1\"=\"Вя \\\"Ёж\\\" \\\\\"\n"),
                  [](TState& s) { s.Rows[1].Name = std::string("Вя \"Ёж\" \\"_w); }, ""},
        TLoadCase{"CRLF file, the last line of a value wins",
                  "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Zorvane]\r\n"
                  "\"Sound\"=dword:00000000\r\n\"Sound\"=dword:00000001\r\n\"TimeLevel\"=dword:00000003\r\n",
                  [](TState& s) { s.Time = 3; }, ""},
        TLoadCase{"a deleted value is absent", Store("\"Music\"=dword:00000000\n\"Music\"=-\n"), nullptr,
                  ""}),
    [](const testing::TestParamInfo<TLoadCase>& p) { return "Case" + std::to_string(p.index); });

// A state in which every value differs from its default, with text that needs escaping and converting.
TState Unusual() {
    TState s;
    s.Music = false;
    s.Sound = true;
    // 255 and the 0 below are the two ends of what a byte holds, so a range check or a signed type
    // on the way would show.
    s.Time = 255;
    s.Weapon = 0;
    s.Energy = 3;
    // Indexed by row number, so the first entry is a filler that is never read. The others hold
    // Cyrillic, a quote and a backslash, and an empty name, each within the 10 characters a load
    // keeps.
    const std::string names[] = {"", std::string("Вася"_w), "a\"b\\c", std::string("ЁЖИК ёжик"_w), "", ""};
    for (int n = 1; n <= 5; ++n) {
        // The eighth of a day has an exact binary form, so row 1's 45001.125 can be compared with
        // ==. Scores run from 65534 down to 65530 and would turn negative in a signed 16-bit type.
        s.Rows[n] = TTopFiveEntry{names[n], 45000.0 + n + 0.125, static_cast<std::uint16_t>(65535 - n)};
    }
    s.Rows[5].Name = "";
    return s;
}

// Twenty is 2 switches, 3 levels and 5 rows of 3 values. The state is kept in want, because the
// globals are reset and refilled on the way.
TEST(SettingsStoreTest, SaveThenLoadGivesBackAllTwentyValues) {
    TEnvHome home;
    TState want = Unusual();
    want.MakeCurrent();
    testing::internal::CaptureStderr();
    // Nothing may be printed by either half: a warning here would mean the game rejects what it
    // has just written.
    home.SaveThenReload();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ExpectSame(want, TState::Current());
}

TEST(SettingsStoreTest, AFreshSaveWritesEveryValueInTheGamesOrder) {
    TEnvHome home;
    TState().MakeCurrent();
    // One score with four different digits shows that a dword is written as plain hex, high digit
    // first and padded to eight places.
    TopFive[2].Score = 0x1234;
    // The folder does not exist yet, so the save has to create it as well as the file.
    home.SaveStore();
    // The order is part of what is tested: the switches, then name, date and score row by row,
    // then the levels. The whole text is compared, so a swapped or extra line fails.
    std::string want = Store("\"Music\"=dword:00000001\n\"Sound\"=dword:00000001\n");
    for (int n = 1; n <= 5; ++n) {
        std::string num = std::to_string(n);
        want += "\"Name" + num + "\"=\"[пусто]\"\n";
        // These are the bytes of 36526.0, the date an empty row carries.
        want += "\"Date" + num + "\"=hex:00,00,00,00,c0,d5,e1,40\n";
        want += "\"Score" + num + "\"=dword:0000" + (n == 2 ? "1234" : "0000") + "\n";
    }
    want += "\"TimeLevel\"=dword:00000002\n\"WeaponLevel\"=dword:00000002\n\"EnergyLevel\"=dword:00000002\n";
    EXPECT_EQ(home.Text(), want);
    // The mask drops special bits such as setgid, which a parent folder may pass on. What remains
    // must be exactly 0600 for the file, and 0700 for the folder below, whatever the umask.
    EXPECT_EQ(fs::status(home.File()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(home.File().parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(std::distance(fs::directory_iterator(home.File().parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST(SettingsStoreTest, SavingKeepsOtherKeysAndUnknownLines) {
    TEnvHome home;
    // Each part has a trap: a BOM, CRLF line ends, a Music value under a foreign key, an
    // unreadable Sound line, a line that is no value, a type the game does not use, a subkey with
    // its own Score1, and a last line without a line end.
    const std::string before =
        "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
        "; kept by hand\r\n"
        "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
        "\"Music\"=dword:00000007\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zorvane]\r\n"
        "\"Sound\"=junk\r\n"
        "this is not a value\r\n"
        "\"Extra\"=hex(7):41,00,00,00\r\n"
        "\r\n"
        "[HKEY_CURRENT_USER\\Software\\Zorvane\\Sub]\r\n"
        "\"Score1\"=dword:00000003";
    home.Put(before);
    ResetSettingsState();
    {
        // The block ends this TRegistry before SaveStore opens the same file with one of its own.
        TRegistry reg(home.File());
        testing::internal::CaptureStderr();
        LoadSettingsFrom(reg);
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  Expand("@Invalid data type for 'Sound'; its default is used\n", home.File()));
    }
    // Differs from the default that the load fell back on, so the 00000000 in the saved line can
    // only come from the current setting.
    SoundOn = false;
    home.SaveStore();
    std::string text = home.Text();
    // The nineteen values the file did not have. Sound is not among them, because its broken line
    // is replaced where it stands.
    std::string values;
    values += "\"Music\"=dword:00000001\r\n";
    for (int n = 1; n <= 5; ++n) {
        std::string num = std::to_string(n);
        values += "\"Name" + num + "\"=\"[пусто]\"\r\n\"Date" + num +
                  "\"=hex:00,00,00,00,c0,d5,e1,40\r\n\"Score" + num + "\"=dword:00000000\r\n";
    }
    values +=
        "\"TimeLevel\"=dword:00000002\r\n\"WeaponLevel\"=dword:00000002\r\n\"EnergyLevel\"=dword:"
        "00000002\r\n";
    // New values go after the last line of the game's key and before the blank line that ends it,
    // with the file's own CRLF. The foreign key, the subkey and the unfinished last line must come
    // out unchanged.
    EXPECT_EQ(text,
              "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
              "; kept by hand\r\n"
              "[HKEY_CURRENT_USER\\Software\\Other]\r\n"
              "\"Music\"=dword:00000007\r\n"
              "\r\n"
              "[HKEY_CURRENT_USER\\Software\\Zorvane]\r\n"
              "\"Sound\"=dword:00000000\r\n"
              "this is not a value\r\n"
              "\"Extra\"=hex(7):41,00,00,00\r\n" +
                  values +
                  "\r\n"
                  "[HKEY_CURRENT_USER\\Software\\Zorvane\\Sub]\r\n"
                  "\"Score1\"=dword:00000003");
}

// The store lies directly in Dir and not in the settings folder, so the entry count at the end
// covers everything the save could have left there.
TEST(SettingsStoreTest, AStoreThatCannotBeWrittenIsLeftAsItWasAndReported) {
    TEnvHome home;
    // A file name the folder takes, but with no room for the temporary file's suffix: the save must fail.
    fs::path file = home.Dir / std::string(250, 'S');
    std::ofstream(file) << Store("\"Music\"=dword:00000000\n");
    const std::string before = Store("\"Music\"=dword:00000000\n");
    // The defaults have the music on while the file has it off, so a write that did get through
    // would change the text.
    TState().MakeCurrent();
    testing::internal::CaptureStderr();
    // The save at a new result, then the one at the close: the same failure, told once.
    for (int save = 0; save < 2; ++save) {
        // A new TRegistry for each pass, yet one message is expected in total. What has been
        // reported must therefore be remembered outside the object.
        TRegistry reg(file.string());
        SaveSettingsTo(reg);
    }
    std::string err = testing::internal::GetCapturedStderr();
    // rfind with position 0 is a starts-with test. The reason after the colon comes in wording
    // this test does not pin down, so only the beginning is compared.
    EXPECT_EQ(err.rfind(Expand("@cannot be saved: ", file), 0), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), before);
    // The one entry is the store itself. TEnvHome only names its config and home folders, so they
    // do not count.
    EXPECT_EQ(std::distance(fs::directory_iterator(home.Dir), fs::directory_iterator()), 1)
        << "no temporary file is left behind";
}

TEST(SettingsStoreTest, AnUnreadableStoreGivesDefaultsAndIsNeverOverwritten) {
    TEnvHome home;
    // A folder cannot be read as a file even by root, whom file permissions would not stop.
    fs::create_directories(home.File());  // a folder where the file should be
    ResetSettingsState();
    testing::internal::CaptureStderr();
    home.LoadStore();
    const std::string unreadable =
        "@is a folder, not a file; the game starts with default settings and leaves the file as it is\n";
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Expand(unreadable, home.File()));
    ExpectSame(TState(), TState::Current());
    // A second capture, so that silence is checked for the save alone. The save uses another
    // TRegistry, so the outcome of the load has to reach it by some other way.
    testing::internal::CaptureStderr();
    home.SaveStore();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "")
        << "the load has said it; the save says nothing more";
    EXPECT_TRUE(fs::is_directory(home.File()));
}

// What a store file can be when the game starts, and what the game must make of it: read it or not, say one
// line or none, and save the run's result where the store really is, or leave the file exactly as it was.
struct TStartCase {
    const char* Title;
    // Null plants nothing at all, not even the settings folder.
    std::function<void(const TEnvHome&)> Plant;  // the files there before the start
    bool Reads;                                  // the good store's values (music off, 777 in row 1) come in
    std::string Message;                         // stderr of the load and the save, "@" as in Expand
    bool Saved;                     // the result goes into the store, else every file stays as it was
    std::vector<std::string> Gone;  // below the test folder: removed by the save
    // Also the list of names with ".zorvane-save-" in them that the closing sweep accepts, so a
    // look-alike planted by a case must be named here. It may name a file that the save itself
    // creates.
    std::vector<std::string> Kept;  // below the test folder: still there afterwards
};

// Hex 309 is 777, the score the test looks for. Both values differ from the defaults, so defaults
// cannot pass for a store that was read.
const std::string kGoodValues = "\"Music\"=dword:00000000\n\"Score1\"=dword:00000309\n";
// The tail shared by the refusals; a case puts "@" and its own reason in front.
const std::string kLeftAlone = "; the game starts with default settings and leaves the file as it is\n";
constexpr std::size_t kReadLimit = std::size_t(1) << 20;  // the 1 MiB the player is told, not the constant

// The settings folder's store as a link to to, made relative when given so.
void LinkStore(const TEnvHome& home, const fs::path& to) {
    fs::create_directories(home.File().parent_path());
    // The target is stored as given and need not exist. A relative one is resolved from the link's
    // folder, config/zorvane, not from the working directory, hence the "../../" in a case below.
    fs::create_symlink(to, home.File());
}

// What a kill -9 between making the temporary file and renaming it leaves: the name, a part of the text,
// 0600.
void PlantLeftover(const fs::path& file) {
    PutAt(file, Store("\"Music\"=dword:000"));
    // Set by hand because a file made by ofstream gets its mode from the umask.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

// The good store with a comment line that takes it to within a few bytes of the read limit.
std::string PaddedStore(const std::string& before, const std::string& after) {
    std::string text = Store(before + kGoodValues + after);
    // The padding goes before the first "[", between header and key. The line adds 3 bytes besides
    // its x's, so the text ends 40 - 3 = 37 bytes under the limit: still readable, but with no
    // room for the values a save adds. Longer arguments must leave the subtraction positive, as it
    // is unsigned.
    return text.insert(text.find('['), "; " + std::string(kReadLimit - 40 - text.size(), 'x') + "\n");
}

// The good store with a comment line that makes it exactly size bytes long.
std::string StoreOfSize(std::size_t size) {
    std::string text = Store(kGoodValues);
    // The 3 bytes taken off are "; " and the line end, which makes the total exactly size. A size
    // below that of the bare store plus 3 would wrap round to a huge count.
    return text.insert(text.find('['), "; " + std::string(size - text.size() - 3, 'x') + "\n");
}

class SettingsStartTest : public ::testing::TestWithParam<TStartCase> {};

void PrintTo(const TStartCase& c, std::ostream* os) { *os << c.Title; }

// One start and one save of the game: plant, note what is there, load, set a result, save. Then
// the link, the store, the named files and the whole folder are checked against the case.
TEST_P(SettingsStartTest, ReadsWhatIsAStoreAndSavesOnlyThere) {
    const TStartCase& c = GetParam();
    TEnvHome home;
    const fs::path file = home.File();
    if (c.Plant) c.Plant(home);
    const bool wasLink = fs::is_symlink(file);
    // Gives the link's text as written, without resolving it, so a relative target that was
    // rewritten as an absolute one would be noticed.
    const fs::path linkTo = wasLink ? fs::read_symlink(file) : fs::path();
    // Read through a link if there is one, so for a link this is the content of its target.
    const std::optional<std::string> before = Contents(file);

    ResetSettingsState();
    testing::internal::CaptureStderr();
    home.LoadStore();
    // Both values must have come in for a true; one alone counts as not read.
    EXPECT_EQ(!MusicOn && TopFive[1].Score == 777, c.Reads);
    // Neither the default 0 nor the planted 777, so finding it later proves that this save was
    // written.
    TopFive[1].Score = 4242;  // this run's result
    home.SaveStore();
    // One capture spans load and save. A refusal must be told by the load and not again by the
    // save, and the note about a line left out comes from the save.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), Expand(c.Message, file));

    // Renaming a temporary file onto the link's own path would replace the link with a plain file;
    // the save has to write to the place it leads to.
    EXPECT_EQ(fs::is_symlink(file), wasLink) << "a link stays a link";
    if (wasLink) {
        EXPECT_EQ(fs::read_symlink(file), linkTo);
    }
    if (c.Saved) {
        // ASSERT, because file_size throws if the file is not there.
        ASSERT_TRUE(fs::is_regular_file(file));
        EXPECT_LE(fs::file_size(file), kReadLimit) << "a saved store is one that is read again";
        ResetSettingsState();
        testing::internal::CaptureStderr();
        home.LoadStore();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(TopFive[1].Score, 4242);
        // Music was not touched in this run, so it comes back as loaded: off if the store was
        // read, else the default on.
        EXPECT_EQ(MusicOn, !c.Reads);
    } else {
        // For a folder both sides are nullopt, which compares equal.
        EXPECT_EQ(Contents(file), before);
    }
    for (const std::string& gone : c.Gone) {
        // symlink_status looks at the entry itself. A plain exists would follow a link and report
        // a dangling one as absent.
        EXPECT_FALSE(fs::exists(fs::symlink_status(home.Dir / gone))) << gone;
    }
    for (const std::string& kept : c.Kept) {
        EXPECT_TRUE(fs::exists(fs::symlink_status(home.Dir / kept))) << kept;
    }
    // Searches the whole test folder, as a temporary file could be left beside a link's target as
    // well as in the settings folder.
    for (const auto& entry : fs::recursive_directory_iterator(home.Dir)) {
        const std::string rel = fs::relative(entry.path(), home.Dir).string();
        bool planted = std::find(c.Kept.begin(), c.Kept.end(), rel) != c.Kept.end();
        EXPECT_TRUE(planted || rel.find(".zorvane-save-") == std::string::npos) << "left behind: " << rel;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsStartTest,
    ::testing::Values(
        TStartCase{"no file", nullptr, false, "", true, {}, {}},
        TStartCase{"an empty file", [](const TEnvHome& h) { h.Put(""); }, false, "", true, {}, {}},
        TStartCase{"blank lines only", [](const TEnvHome& h) { h.Put("\r\n \n"); }, false, "", true, {}, {}},
        TStartCase{
            "a good store", [](const TEnvHome& h) { h.Put(Store(kGoodValues)); }, true, "", true, {}, {}},
        TStartCase{"a good store with a BOM",
                   [](const TEnvHome& h) { h.Put("\xEF\xBB\xBF" + Store(kGoodValues)); },
                   true,
                   "",
                   true,
                   {},
                   {}},
        TStartCase{"a REGEDIT4 store",
                   [](const TEnvHome& h) {
                       // The line ends are mixed, CRLF here and "\n" in the key line, and the
                       // numbers have fewer than eight digits; both must still be read.
                       h.Put(std::string("REGEDIT4\r\n\r\n") + kKeyLine +
                             "\"Music\"=dword:0\r\n\"Score1\"=dword:309\r\n");
                   },
                   true,
                   "",
                   true,
                   {},
                   {}},
        TStartCase{"values without the header",
                   [](const TEnvHome& h) { h.Put(kKeyLine + kGoodValues); },
                   false,
                   "@not a settings file (its first line is not \"Windows Registry Editor Version 5.00\")" +
                       kLeftAlone,
                   false,
                   {},
                   {}},
        TStartCase{"a link to a good store",
                   [](const TEnvHome& h) {
                       PutAt(h.Dir / "dotfiles/zorvane.reg", Store(kGoodValues));
                       // An absolute target in a folder of its own, the usual layout of a settings
                       // collection kept elsewhere.
                       LinkStore(h, h.Dir / "dotfiles/zorvane.reg");
                   },
                   true,
                   "",
                   true,
                   {},
                   {}},
        TStartCase{"a relative link to a relative link to a good store",
                   [](const TEnvHome& h) {
                       PutAt(h.Dir / "dotfiles/real.reg", Store(kGoodValues));
                       fs::create_symlink("real.reg", h.Dir / "dotfiles/middle.reg");
                       // Two steps, each relative to the folder of its own link: from
                       // config/zorvane up to Dir and down to middle.reg, then from dotfiles to
                       // real.reg.
                       LinkStore(h, "../../dotfiles/middle.reg");
                   },
                   true,
                   "",
                   true,
                   {},
                   {"dotfiles/middle.reg"}},
        TStartCase{"a link to a store not made yet",
                   [](const TEnvHome& h) {
                       // Only the target's folder exists, so the link dangles at the start. That
                       // counts as a first run, and the save creates the file the link names.
                       fs::create_directories(h.Dir / "dotfiles");
                       LinkStore(h, h.Dir / "dotfiles/zorvane.reg");
                   },
                   false,
                   "",
                   true,
                   {},
                   {"dotfiles/zorvane.reg"}},
        TStartCase{"a link to another text file",
                   [](const TEnvHome& h) {
                       // The second line looks like a valid value, but without the header nothing
                       // from this file may be taken, and it must not be written to either.
                       PutAt(h.Dir / "notes.txt", "milk\n\"Music\"=dword:00000000\n");
                       LinkStore(h, h.Dir / "notes.txt");
                   },
                   false,
                   "@not a settings file (its first line is not \"Windows Registry Editor Version 5.00\")" +
                       kLeftAlone,
                   false,
                   {},
                   {"notes.txt"}},
        TStartCase{"a folder in its place",
                   [](const TEnvHome& h) { fs::create_directories(h.File()); },
                   false,
                   "@is a folder, not a file" + kLeftAlone,
                   false,
                   {},
                   {"config/zorvane/settings.reg"}},
        TStartCase{"one byte past the read limit",
                   [](const TEnvHome& h) { h.Put(StoreOfSize(kReadLimit + 1)); },
                   false,
                   "@is larger than 1 MiB" + kLeftAlone,
                   false,
                   {},
                   {}},
        TStartCase{
            "exactly the read limit",
            [](const TEnvHome& h) { h.Put(StoreOfSize(kReadLimit)); },
            true,
            "@1 line that the game does not use was left out of the save, to keep the file within the 1 "
            "MiB that is read back\n",
            true,
            {},
            {}},
        TStartCase{
            "padded close to the limit after the key",
            [](const TEnvHome& h) {
                // The text comes to 123 bytes under the limit, so it is read. The save has
                // eighteen values to add, and the five date lines alone need 180 bytes, so the
                // padding has to go.
                h.Put(Store(kGoodValues) + "\n[HKEY_CURRENT_USER\\Software\\Other]\n\"Music\"=dword:5\n; " +
                      std::string(kReadLimit - 300, 'x') + "\n");
            },
            true,
            "@1 line that the game does not use was left out of the save, to keep the file within the 1 "
            "MiB that is read back\n",
            true,
            {},
            {}},
        TStartCase{
            "padded close to the limit before the key",
            [](const TEnvHome& h) { h.Put(PaddedStore("", "")); },
            true,
            "@1 line that the game does not use was left out of the save, to keep the file within the 1 "
            "MiB that is read back\n",
            true,
            {},
            {}},
        TStartCase{
            "padded close to the limit inside the key",
            [](const TEnvHome& h) {
                // This time the long line is a well-formed value inside the game's own key. It is
                // dropped all the same, because what counts is that the game does not use it.
                std::string pad = "\"Pad\"=hex:00";
                while (pad.size() < kReadLimit - 300) pad += ",00";
                h.Put(Store(kGoodValues + pad + "\n"));
            },
            true,
            "@1 line that the game does not use was left out of the save, to keep the file within the 1 "
            "MiB that is read back\n",
            true,
            {},
            {}},
        TStartCase{"temporary files of an interrupted save, and names that only look like one",
                   [](const TEnvHome& h) {
                       h.Put(Store(kGoodValues));
                       const fs::path dir = h.File().parent_path();
                       // The first two are real leftovers: the store's name, the marker and six
                       // letters or digits. Those below each break one condition: no marker, five
                       // characters, seven, a dash among the six, another file's name. None of
                       // these may be deleted.
                       PlantLeftover(dir / "settings.reg.zorvane-save-Ab12Cd");
                       PlantLeftover(dir / "settings.reg.zorvane-save-000000");
                       PlantLeftover(dir / "settings.reg.backup");
                       PlantLeftover(dir / "settings.reg.zorvane-save-Ab12C");
                       PlantLeftover(dir / "settings.reg.zorvane-save-Ab12Cde");
                       PlantLeftover(dir / "settings.reg.zorvane-save-Ab-12C");
                       PlantLeftover(dir / "other.reg.zorvane-save-Ab12Cd");
                       // "Folder" and "LinkIt" have six letters and so fit the pattern; only their
                       // being a folder and a link keeps them. The link's target must survive too.
                       fs::create_directories(dir / "settings.reg.zorvane-save-Folder");
                       PutAt(h.Dir / "precious.txt", "mine\n");
                       fs::create_symlink(h.Dir / "precious.txt", dir / "settings.reg.zorvane-save-LinkIt");
                   },
                   true,
                   "",
                   true,
                   {"config/zorvane/settings.reg.zorvane-save-Ab12Cd",
                    "config/zorvane/settings.reg.zorvane-save-000000"},
                   {"config/zorvane/settings.reg.backup", "config/zorvane/settings.reg.zorvane-save-Ab12C",
                    "config/zorvane/settings.reg.zorvane-save-Ab12Cde",
                    "config/zorvane/settings.reg.zorvane-save-Ab-12C",
                    "config/zorvane/other.reg.zorvane-save-Ab12Cd",
                    "config/zorvane/settings.reg.zorvane-save-Folder",
                    "config/zorvane/settings.reg.zorvane-save-LinkIt", "precious.txt"}},
        TStartCase{"a temporary file left beside a link's target",
                   [](const TEnvHome& h) {
                       PutAt(h.Dir / "dotfiles/zorvane.reg", Store(kGoodValues));
                       // The leftover lies beside the real file and not beside the link, so the
                       // clean-up has to look in the folder the link leads to.
                       PlantLeftover(h.Dir / "dotfiles/zorvane.reg.zorvane-save-Qw3rty");
                       LinkStore(h, h.Dir / "dotfiles/zorvane.reg");
                   },
                   true,
                   "",
                   true,
                   {"dotfiles/zorvane.reg.zorvane-save-Qw3rty"},
                   {}}),
    [](const testing::TestParamInfo<TStartCase>& p) { return "Case" + std::to_string(p.index); });

// A name written into the file by hand in Windows-1251 (as the old registry held names) is no UTF-8: it
// shows its letters, a save that changes nothing gives back the same file byte for byte, and the name still
// reads back after a new result has moved its row down.
TEST(SettingsStoreTest, AHandWrittenWindows1251NameShowsItsLettersAndIsSavedAsItWas) {
    TEnvHome home;
    // The text has to hold all twenty values in the game's form; a value left out here would be
    // added by the save and break the byte comparison.
    std::string values = "\"Music\"=dword:00000001\n\"Sound\"=dword:00000001\n";
    for (int n = 1; n <= 5; ++n) {
        const std::string num = std::to_string(n);
        // Row 1 gets four raw bytes that are no valid UTF-8, the other rows get UTF-8 text, so the
        // encoding has to be judged name by name and not once for the file.
        values += "\"Name" + num + "\"=\"" + (n == 1 ? std::string("\xCF\xC5\xD2\xDF") : "[пусто]") + "\"\n";
        values += StoredDate(n, 46000.5);
        values += "\"Score" + num + "\"=dword:0000000" + (n == 1 ? "9" : "0") + "\n";
    }
    values +=
        "\"TimeLevel\"=dword:00000002\n\"WeaponLevel\"=dword:00000002\n\"EnergyLevel\"=dword:00000002\n";
    const std::string before = Store(values);
    home.Put(before);
    ResetSettingsState();
    testing::internal::CaptureStderr();
    home.LoadStore();
    // In memory names are Windows-1251, so these four bytes should arrive unchanged.
    EXPECT_EQ(TopFive[1].Name, "ПЕТЯ"_w) << "its letters, not '?'";
    home.SaveStore();
    // Writing the name anew would turn it into UTF-8 and change the file, so a line whose value is
    // the same must be left as it stands.
    EXPECT_EQ(home.Text(), before) << "saved byte for byte";

    // A new best result: the hand-written row moves to row 2, and is written there as the game writes.
    for (int n = 5; n >= 2; --n) TopFive[n] = TopFive[n - 1];
    // The loop above runs from row 5 down, so each row is copied before it is overwritten and the
    // old row 5 drops out. Row 1 may be replaced only after that.
    TopFive[1] = TTopFiveEntry{std::string("ВАСЯ"_w), 46001.0, 50};
    home.SaveThenReload();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(TopFive[1].Name, "ВАСЯ"_w);
    EXPECT_EQ(TopFive[2].Name, "ПЕТЯ"_w);
    // The score checks that the whole row moved, not just the name.
    EXPECT_EQ(TopFive[2].Score, 9);
}

TEST(SettingsStoreTest, EmptyRowIsTheStartValueOfATablePlace) {
    TTopFiveEntry row = EmptyRow();
    EXPECT_EQ(row.Name, "[пусто]"_w);
    // One byte per character in Windows-1251: two brackets and five letters. The same text in
    // UTF-8 would be 12 bytes, more than the 10 characters a loaded name may have.
    EXPECT_EQ(row.Name.size(), 7u);
    EXPECT_EQ(row.Date, 36526.0);
    EXPECT_EQ(row.Score, 0);
}

}  // namespace
}  // namespace zorvane
