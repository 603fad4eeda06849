// The image lists' items by name, apart from the whole table: the code that only draws needs no more.
#pragma once

namespace zorvane {

// Each item by the name PictureTable gives it, at its index there (the table's check holds the two
// together). The game computes a few indices from its levels, flags and weapon kinds: the named tables below
// stand for those sums, and each is checked against the sum the game's rule gives.

// DXList.
namespace ListItem {
inline constexpr int intro = 0;
inline constexpr int zorvane_menu = 1;
inline constexpr int wall = 2;
inline constexpr int wind = 3;
inline constexpr int wind_op = 4;
inline constexpr int enrg_head = 5;
inline constexpr int enrg_bot = 6;
inline constexpr int leftside = 7;
inline constexpr int center = 8;
inline constexpr int rightside = 9;
inline constexpr int framein = 10;
inline constexpr int frameact = 11;
inline constexpr int energy_s = 12;
inline constexpr int energy_m = 13;
inline constexpr int energy_l = 14;
inline constexpr int time_s = 15;
inline constexpr int time_m = 16;
inline constexpr int time_l = 17;
inline constexpr int weapon_s = 18;
inline constexpr int weapon_m = 19;
inline constexpr int weapon_l = 20;
inline constexpr int black = 21;
inline constexpr int posv = 22;
inline constexpr int ok = 23;
inline constexpr int no = 24;
inline constexpr int egg = 25;
inline constexpr int tomato1 = 26;
inline constexpr int i1 = 27;
inline constexpr int banan = 28;

// The difficulty screen's picture of each setting's levels 1, 2 and 3.
inline constexpr int TimePictures[] = {time_s, time_m, time_l};
inline constexpr int WeaponPictures[] = {weapon_s, weapon_m, weapon_l};
inline constexpr int EnergyPictures[] = {energy_s, energy_m, energy_l};

// The sound screen's mark of a flag: `ok` when it is set, `no` when not.
constexpr int Mark(bool on) { return on ? ok : no; }
}  // namespace ListItem

// DXDigit: the score counter's digits and its frame.
namespace DigitItem {
constexpr int Digit(int d) { return d; }  // items 0 to 9, each named by its digit
inline constexpr int score = 10;
}  // namespace DigitItem

// DXWeapon: the weapon panel and the boxes. `_banan` and `~banan` cannot be names here: the grey icon and
// the box are called as their files are, grey_banan and box_banan.
namespace WeaponItem {
constexpr int Digit(int d) { return d; }  // the ammunition digits, items 0 to 9, each named by its digit
inline constexpr int weap_act = 10;
inline constexpr int weap_inact = 11;
inline constexpr int weap_head = 12;
inline constexpr int grey_banan = 13;
inline constexpr int banan = 14;
inline constexpr int grey_egg = 15;
inline constexpr int egg = 16;
inline constexpr int grey_tomato1 = 17;
inline constexpr int tomato1 = 18;
inline constexpr int grey_i1 = 19;
inline constexpr int i1 = 20;
inline constexpr int box_banan = 21;
inline constexpr int box_egg = 22;
inline constexpr int box_tomato = 23;
inline constexpr int box_i1 = 24;
}  // namespace WeaponItem

// DXHelp: the pictures of the goal page and of the weapons page.
namespace HelpItem {
inline constexpr int help0000 = 0;
inline constexpr int help0100 = 1;
}  // namespace HelpItem

// The game's own rules for the level pictures: item 14 + TimeLevel, 17 + WeaponLevel, 11 + EnergyLevel; and
// the marks, item 24 - flag.
constexpr bool LevelsFollow(const int (&pictures)[3], int base) {
    for (int level = 1; level <= 3; ++level) {
        if (pictures[level - 1] != base + level) return false;
    }
    return true;
}
static_assert(LevelsFollow(ListItem::TimePictures, 14));
static_assert(LevelsFollow(ListItem::WeaponPictures, 17));
static_assert(LevelsFollow(ListItem::EnergyPictures, 11));
static_assert(ListItem::Mark(true) == 24 - 1 && ListItem::Mark(false) == 24 - 0);

}  // namespace zorvane
