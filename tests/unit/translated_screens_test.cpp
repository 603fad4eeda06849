// Every screen and state in every language with a catalogue: each text the screens draw stays inside the box
// it belongs to, and no Russian original is left on a screen (player names aside, which may be typed in
// Cyrillic in any language).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/settings.h"
#include "platform/font.h"
#include "platform/formats/png.h"
#include "platform/formats/text1251.h"
#include "platform/language.h"
#include "platform/translation.h"
#include "screens/name_entry.h"
#include "screens/texts.h"
#include "tests/unit/reference/reference.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

// Where the texts of a screen may go. A text belongs to the box that holds its top-left corner and must lie
// wholly inside it; a player's box also takes Cyrillic.
struct TTextBox {
    TRect Area;
    const char* What;
    bool PlayerText = false;
    // The rows the glyphs' ink may take (bottom exclusive), where a line stands close: none for 0, 0.
    int InkTop = 0, InkBottom = 0;
};

// The caption room of a button drawn at (x, y) with width w: inside the inner box's outline, within the band;
// the ink (an accent on a capital, a descender) off the outline's rows y + 13 and y + 46.
TTextBox Caption(int x, int y, int w, const char* what) {
    return {{x + 14, y + 1, x + w - 14, y + 61}, what, false, y + 14, y + 46};
}
TTextBox MenuSlot(int i) { return Caption(242, 375 + 60 * i, 540, "menu caption"); }

class TranslatedScreens;

struct TScreenCase {
    const char* Name;
    void (*Reach)(TranslatedScreens& f);
};

// A text as drawn, with the screen it was drawn on.
struct TScreenText {
    int Screen;
    TDrawnText Text;
};

void PrintTo(const TScreenCase& c, std::ostream* os) { *os << c.Name; }

// A state to reach, in the language of a row of the table of languages.
using TScreenParam = std::tuple<TScreenCase, std::size_t>;

class TranslatedScreens : public TGameFixtureForCases, public ::testing::WithParamInterface<TScreenParam> {
  public:
    std::vector<TScreenText> Drawn;

    void SetUp() override {
        TGameFixtureForCases::SetUp();
        std::string why;
        const std::size_t row = std::get<1>(GetParam());
        const std::string file = std::string(ZORVANE_BUILD_LOCALEDIR "/") +
                                 std::string(LanguageTable[row].Code) + "/LC_MESSAGES/zorvane.mo";
        ASSERT_TRUE(LoadTranslation(file, why)) << file << ": " << why;
        SetCurrentLanguage(LanguageAt(row));
        TranslateScreens();
    }
    void Record() {
        Form->DXDraw.Canvas.OnText = [this](const TDrawnText& t) { Drawn.push_back({Screen, t}); };
    }
    void StartHere() {
        Start();
        Record();
    }
    void StartHereAt(int screen) {
        Start();
        Record();
        Form->DXTimerPosv.SetEnabled(false);
        Screen = screen;
        DrawScreen(screen);
    }
};

