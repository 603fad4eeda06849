// The five settings and the table of the five best results, kept in the settings store between runs.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/formats/text1251.h"
#include "platform/translation.h"

namespace zorvane {

class TRegistry;

struct TTopFiveEntry {
    std::string Name;  // Windows-1251, at most 10 characters
    double Date = 0;   // days since 30 December 1899, the time of day as the fraction
    std::uint16_t Score = 0;
};

extern bool MusicOn, SoundOn;
extern std::uint8_t TimeLevel, WeaponLevel, EnergyLevel;
// Rows 1 to 5, row 1 the best; row 0 is not used.
extern std::array<TTopFiveEntry, 6> TopFive;

// 1 January 2000, 00:00: the date of an empty row.
constexpr double EmptyRowDate = 36526.0;
TTopFiveEntry EmptyRow();
// The name of an empty row, as the store keeps it in every language.
// TRANSLATORS: a row of the top five that nobody has reached yet, in the name's column.
inline constexpr std::string_view EmptyRowName = N_("[пусто]"_w);

// The game's key in the store, under the current user's root.
inline constexpr std::string_view SettingsKey = "\\Software\\Zorvane";

// The reading and writing of the store, on an open registry object.
void LoadSettingsFrom(TRegistry& reg);
void SaveSettingsTo(TRegistry& reg);
// The rows another copy saved in the store since this copy last read or wrote it, merged into the table by
// its order as a save merges them; nothing is written.
void TakeStoredRowsFrom(TRegistry& reg);

void ResetSettingsState();

}  // namespace zorvane
