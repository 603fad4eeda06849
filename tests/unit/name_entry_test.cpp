// Name entry: the accepted characters, capitals, the ten-character limit, the redraw and sound of every
// accepted key, and the two buttons.
#include "screens/name_entry.h"

#include <gtest/gtest.h>

#include "platform/formats/text1251.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

// The set is 52 + 33 + 33 + 35 = 153 characters, and the offsets 52, 85 and 118 follow from that.
// They count bytes of Windows-1251, one for each letter; in UTF-8 a Cyrillic letter takes two.
TEST(NameTables, SizesAndOrder) {
    EXPECT_EQ(NameChars.size(), 153u);
    EXPECT_EQ(UpperChars.size(), 59u);
    EXPECT_EQ(LowerChars.size(), 59u);
    EXPECT_EQ(Cp1251ToUtf8(NameChars.substr(52, 33)), "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ");
    EXPECT_EQ(Cp1251ToUtf8(NameChars.substr(85, 33)), "абвгдеёжзийклмнопрстуфхцчшщьыъэюя");
    EXPECT_EQ(Cp1251ToUtf8(NameChars.substr(118)), "0123456789-_!:?*()+=.,\\|/~{}@#$%^& ");
    EXPECT_EQ(NamePrompt.Utf8(), "ВВЕДИТЕ СВОЕ ИМЯ:");
}

// The n-th small letter is the n-th capital's small form: in Windows-1251 that is +32, and ё/Ё are B8/A8.
TEST(NameTables, SmallLettersPairWithTheirCapitals) {
    for (std::size_t n = 0; n < UpperChars.size(); ++n) {
        // The casts keep Cyrillic bytes positive where char is signed. Without them 0xA8 would
        // compare as a negative number and the branch for Ё would never be taken.
        const int up = static_cast<unsigned char>(UpperChars[n]),
                  low = static_cast<unsigned char>(LowerChars[n]);
        if (up == 0xA8) {
            EXPECT_EQ(low, 0xB8);
        } else {
            EXPECT_EQ(low, up + 32) << n;
        }
        EXPECT_NE(NameChars.find(UpperChars[n]), std::string_view::npos) << n;
        EXPECT_NE(NameChars.find(LowerChars[n]), std::string_view::npos) << n;
    }
}

// Opens name entry through the game fixture, types keys as Windows-1251 codes and compares the
// drawn name with one drawn here.
class NameEntryTest : public TGameFixture {
  protected:
    // The default cursor is off both buttons, and the sounds of opening are dropped, so a test
    // sees only what its own keys, moves and presses cause.
    void Open(int cursorX = 10, int cursorY = 10) {
        Events.CursorX = cursorX;
        Events.CursorY = cursorY;
        StartAt(2);
        Sounds();
    }
    void TypeText(std::string_view utf8) {
        // Each converted byte is one key. The cast matters because a Cyrillic byte passed on as a
        // negative number would not be the code of that key.
        for (char c : Utf8ToCp1251(utf8)) Type(static_cast<unsigned char>(c));
    }
    static TFont NameFont(TColor colour) { return TahomaFont(24, TFontStyle::Bold, colour); }
    // Rows 440..499 must show the name in red, centred by 512 - w div 2, on black.
    int BandDifferences(std::string_view name) {
        TSurface want(1024, 768);
        TCanvas c(want);
        c.Font = NameFont(clRed);
        c.Brush.Color = clBlack;
        // Halving the width first matters when it is odd: a width of 101 starts at 512 - 50 = 462,
        // while (1024 - 101) / 2 would give 461.
        c.TextOut(512 - c.TextWidth(name) / 2, 450, name);
        int n = 0;
        for (int y = 440; y < 500; ++y)
            for (int x = 0; x < 1024; ++x) n += Form->DXDraw.Surface.Get(x, y) != want.Get(x, y);
        return n;
    }
};

// Sounds is also the number of redraws expected, as an accepted key gives one of each.
struct TKeysCase {
    const char* Name;
    std::vector<int> Keys;
    const char* Stored;  // UTF-8
    int Sounds;          // start1, one per accepted key
};

void PrintTo(const TKeysCase& c, std::ostream* os) { *os << c.Name; }

// Gives the key code of one letter written in UTF-8. The string must not be empty, since its first
// converted byte is read.
int W(const char* utf8) { return static_cast<unsigned char>(Utf8ToCp1251(utf8)[0]); }

class EditNameKeys : public NameEntryTest, public ::testing::WithParamInterface<TKeysCase> {};

TEST_P(EditNameKeys, StoreCapitalsUpToTenAndRedrawAndSoundOnEveryAcceptedKey) {
    const TKeysCase& c = GetParam();
    Open();
    PlayerName = "";
    const long before = Presents();
    for (int k : c.Keys) Type(k);
    EXPECT_EQ(Cp1251ToUtf8(PlayerName), c.Stored);
    EXPECT_EQ(Sounds(), std::vector<std::string>(static_cast<std::size_t>(c.Sounds), "start1"));
    EXPECT_EQ(Presents() - before, c.Sounds);
    EXPECT_EQ(BandDifferences(PlayerName), 0);
    EXPECT_EQ(Screen, 2);
}