bool Within(const TRect& inner, const TRect& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right &&
           inner.Bottom <= outer.Bottom;
}
bool Holds(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Cyrillic letters are U+0400 to U+04FF: in UTF-8 their lead byte is 0xD0 to 0xD3.
bool HasCyrillic(std::string_view utf8) {
    return std::any_of(utf8.begin(), utf8.end(), [](char ch) {
        const auto b = static_cast<unsigned char>(ch);
        return b >= 0xD0 && b <= 0xD3;
    });
}

std::string Str(const TRect& r) {
    return "(" + std::to_string(r.Left) + ", " + std::to_string(r.Top) + ")-(" + std::to_string(r.Right) +
           ", " + std::to_string(r.Bottom) + ")";
}

const TTextBox Notice{{55, 754, 1024, 768}, "legal notice"};
const TTextBox OkAt670 = Caption(574, 670, 400, "OK"), OkAt690 = Caption(574, 690, 400, "OK");
std::vector<TTextBox> Menu() { return {MenuSlot(0), MenuSlot(1), MenuSlot(2), MenuSlot(3), MenuSlot(4)}; }
const TTextBox HelpTitle{{0, 330, 1024, 376}, "help page title"};
// The rows of the top five: number, name, date and score each keep to their column.
std::vector<TTextBox> Table() {
    std::vector<TTextBox> boxes{OkAt690};
    for (int n = 1; n <= 5; ++n) {
        const int y = 290 + 60 * n;
        boxes.push_back({{50, y, 100, y + 60}, "row number"});
        boxes.push_back({{100, y, 550, y + 60}, "name", true});
        boxes.push_back({{550, y, 900, y + 60}, "date"});
        boxes.push_back({{900, y, 1024, y + 60}, "score"});
    }
    return boxes;
}
void PlayUntilOver(TranslatedScreens& f) {
    f.StartHereAt(2);
    for (const char ch : "Zorvane"_w) f.Type(static_cast<unsigned char>(ch));
    f.Press(700, 700);  // OK: into the game
    f.Type(' ');        // a key ends it
}

TColor Ring(int x, int y) { return RGB(40 + 2 * x, 200 - 2 * y, (x * y) % 256); }

// The boxes of each screen, by its number; the zoom draws while the intro's number stands.
const std::map<int, std::vector<TTextBox>> Boxes{
    {0, {Notice}},
    {1, Menu()},
    {2,
     {{{0, 400, 1024, 440}, "prompt"},
      {{0, 440, 1024, 500}, "name", true},
      Caption(50, 670, 400, "main menu"),
      OkAt670}},
    {4, {{{0, 330, 1024, 690}, "credits"}, OkAt690}},
    {5, Menu()},
    {6,
     {{{161, 550, 861, 660}, "face name"},
      Caption(347, 440, 60, "<"),
      Caption(590, 440, 60, ">"),
      OkAt670,
      Caption(50, 670, 400, "add face"),
      Caption(690, 440, 280, "remove face"),
      {{0, 736, 1024, 764}, "add-face hint"}}},
    {7, {OkAt670}},
    // Over the building front: the wall covers columns 10 to 933.
    {9, {{{10, 150, 934, 768}, "game over"}}},
    {10, Table()},
    // The on/off marks stand at the left of the inner boxes: the captions keep right of them.
    {11, {{{331, 441, 768, 501}, "music"}, {{331, 501, 768, 561}, "sound effects"}, OkAt690}},
    {12, Menu()},
    {13, {HelpTitle, {{250, 376, 1024, 690}, "goal line"}, OkAt690}},
    // The picture stands right of the lines, x 650 to 1010, rows 370 to 641.
    {14, {HelpTitle, {{20, 376, 650, 690}, "weapons line"}, OkAt690}},
    {15, {HelpTitle, {{70, 410, 1024, 690}, "difficulty line"}, OkAt690}},
    // A face of the player's own: the chooser's places, folder, cells, page and back; file names are the
    // player's.
    {16,
     {Caption(22, 10, 220, "pictures"),
      Caption(242, 10, 140, "home"),
      Caption(382, 10, 220, "desktop"),
      Caption(602, 10, 260, "downloads"),
      Caption(862, 10, 140, "up"),
      {{0, 72, 1024, 100}, "folder", true},
      {{0, 100, 1024, 650}, "cells", true},
      {{0, 650, 1024, 690}, "message", true},
      Caption(40, 690, 60, "<"),
      Caption(470, 690, 60, ">"),
      {{100, 690, 470, 750}, "page"},
      Caption(574, 690, 400, "back")}},
    {17,
     {Caption(740, 460, 60, "-"),
      Caption(880, 460, 60, "+"),
      {{16, 658, 656, 690}, "framing hint"},
      Caption(50, 690, 400, "back"),
      OkAt690}},
    {18,
     {{{0, 400, 1024, 440}, "prompt"},
      {{0, 440, 1024, 500}, "name", true},
      {{0, 520, 1024, 560}, "message", true},
      Caption(50, 670, 400, "back"),
      OkAt670}},
};

const TScreenCase Cases[] = {
    {"intro",
     [](TranslatedScreens& f) {
         f.StartHere();
         f.RunFor(5000);
     }},
    {"zoom",
     [](TranslatedScreens& f) {
         f.StartHere();
         f.RunFor(5000);
         f.Press(512, 400);
     }},
    {"main_menu_every_slot_lit",
     [](TranslatedScreens& f) {
         f.StartHereAt(1);
         for (int i = 0; i < 6; ++i) f.Move(500, 400 + 60 * i);
     }},
    {"options_menu",
     [](TranslatedScreens& f) {
         f.StartHereAt(5);
         f.Move(500, 640);
     }},
    {"help_menu",
     [](TranslatedScreens& f) {
         f.StartHereAt(12);
         f.Move(500, 580);
     }},
    {"name_entry_typed_latin_and_cyrillic",
     [](TranslatedScreens& f) {
         f.StartHereAt(2);
         f.Move(300, 700);
         // Both alphabets are name letters in every language.
         for (const char ch : "ivan-иван-12"_w) f.Type(static_cast<unsigned char>(ch));
         EXPECT_EQ(PlayerName, "IVAN-ИВАН-"_w);
         f.Move(700, 700);
     }},
    {"victim_built_in_and_face_bmp",
     [](TranslatedScreens& f) {
         WriteTestBmp(f.Home.Dir() / "face.bmp", 83, 76, Ring);
         f.StartHereAt(6);
         f.Move(620, 470);
         f.Press(620, 470);  // on to the face from face.bmp
         f.Move(377, 470);
         f.Move(700, 700);
     }},
    {"own_face_chooser_framing_naming",
     [](TranslatedScreens& f) {
         std::filesystem::create_directories(f.Home.Dir() / "pictures");
         std::filesystem::copy_file(std::string(ZORVANE_SOURCE_DIR) + "/tests/data/pictures/rgb.jpg",
                                    f.Home.Dir() / "pictures" / "a photo with a long name.jpg");
         std::filesystem::create_directories(f.Home.EnvConfig());
         std::ofstream(f.Home.EnvConfig() / "user-dirs.dirs")
             << "XDG_PICTURES_DIR=\"" << (f.Home.Dir() / "pictures").string() << "\"\n";
         f.StartHereAt(6);
         f.Move(250, 700);
         f.Press(250, 700);
         for (int x = 100; x < 1000; x += 200) f.Move(x, 40);
         f.Move(97, 175);
         f.Press(97, 175);  // the photo
         f.Move(770, 490);
         f.Move(910, 490);
         f.Move(250, 720);
         f.Press(774, 720);
         for (const char ch : "boss"_w) f.Type(static_cast<unsigned char>(ch));
         f.Move(250, 700);
         f.Move(774, 700);
     }},
    {"difficulty",
     [](TranslatedScreens& f) {
         f.StartHereAt(7);
         f.Move(700, 700);
     }},
    {"sound",
     [](TranslatedScreens& f) {
         f.StartHereAt(11);
         f.Move(500, 470);
         f.Move(500, 530);
         f.Move(700, 720);
     }},
    {"goal_page",
     [](TranslatedScreens& f) {
         f.StartHereAt(13);
         f.Move(700, 720);
     }},
    {"weapons_page",
     [](TranslatedScreens& f) {
         f.StartHereAt(14);
         f.Move(700, 720);
     }},
    {"difficulty_page",
     [](TranslatedScreens& f) {
         f.StartHereAt(15);
         f.Move(700, 720);
     }},
    {"credits_every_group",
     [](TranslatedScreens& f) {
         f.StartHereAt(12);
         f.Press(512, 580);  // "ABOUT"
         f.RunFor(16000);
     }},
    {"top_five_empty",
     [](TranslatedScreens& f) {
         f.StartHereAt(10);
         f.Move(700, 720);
     }},
    {"game_over", PlayUntilOver},
    {"top_five_with_a_new_row",
     [](TranslatedScreens& f) {
         PlayUntilOver(f);
         f.Press(512, 400);
         f.Move(700, 720);
     }},
};

class TranslatedScreensTest : public TranslatedScreens {};

TEST_P(TranslatedScreensTest, EveryTextInItsBoxAndNoneLeftInRussian) {
    const TScreenCase& c = std::get<0>(GetParam());
    c.Reach(*this);
    ASSERT_FALSE(Drawn.empty());
    for (const auto& [screen, t] : Drawn) {
        if (t.Text.empty()) continue;
        const std::string& shown = t.Text;
        const TTextBox* box = nullptr;
        const auto boxes = Boxes.find(screen);
        ASSERT_NE(boxes, Boxes.end()) << "\"" << shown << "\" on screen " << screen << ", which has no text";
        for (const TTextBox& b : boxes->second) {
            if (Holds(b.Area, t.Box.Left, t.Box.Top)) {
                box = &b;
                break;
            }
        }
        ASSERT_NE(box, nullptr) << "\"" << shown << "\" at " << Str(t.Box) << " stands in no box of screen "
                                << screen;
        EXPECT_TRUE(Within(t.Box, box->Area))
            << "\"" << shown << "\" " << Str(t.Box) << " leaves its box, the " << box->What << " "
            << Str(box->Area);
        if (box->InkBottom > 0) {
            const TTextInk ink = FontEngine().Ink(t.Font, TText(t.Text, TTextCode::Utf8));
            if (ink.Bottom > 0) {
                EXPECT_GE(t.Box.Top + ink.Top, box->InkTop)
                    << "\"" << shown << "\": its ink touches the " << box->What << "'s upper outline";
                EXPECT_LE(t.Box.Top + ink.Bottom, box->InkBottom)
                    << "\"" << shown << "\": its ink touches the " << box->What << "'s lower outline";
            }
        }
        if (!box->PlayerText) {
            // A catalogue's text is UTF-8 whatever its letters (Ukrainian shares many words with Russian); an
            // original left untranslated is the only Cyrillic that comes in Windows-1251.
            EXPECT_FALSE(t.Code == TTextCode::Cp1251 && HasCyrillic(t.Text))
                << "Russian left: \"" << shown << "\"";
        }
    }
    // ZORVANE_SAVE_SCREENS=DIR keeps the last picture of every case, to look at as a player would.
    if (const char* dir = std::getenv("ZORVANE_SAVE_SCREENS")) {
        const TSurface& s = Form->DXDraw.Surface;
        const auto png = EncodePngRgb565(s.Pixels(), s.Width(), s.Height());
        std::ofstream(
            std::filesystem::path(dir) / (std::string(c.Name) + "_" +
                                          std::string(LanguageTable[std::get<1>(GetParam())].Code) + ".png"),
            std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
}

// The rows of the table that have a catalogue: every language but the original.
std::vector<std::size_t> TranslatedRows() {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < LanguageCount; ++i)
        if (!LanguageTable[i].Code.empty()) rows.push_back(i);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(EveryState, TranslatedScreensTest,
                         ::testing::Combine(::testing::ValuesIn(Cases),
                                            ::testing::ValuesIn(TranslatedRows())),
                         [](const ::testing::TestParamInfo<TScreenParam>& i) {
                             return std::string(std::get<0>(i.param).Name) + "_" +
                                    std::string(LanguageTable[std::get<1>(i.param)].Code);
                         });

}  // namespace
}  // namespace zorvane::test
