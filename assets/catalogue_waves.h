// The wave list's items by name, apart from the whole table: the code that only plays sounds needs no more.
#pragma once

namespace zorvane {

// DXWave's items by the names WaveTable gives them, at their indices there (the table's check holds the two
// together). A weapon's throw is in catalogue_weapons.h.
namespace Wave {
inline constexpr int CROSS1 = 0;
inline constexpr int DIAL1 = 1;
inline constexpr int start1 = 2;
inline constexpr int Wpnsel21 = 3;
inline constexpr int Switch = 4;
inline constexpr int banana = 5;
inline constexpr int egg = 6;
inline constexpr int tomato = 7;
inline constexpr int i1 = 8;
inline constexpr int GAMEOVR = 9;
inline constexpr int Dscrem15 = 10;
inline constexpr int Dscrem16 = 11;
inline constexpr int Dscrem17 = 12;
inline constexpr int Dscrem18 = 13;
inline constexpr int Glashevy = 14;
inline constexpr int Lsrbmbwn = 15;

// A hit on the enemy plays one of the four screams, chosen at random.
inline constexpr int Screams[] = {Dscrem15, Dscrem16, Dscrem17, Dscrem18};
}  // namespace Wave

// The game's own rule: scream r is item 10 + r.
constexpr bool ScreamsFollowTheRule() {
    for (int r = 0; r < 4; ++r) {
        if (Wave::Screams[r] != 10 + r) return false;
    }
    return true;
}
static_assert(ScreamsFollowTheRule());

}  // namespace zorvane