// A key can be accepted without changing the name: Backspace on an empty name and a letter after
// the tenth both sound. In FullNameKeepsSounding x and y are dropped, 8 removes the 0 and q takes
// its place. The code -1 must be refused before it is cut to a byte, which would be 0xFF, the
// letter я.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditNameKeys,
    ::testing::Values(
        TKeysCase{"CyrillicSmallBecomeCapitals", {W("и"), W("в"), W("а"), W("н")}, "ИВАН", 4},
        TKeysCase{"YoAndZhe", {W("ё"), W("ж")}, "ЁЖ", 2},
        TKeysCase{"LatinAndDigits", {'a', '1', 'b'}, "A1B", 3},
        TKeysCase{"CapitalsStay", {W("Я"), 'Z', W("ъ")}, "ЯZЪ", 3},
        TKeysCase{"EleventhDroppedButSounds",
                  {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j', 'k'},
                  "ABCDEFGHIJ",
                  11},
        TKeysCase{"FullNameKeepsSounding",
                  {'1', '2', '3', '4', '5', '6', '7', '8', '9', '0', 'x', 'y', 8, 'q'},
                  "123456789Q",
                  14},
        TKeysCase{"BackspaceOnEmpty", {8}, "", 1},
        TKeysCase{"BackspaceRemovesTheLast", {W("а"), W("б"), 8}, "А", 3},
        TKeysCase{"SignsAndSpace", {'-', '_', ' ', '@', '\\', '|', '{', '}', '~', '&'}, "-_ @\\|{}~&", 10},
        TKeysCase{
            "RefusedSilently", {13, '"', '\'', ';', '<', '>', '[', ']', 27, 9, 1, -1, 0, 256, 0xA9}, "", 0},
        TKeysCase{"RefusedBetweenAccepted", {'a', -1, '"', 'b', 13}, "AB", 2}),
    [](const auto& p) { return std::string(p.param.Name); });

// Every character of the set is taken, and stored as its capital where it has one.
TEST_F(NameEntryTest, EveryAcceptedCharacterIsStoredAsItsCapital) {
    Open();
    for (char ch : NameChars) {
        // Clearing the name for each character keeps the limit of ten from dropping any of them.
        PlayerName.clear();
        Type(static_cast<unsigned char>(ch));
        ASSERT_EQ(PlayerName.size(), 1u) << int(static_cast<unsigned char>(ch));
        const std::size_t n = LowerChars.find(ch);
        EXPECT_EQ(PlayerName[0], n == std::string_view::npos ? ch : UpperChars[n]);
    }
    EXPECT_EQ(Sounds().size(), NameChars.size());
}

