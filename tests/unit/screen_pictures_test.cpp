// Every screen outside the game, reached as a player reaches it, against a reference composed by the test.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>

#include "app/settings.h"
#include "platform/formats/text1251.h"
#include "screens/help.h"
#include "screens/intro.h"
#include "tests/unit/reference/reference.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

using L = TImageListId;

// Compares screens of the running game with pictures built separately from fixed coordinates. For
// each case the test first calls Reach, which drives the fixture by clock, mouse and keys and
// returns a surface, then Compose, which draws the expected picture in a TReference, and then
// compares the two. That order matters where Compose reads a file that Reach wrote. The helpers
// draw the parts that screens share, and drawing order counts in them, since later pieces cover
// earlier ones. The class is declared ahead because the case type names it and it takes the case
// type as its parameter.
class ScreenPictures;

// One screen state: how a player gets there, and what it should then look like. Reach returns the picture
// to check: the back surface, or a presented frame for the zoom.
struct TScreenCase {
    // This becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* Name;
    // A plain function pointer, so the lambdas can capture nothing. The surface is returned by
    // reference and must belong to the fixture, not to the lambda.
    const TSurface& (*Reach)(ScreenPictures& f);
    void (*Compose)(TReference& ref);
};

// Test names and failure lines show the state's name rather than the case's bytes.
void PrintTo(const TScreenCase& c, std::ostream* os) { *os << c.Name; }

class ScreenPictures : public TGameFixtureForCases, public ::testing::WithParamInterface<TScreenCase> {
  public:
    // What the game has drawn so far, whether or not it has been presented.
    const TSurface& Back() const { return Form->DXDraw.Surface; }
};

TFont Bold24(TColor c) { return TahomaFont(24, TFontStyle::Bold, c); }

// The pieces that several screens share.
void Logo(TReference& r) { r.Blit(L::DXList, 1, 238, 15); }
// The frame stands a pixel outside the button on both sides: the button runs from 574 to 574 + 400
// = 974, the frame from 573 to 975.
void OkAt690(TReference& r, bool active) {
    r.Outline(573, 690, 975, 752, clWhite);
    r.Button(574, 690, 400, active, false, "OK");
}
void Notice(TReference& r, TColor grey, bool box) {
    const TFont f = TahomaFont(7, TFontStyle::Regular, grey);
    // The box has the exact size of the measured text and must be filled before the text is drawn,
    // or it would cover it.
    if (box) {
        const TTextExtent e = TReference::Measure(f, LegalNotice);
        r.FillRect(55, 754, 55 + e.Width, 754 + e.Height, clBlack);
    }
    r.Text(55, 754, f, LegalNotice);
}
// Rows are 60 apart from 375, so the five start at 375, 435, 495, 555 and 615. With options set,
// the row at 555 falls between two frames: the first holds rows 0 to 2, the second the last row
// alone.
void Menu(TReference& r, const std::string_view (&items)[5], int highlighted, bool options) {
    Logo(r);
    if (options) {
        r.Outline(241, 375, 783, 557, clWhite);
        r.Outline(241, 615, 783, 677, clWhite);
    } else {
        r.Outline(241, 375, 783, 677, clWhite);
    }
    for (int i = 0; i < 5; ++i) {
        // An empty item draws nothing but keeps its row, so the items below it do not move up.
        if (!items[i].empty()) r.Button(242, 375 + 60 * i, 540, i == highlighted, i % 2 == 1, items[i]);
    }
}
template <std::size_t N>
void HelpPage(TReference& r, TText title, const std::array<TText, N>& lines, int size, int x, int top,
              int step) {
    Logo(r);
    const TTextExtent t = TReference::Measure(Bold24(clRed), title);
    r.Text(512 - t.Width / 2, 330, Bold24(clRed), title);
    // Counting from 1 puts the first line one step below top: with top 380 and step 16 it stands
    // at 396.
    for (std::size_t i = 1; i <= N; ++i) {
        r.Text(x, top + step * int(i), TahomaFont(size, TFontStyle::Regular, clWhite), lines[i - 1]);
    }
}

// The second face: a ring of colours around a black middle, which the open window must show through.
TColor RingFaceColour(int x, int y) {
    // The middle of the 83 by 76 picture; the black disc around it has a radius of 20, as 20 * 20
    // = 400.
    const int dx = x - 41, dy = y - 38;
    if (dx * dx + dy * dy < 400) return clBlack;
    // Red is at least 40 everywhere, so no pixel outside the disc is black and only the disc is
    // taken for the transparent colour. For x up to 82 and y up to 75 each channel stays within a
    // byte.
    return RGB(40 + 2 * x, 200 - 2 * y, (x * y) % 256);
}

