// The five settings and the top five: their memory, and their loading from and saving to the settings store.
#include "app/settings.h"

#include <cmath>
#include <string>

#include "platform/formats/text1251.h"
#include "platform/registry.h"

namespace zorvane {

bool MusicOn = false, SoundOn = false;
std::uint8_t TimeLevel = 0, WeaponLevel = 0, EnergyLevel = 0;
std::array<TTopFiveEntry, 6> TopFive{};

namespace {

// What the load said about a store it could not read, so that the save does not say it again.
std::string UnreadableStore;

constexpr std::string_view kKey = SettingsKey;
constexpr std::size_t kMaxName = 10;

void SetDefaults() {
    MusicOn = true;
    SoundOn = true;
    TimeLevel = 2;
    WeaponLevel = 2;
    EnergyLevel = 2;
    for (int n = 1; n <= 5; ++n) TopFive[n] = EmptyRow();
}

// DIFFERENCE(store-date-range): the class library keeps dates from 1 January 100 to the end of 31 December
// 9999; a stored date outside that
// (or not a number at all) would break the table's date formatting, so it is refused like a wrong type.
// The day is the date's whole part: before 30 December 1899 the time of day lies below the day's number.
bool UsableDate(double d) { return std::isfinite(d) && std::trunc(d) >= -657434.0 && d < 2958466.0; }

}  // namespace

TTopFiveEntry EmptyRow() { return TTopFiveEntry{std::string(EmptyRowName), EmptyRowDate, 0}; }

void ResetSettingsState() {
    MusicOn = SoundOn = false;
    TimeLevel = WeaponLevel = EnergyLevel = 0;
    TopFive.fill(TTopFiveEntry{});
    UnreadableStore.clear();
}

namespace {

// The one line for a store that cannot be read, unless this run has said it already.
void ReportUnreadable(const TRegistry& reg) {
    std::string line =
        reg.LastError() + "; the game starts with default settings and leaves the file as it is";
    if (line == UnreadableStore) return;
    reg.Report(line);
    UnreadableStore = line;
}

}  // namespace

void LoadSettingsFrom(TRegistry& reg) {
    SetDefaults();
    if (!reg.OpenKey(kKey, false)) {
        // A missing store is a first run; one that is there but cannot be read is worth a word.
        if (!reg.LastError().empty()) ReportUnreadable(reg);
        return;
    }
    // DIFFERENCE(store-value-by-value): each value by itself: one that cannot be read is reported and keeps
    // its default, and the start goes on (the class library would have stopped the start with an exception
    // here).
    auto read = [&reg](const std::string& name, auto&& take) {
        if (!reg.ValueExists(name)) return;
        try {
            take(name);
        } catch (const ERegistryException& e) {
            reg.Report(std::string(e.what()) + "; its default is used");
        }
    };
    read("Music", [&](const std::string& name) { MusicOn = reg.ReadBool(name); });
    read("Sound", [&](const std::string& name) { SoundOn = reg.ReadBool(name); });
    read("TimeLevel",
         [&](const std::string& name) { TimeLevel = static_cast<std::uint8_t>(reg.ReadInteger(name)); });
    read("WeaponLevel",
         [&](const std::string& name) { WeaponLevel = static_cast<std::uint8_t>(reg.ReadInteger(name)); });
    read("EnergyLevel",
         [&](const std::string& name) { EnergyLevel = static_cast<std::uint8_t>(reg.ReadInteger(name)); });
    for (int n = 1; n <= 5; ++n) {
        TTopFiveEntry& row = TopFive[n];
        std::string num = std::to_string(n);
        read("Name" + num,
             [&](const std::string& name) { row.Name = reg.ReadString(name).substr(0, kMaxName); });
        read("Date" + num, [&](const std::string& name) {
            double d = reg.ReadDateTime(name);
            if (!UsableDate(d)) throw ERegistryException("Invalid data type for '" + name + "'");
            row.Date = d;
        });
        read("Score" + num,
             [&](const std::string& name) { row.Score = static_cast<std::uint16_t>(reg.ReadInteger(name)); });
    }
    reg.CloseKey();
}

void SaveSettingsTo(TRegistry& reg) {
    // A store that cannot be read is left alone; the one line about it is all there is to say.
    if (!reg.OpenKey(kKey, true)) {
        ReportUnreadable(reg);
        return;
    }
    try {
        reg.WriteBool("Music", MusicOn);
        reg.WriteBool("Sound", SoundOn);
        for (int n = 1; n <= 5; ++n) {
            std::string num = std::to_string(n);
            reg.WriteString("Name" + num, TopFive[n].Name);
            reg.WriteDateTime("Date" + num, TopFive[n].Date);
            reg.WriteInteger("Score" + num, TopFive[n].Score);
        }
        reg.WriteInteger("TimeLevel", TimeLevel);
        reg.WriteInteger("WeaponLevel", WeaponLevel);
        reg.WriteInteger("EnergyLevel", EnergyLevel);
        reg.CloseKey();
    } catch (const ERegistryException& e) {
        // The old store stays as it was (nothing of a failed save is written), and the program ends normally.
        reg.Report(e.what());
    }
}

}  // namespace zorvane