TEST_F(NameEntryTest, EveryOtherByteIsRefused) {
    Open();
    for (int k = 0; k < 256; ++k) {
        // Backspace is left out because it is an accepted key, though not a character of the set.
        if (k == 8 || NameChars.find(static_cast<char>(k)) != std::string_view::npos) continue;
        Type(k);
    }
    EXPECT_TRUE(PlayerName.empty());
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(NameEntryTest, DrawingEmptiesTheNameAndShowsPromptFramesAndBlackBand) {
    Start();
    Form->DXTimerPosv.SetEnabled(false);
    // A name left from before shows that it is the drawing that empties it.
    PlayerName = "OLD";
    Screen = 2;
    DrawScreen(2);
    EXPECT_TRUE(PlayerName.empty());
    // The frames take columns 49 to 450 and 573 to 974, rows 670 to 731. Their left sides and
    // bottom rows lie just outside the areas that take a press.
    for (auto [x, y] : {std::pair{49, 670}, {450, 731}, {49, 731}, {573, 670}, {974, 731}, {700, 670}})
        EXPECT_EQ(ToRgb565(Pixel(x, y)), ToRgb565(clWhite)) << x << "," << y;
    EXPECT_EQ(BandDifferences(""), 0) << "no name is drawn until a key";
    TSurface want(1024, 768);
    TCanvas c(want);
    c.Font = NameFont(clMaroon);
    c.Brush.Style = TBrushStyle::Clear;
    // The prompt is centred by halving the whole remainder, unlike the name, so the two can differ
    // by one column when the width is odd.
    c.TextOut((1024 - c.TextWidth(NamePrompt)) / 2, 400, NamePrompt);
    int diff = 0;
    for (int y = 400; y < 440; ++y)
        for (int x = 0; x < 1024; ++x) diff += Form->DXDraw.Surface.Get(x, y) != want.Get(x, y);
    EXPECT_EQ(diff, 0) << "the prompt sits centred at row 400";
}

TEST_F(NameEntryTest, ComingBackFromTheMenuStartsAgainFromAnEmptyName) {
    Open();
    TypeText("петя");
    ASSERT_EQ(Cp1251ToUtf8(PlayerName), "ПЕТЯ");
    // The left button leads to the main menu, and the press after it hits that menu's slot 0,
    // which opens name entry again.
    Press(200, 700);
    ASSERT_EQ(Screen, 1);
    Press(500, 400);
    ASSERT_EQ(Screen, 2);
    EXPECT_TRUE(PlayerName.empty());
}

// A NextScreen of 2 means that the press hit no button and must stay silent, with nothing redrawn.
struct TNamePressCase {
    int X, Y, NextScreen;
};

void PrintTo(const TNamePressCase& c, std::ostream* os) { *os << "press " << c.X << "," << c.Y; }

class NameEntryPresses : public NameEntryTest, public ::testing::WithParamInterface<TNamePressCase> {};

TEST_P(NameEntryPresses, ButtonsLeadOnWithTheClickElseNothing) {
    const TNamePressCase& c = GetParam();
    Open();
    const long before = Presents();
    Press(c.X, c.Y);
    EXPECT_EQ(Screen, c.NextScreen);
    const std::vector<std::string> sounds = Sounds();
    if (c.NextScreen == 2) {
        EXPECT_TRUE(sounds.empty());
        EXPECT_EQ(Presents(), before);
    } else {
        ASSERT_FALSE(sounds.empty());
        EXPECT_EQ(sounds[0], "DIAL1");
    }
}

// The buttons take x from 50 to 450 and from 574 to 974, both with y from 670 to 730, limits
// included. Each limit is pressed or has a case just beyond it.
INSTANTIATE_TEST_SUITE_P(Areas, NameEntryPresses,
                         ::testing::Values(TNamePressCase{50, 670, 1}, TNamePressCase{450, 730, 1},
                                           TNamePressCase{49, 700, 2}, TNamePressCase{451, 700, 2},
                                           TNamePressCase{300, 669, 2}, TNamePressCase{300, 731, 2},
                                           TNamePressCase{574, 670, 3}, TNamePressCase{974, 730, 3},
                                           TNamePressCase{573, 700, 2}, TNamePressCase{975, 700, 2},
                                           TNamePressCase{512, 450, 2}));

TEST_F(NameEntryTest, EnterDoesNotConfirmOkStartsTheGameWithAnEmptyName) {
    Open();
    // Key 13 is not in the accepted set, so it is dropped like any refused key; only the right
    // button goes on to screen 3.
    Type(13);
    EXPECT_EQ(Screen, 2);
    Press(800, 700);
    EXPECT_EQ(Screen, 3);
    EXPECT_TRUE(PlayerName.empty());
}

// HoverItem is 1 for the left button, 2 for the right one and 0 for neither. In the menus 0 is the
// first button and -1 is none.
struct TNameHoverStep {
    int X, Y;
    bool Sound;
    int HoverItem;
};

TEST_F(NameEntryTest, HoverSoundsOnEveryChangeOntoAButton) {
    Open();
    // The second step stays on the left button and is silent, though it still redraws. Leaving for
    // (500, 700) is silent too, and coming back to the right button sounds again.
    const std::vector<TNameHoverStep> steps{{100, 700, true, 1},  {449, 729, false, 1}, {600, 700, true, 2},
                                            {500, 700, false, 0}, {600, 680, true, 2},  {600, 731, false, 0},
                                            {450, 730, true, 1}};
    for (const TNameHoverStep& s : steps) {
        const long before = Presents();
        Move(s.X, s.Y);
        EXPECT_EQ(Sounds(), s.Sound ? std::vector<std::string>{"CROSS1"} : std::vector<std::string>{})
            << s.X << "," << s.Y;
        EXPECT_EQ(HoverItem, s.HoverItem);
        EXPECT_EQ(Presents(), before + 1);
        // stripe pixels at the left edge of each band: (x0, 672) has ((0) + 2) div 20 = 0, painted
        EXPECT_EQ(ToRgb565(Pixel(50, 672)), ToRgb565(s.HoverItem == 1 ? clYellow : clOlive));
        EXPECT_EQ(ToRgb565(Pixel(574, 672)), ToRgb565(s.HoverItem == 2 ? clYellow : clOlive));
    }
}

TEST_F(NameEntryTest, OpeningWithTheCursorOnAButtonHighlightsItWithTheSound) {
    Events.CursorX = 800;
    Events.CursorY = 700;
    // StartAt is called directly because Open would take away the very sound that is checked next.
    StartAt(2);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"CROSS1"});
    EXPECT_EQ(ToRgb565(Pixel(574, 672)), ToRgb565(clYellow));
    EXPECT_EQ(ToRgb565(Pixel(50, 672)), ToRgb565(clOlive));
}

}  // namespace
}  // namespace zorvane::test
