// What the catalogue holds: every picture and sound with its list, index, name, measures and file.
// The loader fills the lists from it and the asset generator draws to its measures, so the two never drift.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "assets/catalogue_pictures.h"
#include "assets/catalogue_waves.h"
#include "platform/formats/color.h"
#include "platform/formats/text1251.h"
#include "platform/language.h"
#include "platform/translation.h"

namespace zorvane {

// Settles at compile time which picture or sound stands at which index, so that other code can
// name an item by a plain number. PictureTable and WaveTable hold the rows, and the two
// static_asserts at the end stop the build when a row's place and its index disagree. Row order
// therefore matters in both tables. WordedPieces marks the rectangles that hold words;
// MakeTranslatedParts crosses them with the languages OwnPictures accepts, and the result is
// TranslatedParts. The values of TImageListId count from 0 because PicturesAtTheirIndex uses them
// as array subscripts.
enum class TImageListId : std::uint8_t { DXList, DXDigit, DXWeapon, DXFace, DXHelp };

// Name alone does not identify a row: "egg" and "banan" occur in both DXList and DXWeapon, and "0"
// in both DXDigit and DXWeapon. List and Index together do, and WordedPieces refers to a picture
// by that pair.
struct TPictureEntry {
    TImageListId List;
    // The place within List, not within PictureTable: the digit "0" has Index 0 although the 29
    // rows of DXList come before it.
    int Index;
    std::string_view Name;  // Windows-1251
    // Width and Height are in pixels, Depth in bits per pixel (4, 8 or 24 here). Pieces in
    // WordedPieces are placed inside these measures, so changing the size of a picture with words
    // means going over its pieces too.
    int Width, Height, Depth;
    bool Transparent;
    // Counts only together with Transparent. The same clBlack means two things in the table: in
    // the score picture, which is transparent, black pixels are left out, while in an opaque row
    // black is drawn like any other colour.
    TColor Key;
    std::string_view File;  // in assets/data
};

// There is no list field, as all sounds go into the one wave list; Index is thus the row's place
// in WaveTable itself.
struct TWaveEntry {
    int Index;
    std::string_view Name;
    int Rate;
    int Samples;
    std::string_view File;
};

// The key of an opaque item has no effect when it is drawn; it is left black.
inline constexpr TPictureEntry PictureTable[] = {
    {TImageListId::DXList, ListItem::intro, "intro", 927, 508, 24, false, clBlack, "list_00_intro.bmp"},
    {TImageListId::DXList, ListItem::zorvane_menu, "zorvane_menu", 547, 300, 24, false, clBlack,
     "list_01_zorvane_menu.bmp"},
    {TImageListId::DXList, ListItem::wall, "wall", 44, 22, 24, false, clBlack, "list_02_wall.bmp"},
    {TImageListId::DXList, ListItem::wind, "wind", 97, 126, 24, true, clFuchsia, "list_03_wind.bmp"},
    {TImageListId::DXList, ListItem::wind_op, "wind_op", 97, 126, 24, true, clFuchsia, "list_04_wind_op.bmp"},
    {TImageListId::DXList, ListItem::enrg_head, "enrg_head", 78, 11, 4, true, clWhite,
     "list_05_enrg_head.bmp"},
    {TImageListId::DXList, ListItem::enrg_bot, "enrg_bot", 78, 6, 4, true, clWhite, "list_06_enrg_bot.bmp"},
    {TImageListId::DXList, ListItem::leftside, "leftside", 29, 23, 24, true, clWhite, "list_07_leftside.bmp"},
    {TImageListId::DXList, ListItem::center, "center", 10, 23, 24, true, clWhite, "list_08_center.bmp"},
    {TImageListId::DXList, ListItem::rightside, "rightside", 35, 23, 24, true, clWhite,
     "list_09_rightside.bmp"},
    {TImageListId::DXList, ListItem::framein, "framein", 190, 190, 4, true, clFuchsia, "list_10_framein.bmp"},
    {TImageListId::DXList, ListItem::frameact, "frameact", 190, 190, 4, true, clFuchsia,
     "list_11_frameact.bmp"},
    {TImageListId::DXList, ListItem::energy_s, "energy_s", 149, 149, 8, true, clFuchsia,
     "list_12_energy_s.bmp"},
    {TImageListId::DXList, ListItem::energy_m, "energy_m", 149, 149, 8, true, clFuchsia,
     "list_13_energy_m.bmp"},
    {TImageListId::DXList, ListItem::energy_l, "energy_l", 149, 149, 8, true, clFuchsia,
     "list_14_energy_l.bmp"},
    {TImageListId::DXList, ListItem::time_s, "time_s", 149, 149, 8, true, clFuchsia, "list_15_time_s.bmp"},
    {TImageListId::DXList, ListItem::time_m, "time_m", 149, 149, 8, true, clFuchsia, "list_16_time_m.bmp"},
    {TImageListId::DXList, ListItem::time_l, "time_l", 149, 149, 8, true, clFuchsia, "list_17_time_l.bmp"},
    {TImageListId::DXList, ListItem::weapon_s, "weapon_s", 149, 149, 8, true, clFuchsia,
     "list_18_weapon_s.bmp"},
    {TImageListId::DXList, ListItem::weapon_m, "weapon_m", 149, 149, 8, true, clFuchsia,
     "list_19_weapon_m.bmp"},
    {TImageListId::DXList, ListItem::weapon_l, "weapon_l", 149, 149, 8, true, clFuchsia,
     "list_20_weapon_l.bmp"},
    {TImageListId::DXList, ListItem::black, "black", 10, 10, 8, true, clWhite, "list_21_black.bmp"},
    {TImageListId::DXList, ListItem::posv, "posv", 372, 75, 8, false, clBlack, "list_22_posv.bmp"},
    {TImageListId::DXList, ListItem::ok, "ok", 30, 28, 24, true, clWhite, "list_23_ok.bmp"},
    {TImageListId::DXList, ListItem::no, "no", 30, 28, 24, true, clWhite, "list_24_no.bmp"},
    {TImageListId::DXList, ListItem::egg, "egg", 29, 29, 24, false, clBlack, "list_25_egg.bmp"},
    {TImageListId::DXList, ListItem::tomato1, "tomato1", 40, 30, 24, false, clBlack, "list_26_tomato1.bmp"},
    {TImageListId::DXList, ListItem::i1, "i1", 34, 30, 24, false, clBlack, "list_27_i1.bmp"},
    {TImageListId::DXList, ListItem::banan, "banan", 35, 15, 24, false, clBlack, "list_28_banan.bmp"},

    {TImageListId::DXDigit, 0, "0", 19, 32, 24, false, clBlack, "digit_00.bmp"},
    {TImageListId::DXDigit, 1, "1", 19, 32, 24, false, clBlack, "digit_01.bmp"},
    {TImageListId::DXDigit, 2, "2", 19, 32, 24, false, clBlack, "digit_02.bmp"},
    {TImageListId::DXDigit, 3, "3", 19, 32, 24, false, clBlack, "digit_03.bmp"},
    {TImageListId::DXDigit, 4, "4", 19, 32, 24, false, clBlack, "digit_04.bmp"},
    {TImageListId::DXDigit, 5, "5", 19, 32, 24, false, clBlack, "digit_05.bmp"},
    {TImageListId::DXDigit, 6, "6", 19, 32, 24, false, clBlack, "digit_06.bmp"},
    {TImageListId::DXDigit, 7, "7", 19, 32, 24, false, clBlack, "digit_07.bmp"},
    {TImageListId::DXDigit, 8, "8", 19, 32, 24, false, clBlack, "digit_08.bmp"},
    {TImageListId::DXDigit, 9, "9", 19, 32, 24, false, clBlack, "digit_09.bmp"},
    {TImageListId::DXDigit, DigitItem::score, "score", 80, 50, 4, true, clBlack, "digit_10_score.bmp"},

    {TImageListId::DXWeapon, 0, "0", 12, 22, 8, true, clWhite, "weapon_00.bmp"},
    {TImageListId::DXWeapon, 1, "1", 12, 22, 8, true, clWhite, "weapon_01.bmp"},
    {TImageListId::DXWeapon, 2, "2", 12, 22, 8, true, clWhite, "weapon_02.bmp"},
    {TImageListId::DXWeapon, 3, "3", 12, 22, 8, true, clWhite, "weapon_03.bmp"},
    {TImageListId::DXWeapon, 4, "4", 12, 22, 8, true, clWhite, "weapon_04.bmp"},
    {TImageListId::DXWeapon, 5, "5", 12, 22, 8, true, clWhite, "weapon_05.bmp"},
    {TImageListId::DXWeapon, 6, "6", 12, 22, 8, true, clWhite, "weapon_06.bmp"},
    {TImageListId::DXWeapon, 7, "7", 12, 22, 8, true, clWhite, "weapon_07.bmp"},
    {TImageListId::DXWeapon, 8, "8", 12, 22, 8, true, clWhite, "weapon_08.bmp"},
    {TImageListId::DXWeapon, 9, "9", 12, 22, 8, true, clWhite, "weapon_09.bmp"},
    {TImageListId::DXWeapon, WeaponItem::weap_act, "weap_act", 78, 43, 4, true, clWhite,
     "weapon_10_weap_act.bmp"},
    {TImageListId::DXWeapon, WeaponItem::weap_inact, "weap_inact", 78, 43, 4, true, clWhite,
     "weapon_11_weap_inact.bmp"},
    {TImageListId::DXWeapon, WeaponItem::weap_head, "weap_head", 78, 11, 4, true, clWhite,
     "weapon_12_weap_head.bmp"},
    {TImageListId::DXWeapon, WeaponItem::grey_banan, "_banan", 35, 15, 24, false, clBlack,
     "weapon_13_grey_banan.bmp"},
    {TImageListId::DXWeapon, WeaponItem::banan, "banan", 35, 15, 24, false, clBlack, "weapon_14_banan.bmp"},
    {TImageListId::DXWeapon, WeaponItem::grey_egg, "_egg", 29, 29, 24, false, clBlack,
     "weapon_15_grey_egg.bmp"},
    {TImageListId::DXWeapon, WeaponItem::egg, "egg", 29, 29, 24, false, clBlack, "weapon_16_egg.bmp"},
    {TImageListId::DXWeapon, WeaponItem::grey_tomato1, "_tomato1", 40, 30, 24, false, clBlack,
     "weapon_17_grey_tomato1.bmp"},
    {TImageListId::DXWeapon, WeaponItem::tomato1, "tomato1", 40, 30, 24, false, clBlack,
     "weapon_18_tomato1.bmp"},
    {TImageListId::DXWeapon, WeaponItem::grey_i1, "_i1", 34, 30, 24, false, clBlack, "weapon_19_grey_i1.bmp"},
    {TImageListId::DXWeapon, WeaponItem::i1, "i1", 34, 30, 24, false, clBlack, "weapon_20_i1.bmp"},
    {TImageListId::DXWeapon, WeaponItem::box_banan, "~banan", 83, 76, 24, false, clBlack,
     "weapon_21_box_banan.bmp"},
    {TImageListId::DXWeapon, WeaponItem::box_egg, "~egg", 83, 76, 24, false, clBlack,
     "weapon_22_box_egg.bmp"},
    {TImageListId::DXWeapon, WeaponItem::box_tomato, "~tomato", 83, 76, 24, false, clBlack,
     "weapon_23_box_tomato.bmp"},
    {TImageListId::DXWeapon, WeaponItem::box_i1, "~i1", 83, 76, 24, false, clBlack, "weapon_24_box_i1.bmp"},

    {TImageListId::DXFace, 0, N_("МИСТЕР ИКС"_w), 83, 76, 8, false, clBlack, "face_00.bmp"},

    {TImageListId::DXHelp, HelpItem::help0000, "help0000", 165, 176, 8, false, clBlack,
     "help_00_help0000.bmp"},
    {TImageListId::DXHelp, HelpItem::help0100, "help0100", 361, 272, 8, false, clBlack,
     "help_01_help0100.bmp"},
};

// The pieces of the pictures that carry words: each holds its item's words, drawn again in every language
// with pictures of its own (the table of languages' Pictures), and is laid over the picture at (X, Y) while
// the player reads that language. Only the pieces are stored, so that the title logo does not come twice for
// one line and a stamp. A piece's file is STEM.CODE PIECE.bmp: "list_00_intro.de_stamp.bmp".
struct TWordedPiece {
    TImageListId List;
    // With List, picks the row of PictureTable the piece belongs to. The pair may repeat: intro
    // has two pieces, one for its stamp and one for its line.
    int Index;
    // In pixels of the whole picture, so X + Width and Y + Height must not pass its measures. The
    // piece of help0100 just fits: 282 + 79 = 361, the full width of that picture.
    int X, Y, Width, Height;
    // Stem is the picture's own file name without ".bmp". Piece brings its own leading underscore,
    // because File() puts no separator before it; it is empty where a picture has a single piece,
    // and two pieces of one picture need different ones or their file names would clash.
    std::string_view Stem, Piece;
};

// Each row here asks for one more file from every set of language pictures. The rows need not be
// in any order, but rows of one picture must not rely on covering each other: intro's two
// rectangles lie apart, at heights 123 to 208 and 388 to 426. The piece of posv is the whole
// picture, 372 by 75 at (0, 0).
inline constexpr TWordedPiece WordedPieces[] = {
    {TImageListId::DXList, ListItem::intro, 630, 123, 221, 85, "list_00_intro", "_stamp"},
    {TImageListId::DXList, ListItem::intro, 96, 388, 734, 38, "list_00_intro", "_line"},
    {TImageListId::DXList, ListItem::zorvane_menu, 371, 72, 132, 51, "list_01_zorvane_menu", "_stamp"},
    {TImageListId::DXList, ListItem::zorvane_menu, 54, 228, 438, 24, "list_01_zorvane_menu", "_line"},
    {TImageListId::DXList, ListItem::enrg_head, 17, 0, 45, 11, "list_05_enrg_head", ""},
    {TImageListId::DXList, ListItem::energy_s, 30, 114, 90, 21, "list_12_energy_s", ""},
    {TImageListId::DXList, ListItem::energy_m, 30, 114, 90, 21, "list_13_energy_m", ""},
    {TImageListId::DXList, ListItem::energy_l, 30, 114, 90, 21, "list_14_energy_l", ""},
    {TImageListId::DXList, ListItem::time_s, 35, 110, 80, 33, "list_15_time_s", ""},
    {TImageListId::DXList, ListItem::time_m, 35, 110, 80, 33, "list_16_time_m", ""},
    {TImageListId::DXList, ListItem::time_l, 35, 110, 80, 33, "list_17_time_l", ""},
    {TImageListId::DXList, ListItem::weapon_s, 25, 119, 100, 16, "list_18_weapon_s", ""},
    {TImageListId::DXList, ListItem::weapon_m, 25, 119, 100, 16, "list_19_weapon_m", ""},
    {TImageListId::DXList, ListItem::weapon_l, 25, 119, 100, 16, "list_20_weapon_l", ""},
    {TImageListId::DXList, ListItem::posv, 0, 0, 372, 75, "list_22_posv", ""},
    {TImageListId::DXDigit, DigitItem::score, 14, 0, 52, 14, "digit_10_score", ""},
    {TImageListId::DXWeapon, WeaponItem::weap_head, 14, 2, 50, 9, "weapon_12_weap_head", ""},
    {TImageListId::DXHelp, HelpItem::help0000, 79, 2, 86, 27, "help_00_help0000", ""},
    {TImageListId::DXHelp, HelpItem::help0100, 282, 35, 79, 12, "help_01_help0100", ""},
};

// One piece in one language: the table of languages crossed with the pieces.
struct TTranslatedPart {
    TImageListId List;
    int Index;
    // The first language in LanguageTable with its Pictures code. A later language with the same
    // code has no parts under its own value, so parts for it have to be found through the code.
    TLanguage Language;
    int X, Y, Width, Height;
    // Points into WordedPieces, which lives as long as the program, so copies of a part stay
    // valid.
    const TWordedPiece* Piece;
    // The piece's file in assets/data.
    std::string File() const {
        // Pictures is not empty here for the parts in TranslatedParts, since OwnPictures turned
        // such languages away. With an empty Piece the code is followed directly by the extension:
        // stem "list_22_posv" and code "de" give "list_22_posv.de.bmp".
        return std::string(Piece->Stem) + "." + std::string(LanguageRow(Language).Pictures) +
               std::string(Piece->Piece) + ".bmp";
    }
};

// The languages that draw pictures of their own: the first row with each Pictures code.
constexpr bool OwnPictures(std::size_t row) {
    // A language without a code has no pictures of its own and adds no parts.
    if (LanguageTable[row].Pictures.empty()) return false;
    // Looks back over the earlier rows only, so exactly one row answers for each code. With the
    // codes "", "de", "de" the answers are false, true, false.
    for (std::size_t i = 0; i < row; ++i)
        if (LanguageTable[i].Pictures == LanguageTable[row].Pictures) return false;
    return true;
}
// Counted apart from the filling because the size of a std::array must be known before the array
// exists.
constexpr std::size_t PictureLanguageCount() {
    std::size_t n = 0;
    for (std::size_t i = 0; i < LanguageCount; ++i) n += OwnPictures(i) ? 1 : 0;
    return n;
}

constexpr auto MakeTranslatedParts() {
    // Holds exactly what the loops below write, as long as both they and PictureLanguageCount pick
    // languages by OwnPictures. With 19 pieces, three picture languages would make 57 parts. A
    // different test in one place would leave blank parts at the end or run past it, and the
    // latter fails to compile.
    std::array<TTranslatedPart, PictureLanguageCount() * std::size(WordedPieces)> parts{};
    std::size_t n = 0;
    for (std::size_t l = 0; l < LanguageCount; ++l) {
        if (!OwnPictures(l)) continue;
        // Taken by reference on purpose: &p has to be the address of the row in WordedPieces,
        // where a copy would be gone after each turn of the loop. The parts of one language come
        // out side by side, in the order of the pieces.
        for (const TWordedPiece& p : WordedPieces)
            parts[n++] = {p.List, p.Index, LanguageAt(l), p.X, p.Y, p.Width, p.Height, &p};
    }
    return parts;
}
inline constexpr auto TranslatedParts = MakeTranslatedParts();

// Add a sound at the end, with the next index and a constant in Wave; put in the middle, it shifts
// every later row and the check below fails until their constants are renumbered.
inline constexpr TWaveEntry WaveTable[] = {
    {Wave::CROSS1, "CROSS1", 8000, 1469, "wave_00_CROSS1.wav"},
    {Wave::DIAL1, "DIAL1", 8000, 368, "wave_01_DIAL1.wav"},
    {Wave::start1, "start1", 8000, 368, "wave_02_start1.wav"},
    {Wave::Wpnsel21, "Wpnsel21", 8000, 5435, "wave_03_Wpnsel21.wav"},
    {Wave::Switch, "Switch", 5988, 1787, "wave_04_Switch.wav"},
    {Wave::banana, "banana", 5988, 3731, "wave_05_banana.wav"},
    {Wave::egg, "egg", 10989, 3165, "wave_06_egg.wav"},
    {Wave::tomato, "tomato", 8000, 5210, "wave_07_tomato.wav"},
    {Wave::i1, "i1", 5988, 17964, "wave_08_i1.wav"},
    {Wave::GAMEOVR, "GAMEOVR", 11025, 18464, "wave_09_GAMEOVR.wav"},
    {Wave::Dscrem15, "Dscrem15", 8000, 10599, "wave_10_Dscrem15.wav"},
    {Wave::Dscrem16, "Dscrem16", 11025, 9634, "wave_11_Dscrem16.wav"},
    {Wave::Dscrem17, "Dscrem17", 11025, 5486, "wave_12_Dscrem17.wav"},
    {Wave::Dscrem18, "Dscrem18", 8000, 12167, "wave_13_Dscrem18.wav"},
    {Wave::Glashevy, "Glashevy", 11025, 8620, "wave_14_Glashevy.wav"},
    {Wave::Lsrbmbwn, "Lsrbmbwn", 5988, 2585, "wave_15_Lsrbmbwn.wav"},
};

// Each wave at the position its index names, so that a name plays the sound it names.
constexpr bool WavesAtTheirIndex() {
    int position = 0;
    for (const TWaveEntry& e : WaveTable) {
        // Compares first and then moves on, so the first row must have 0, and a gap, a repeat or a
        // swap is caught at the first row out of place. Name and File are not compared, so a wrong
        // file beside a right index passes.
        if (e.Index != position++) return false;
    }
    return true;
}
static_assert(WavesAtTheirIndex());

// Each picture at the position its index names in its own list, so that a name draws the picture it names:
// the loader adds the rows to their lists in the table's order.
constexpr bool PicturesAtTheirIndex() {
    // One running count for each value of TImageListId. A new list needs this array enlarged: a
    // subscript past its end is an error in a constant expression, so the build stops.
    int position[5] = {};
    for (const TPictureEntry& e : PictureTable) {
        // Advances only the count of the row's own list. The digit "0" is the 30th row of the
        // table but finds its count at 0. Rows of different lists could even be mixed, provided
        // each list keeps its own order.
        if (e.Index != position[static_cast<int>(e.List)]++) return false;
    }
    return true;
}
static_assert(PicturesAtTheirIndex());

}  // namespace zorvane
