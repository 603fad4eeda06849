// The wave list's items by name, apart from the whole table: the code that only plays sounds needs no more.
#pragma once

namespace zorvane {

// DXWave's items by the names WaveTable gives them, at their indices there. Several plays compute an index
// from one of these (a weapon's throw, one of the four screams), so the order is the table's.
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
}  // namespace Wave

}  // namespace zorvane