constexpr std::string_view MainItems[5] = {"НАЧАТЬ ИГРУ"_w, "ЛУЧШАЯ ПЯТЕРКА"_w, "ОПЦИИ"_w, "ПОМОЩЬ"_w,
                                           "ВЫХОД"_w};
// The empty fourth item is the gap between the two frames that Menu draws with options set.
constexpr std::string_view OptionItems[5] = {"ЖЕРТВА"_w, "СЛОЖНОСТЬ"_w, "ЗВУК"_w, ""_w, "ГЛАВНОЕ МЕНЮ"_w};
constexpr std::string_view HelpMenuItems[5] = {"ЦЕЛЬ ИГРЫ"_w, "ОРУЖИЕ"_w, "ВЫБОР СЛОЖНОСТИ"_w,
                                               "О ПРОГРАММЕ"_w, "ГЛАВНОЕ МЕНЮ"_w};

// The credits' random draws: a left edge, a range for the top, a top within it; one triple a group.
constexpr int CreditsX = 300, CreditsRange = 200, CreditsTop = 50;

const TScreenCase Cases[] = {
    {"dedication",
     [](ScreenPictures& f) -> const TSurface& {
         // No time is run after the start, so this is the first screen shown; the next case runs
         // the clock to get past it.
         f.Start();
         return f.Back();
     },
     [](TReference& r) { r.Blit(L::DXList, 22, 600, 50); }},
    {"intro",
     [](ScreenPictures& f) -> const TSurface& {
         f.Start();
         f.RunFor(5000);
         return f.Back();
     },
     [](TReference& r) {
         r.Blit(L::DXList, 0, 48, 130);
         Notice(r, clWhite, false);
     }},
    {"zoom_first_frame",
     [](ScreenPictures& f) -> const TSurface& {
         f.Start();
         f.RunFor(5000);
         // Set before the press, because the zoom's frames are presented during it; frame 0 is
         // then the zoom's first.
         f.Display.KeepFrames = true;
         f.Press(512, 400);
         return f.Display.Frames.at(0);
     },
     [](TReference& r) {
         r.Stretch(L::DXList, 0, {48, 130, 975, 638});
         Notice(r, RGB(255, 255, 255), true);
     }},
    {"zoom_last_frame",
     [](ScreenPictures& f) -> const TSurface& {
         f.Start();
         f.RunFor(5000);
         f.Display.KeepFrames = true;
         f.Press(512, 400);
         // Fails with an exception if fewer than 43 frames were kept, rather than reading past
         // them.
         return f.Display.Frames.at(42);
     },
     [](TReference& r) {
         // Against frame 0 the left edge has moved 189 to the right and the right edge 189 to the
         // left, so the picture shrinks about the same vertical line. The grey went from 255 to 3,
         // which is 6 a frame over 42 steps.
         r.Stretch(L::DXList, 0, {237, 16, 786, 317});
         Notice(r, RGB(3, 3, 3), true);
     }},
    {"main_menu_options_lit",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(1);
         // y 520 lies in the row from 495 to 555, which is item 2.
         f.Move(500, 520);
         return f.Back();
     },
     [](TReference& r) { Menu(r, MainItems, 2, false); }},
    {"options_menu_back_lit",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(5);
         f.Move(300, 650);
         return f.Back();
     },
     [](TReference& r) { Menu(r, OptionItems, 4, true); }},
    {"help_menu_weapons_lit",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(12);
         // x 780 is just inside the button's right end, 242 + 540 = 782, and y 440 just inside row
         // 1, which starts at 435.
         f.Move(780, 440);
         return f.Back();
     },
     [](TReference& r) { Menu(r, HelpMenuItems, 1, false); }},
    {"name_entry_typed",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(2);
         f.Move(700, 700);
         // Typed in small letters and expected in capitals, with the digit and the dash unchanged.
         // The cast keeps the codes of Cyrillic letters, which are above 127, from turning
         // negative where char is signed.
         for (const char ch : "иван-1x"_w) f.Type(static_cast<unsigned char>(ch));
         return f.Back();
     },
     [](TReference& r) {
         Logo(r);
         const std::string_view prompt = "ВВЕДИТЕ СВОЕ ИМЯ:"_w, name = "ИВАН-1X"_w;
         r.Text((1024 - TReference::Measure(Bold24(clMaroon), prompt).Width) / 2, 400, Bold24(clMaroon),
                prompt);
         r.Outline(49, 670, 451, 732, clWhite);
         r.Outline(573, 670, 975, 732, clWhite);
         r.Button(50, 670, 400, false, false, "ГЛАВНОЕ МЕНЮ"_w);
         r.Button(574, 670, 400, true, false, "OK");
         // The halving differs from the prompt's on purpose of matching to the pixel: for an odd
         // width of 101, 512 - 50 is 462 while (1024 - 101) / 2 is 461.
         r.Text(512 - TReference::Measure(Bold24(clRed), name).Width / 2, 450, Bold24(clRed), name);
     }},
    {"victim_second_face",
     [](ScreenPictures& f) -> const TSurface& {
         // Written before the start, so that the face is there when the game looks for it. Compose
         // reads the same file through the current folder.
         WriteTestBmp(f.Home.Dir() / "face.bmp", 83, 76, RingFaceColour);
         f.StartAt(6);
         f.Press(620, 470);  // ">": on to the face from face.bmp, the last one
         f.Move(377, 470);   // onto "<", which can go back now
         return f.Back();
     },
     [](TReference& r) {
         // A grid of three columns and seven rows, laid first because the window, the face and the
         // frames go over it.
         for (int c = 0; c < 3; ++c) {
             for (int row = 0; row < 7; ++row) r.Blit(L::DXList, 2, 432 + 44 * c, 386 + 22 * row);
         }
         r.Outline(346, 440, 408, 502, clWhite);
         r.Outline(589, 440, 651, 502, clWhite);
         r.Outline(573, 670, 975, 732, clWhite);
         Logo(r);
         r.Blit(L::DXList, 4, 449, 400);
         // The arrow press draws the open window, then the new face, so the window shows through the new
         // face's key.
         r.BlitFile(std::filesystem::current_path() / "face.bmp", 457, 443, true, clBlack);
         const std::string_view name = "ЗАГРУЖЕНО ИЗ FACE.BMP"_w;
         // Centred on 500, not on the screen's middle at 512 as the hint below is.
         r.Text(500 - TReference::Measure(Bold24(clMaroon), name).Width / 2, 550, Bold24(clMaroon), name);
         r.Button(347, 440, 60, true, false, "<");
         r.Button(590, 440, 60, false, false, ">");
         r.Button(574, 670, 400, false, false, "OK");
         // The way to a face of the player's own, and its hint under the buttons.
         r.Outline(49, 670, 451, 732, clWhite);
         r.Button(50, 670, 400, false, false, "ДОБАВИТЬ"_w);
         const std::string_view hint = "СВОЯ ЖЕРТВА: ФОТО С ДИСКА ИЛИ ФАЙЛ, БРОШЕННЫЙ В ОКНО"_w;
         const TFont small = TahomaFont(12, TFontStyle::Regular, clMaroon);
         r.Text((1024 - TReference::Measure(small, hint).Width) / 2, 740, small, hint);
     }},
    {"difficulty_levels_3_2_1_ammo_lit",
     [](ScreenPictures& f) -> const TSurface& {
         // The three settings end at different levels, 3, 2 and 1, so a picture drawn in the wrong
         // column would show. Energy is pressed twice to cover the step from the highest level
         // back to the lowest.
         f.StartAt(7);
         f.Press(300, 500);  // time 2 -> 3
         f.Press(700, 500);  // energy 2 -> 3
         f.Press(700, 500);  // energy 3 -> 1
         f.Move(500, 500);   // onto the ammunition frame
         return f.Back();
     },
     [](TReference& r) {
         r.Outline(573, 670, 975, 732, clWhite);
         Logo(r);
         r.Blit(L::DXList, 17, 227, 420);  // time_l
         r.Blit(L::DXList, 19, 437, 420);  // weapon_m
         r.Blit(L::DXList, 12, 647, 420);  // energy_s
         // The frames go over the level pictures. The middle one uses another image because the
         // mouse rests at x 500, between 417 and 627.
         r.Blit(L::DXList, 10, 207, 400);
         r.Blit(L::DXList, 11, 417, 400);
         r.Blit(L::DXList, 10, 627, 400);
         r.Button(574, 670, 400, false, false, "OK");
     }},
    {"sound_effects_off_music_lit",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(11);
         // The button under the press covers y 500 to 560 and the one under the move 440 to 500,
         // so the switched button and the lit one are different.
         f.Press(500, 530);  // "ЗВУКИ" off
         f.Move(500, 470);   // onto "МУЗЫКА"
         return f.Back();
     },
     [](TReference& r) {
         Logo(r);
         r.Outline(241, 440, 783, 562, clWhite);
         r.Button(242, 440, 540, true, false, "МУЗЫКА"_w);
         r.Button(242, 500, 540, false, true, "ЗВУКИ"_w);
         OkAt690(r, false);
         // The on and off marks lie within the buttons, so they must be drawn after them.
         r.Blit(L::DXList, 23, 300, 455);  // music on
         r.Blit(L::DXList, 24, 300, 515);  // effects off
     }},
    {"sound_music_off_at_the_press",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(11);
         // Parks the mouse off both buttons, so neither is expected lit after the press.
         f.Move(100, 100);
         f.Press(500, 470);  // "МУЗЫКА" off, the mouse not moved
         return f.Back();
     },
     [](TReference& r) {
         Logo(r);
         r.Outline(241, 440, 783, 562, clWhite);
         r.Button(242, 440, 540, false, false, "МУЗЫКА"_w);
         r.Button(242, 500, 540, false, true, "ЗВУКИ"_w);
         OkAt690(r, false);
         r.Blit(L::DXList, 24, 300, 455);  // music off at once
         r.Blit(L::DXList, 23, 300, 515);
     }},
    {"help_goal",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(13);
         return f.Back();
     },
     [](TReference& r) {
         r.Blit(L::DXHelp, 0, 40, 400);
         HelpPage(r, "ЦЕЛЬ ИГРЫ"_w, GoalText, 10, 250, 380, 16);
         OkAt690(r, false);
     }},
    {"help_weapons_ok_lit",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(14);
         // Inside the OK button, which starts at 574, 690 and is 400 wide.
         f.Move(600, 720);
         return f.Back();
     },
     [](TReference& r) {
         r.Blit(L::DXHelp, 1, 650, 370);
         HelpPage(r, "ОРУЖИЕ"_w, WeaponsText, 9, 20, 380, 16);
         OkAt690(r, true);
     }},
    {"help_difficulty",
     [](ScreenPictures& f) -> const TSurface& {
         f.StartAt(15);
         return f.Back();
     },
     [](TReference& r) {
         HelpPage(r, "ВЫБОР СЛОЖНОСТИ"_w, DifficultyText, 12, 70, 410, 18);
         OkAt690(r, false);
     }},
    {"credits_second_group",
     [](ScreenPictures& f) -> const TSurface& {
         // Queued before the start so that the first group takes 10, 20 and 5 and the second, on
         // show after 4000, takes the known triple.
         f.Random.Queue = {10, 20, 5, CreditsX, CreditsRange, CreditsTop};
         f.StartAt(4);
         f.RunFor(4000);
         return f.Back();
     },
     [](TReference& r) {
         Logo(r);
         OkAt690(r, false);
         // The sound group: a heading and two names, entries 4 to 6.
         const TText heading = Credits[3], names[2] = {Credits[4], Credits[5]};
         // h adds up the heights of the heading and both names, and m is the widest of the three;
         // both limit where the group may be placed.
         int h = TReference::Measure(Bold24(clMaroon), heading).Height, m = 0;
         for (TText s : {heading, names[0], names[1]}) {
             m = std::max(m, TReference::Measure(Bold24(clMaroon), s).Width);
         }
         for (TText s : names) h += TReference::Measure(Bold24(clRed), s).Height;
         // Checks that the queued numbers are ones a real draw could give for this group's size. A
         // failure here leaves only this lambda, and the pictures are still compared.
         ASSERT_LT(CreditsX, 1014 - m);
         ASSERT_LT(CreditsRange, 355 - h);
         // 330 + 50 = 380 is the heading's top.
         int y = 330 + CreditsTop;
         r.Text(CreditsX, y, Bold24(clMaroon), heading);
         // The gaps are uneven: the first name comes its own height plus 5 below the heading, the
         // second the first one's height less 10 below that.
         y += TReference::Measure(Bold24(clRed), names[0]).Height + 5;
         for (TText s : names) {
             r.Text(CreditsX, y, Bold24(clRed), s);
             y += TReference::Measure(Bold24(clRed), s).Height - 10;
         }
     }},
};

TEST_P(ScreenPictures, MatchesItsReference) {
    const TScreenCase& c = GetParam();
    // A reference and not a copy, so nothing may drive the game between here and the comparison.
    const TSurface& actual = c.Reach(*this);
    TReference expected;
    c.Compose(expected);
    EXPECT_TRUE(MatchesReference(actual, expected, c.Name));
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictures, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TScreenCase>& p) {
                             return std::string(p.param.Name);
                         });

}  // namespace
}  // namespace zorvane::test
