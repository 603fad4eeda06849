// The five settings and the top five: their memory, and their loading from and saving to the settings store.
#include "app/settings.h"

#include <cmath>
#include <string>
#include <vector>

#include "platform/formats/text1251.h"
#include "platform/registry.h"
#include "screens/game_over.h"

namespace zorvane {

bool MusicOn = false, SoundOn = false;
std::uint8_t TimeLevel = 0, WeaponLevel = 0, EnergyLevel = 0;
std::array<TTopFiveEntry, 6> TopFive{};

namespace {

// What the load said about a store it could not read, so that the save does not say it again.
std::string UnreadableStore;
// Why the last save failed: the save at a new result and the one at the close meet the same wall, and one
// line says it.
std::string SaveFailure;

// The rows of the table as this copy last read them from the store or wrote them into it: a row the store
// holds at a save that is none of these was saved there by another copy meanwhile.
std::vector<TTopFiveEntry> RowsSeen;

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
    SaveFailure.clear();
    RowsSeen.clear();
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

// Reads one value when it is there; one that cannot be read keeps what it held, and is reported when report.
template <typename Take>
void ReadValue(TRegistry& reg, const std::string& name, bool report, Take&& take) {
    if (!reg.ValueExists(name)) return;
    try {
        take(name);
    } catch (const ERegistryException& e) {
        if (report) reg.Report(std::string(e.what()) + "; its default is used");
    }
}

// Row n of the open key into row, value by value, as the load reads it.
void ReadRow(TRegistry& reg, int n, TTopFiveEntry& row, bool report) {
    const std::string num = std::to_string(n);
    ReadValue(reg, "Name" + num, report,
              [&](const std::string& name) { row.Name = reg.ReadString(name).substr(0, kMaxName); });
    ReadValue(reg, "Date" + num, report, [&](const std::string& name) {
        double d = reg.ReadDateTime(name);
        if (!UsableDate(d)) throw ERegistryException("Invalid data type for '" + name + "'");
        row.Date = d;
    });
    ReadValue(reg, "Score" + num, report, [&](const std::string& name) {
        row.Score = static_cast<std::uint16_t>(reg.ReadInteger(name));
    });
}

void SeeRows() { RowsSeen.assign(TopFive.begin() + 1, TopFive.end()); }

bool SameRow(const TTopFiveEntry& a, const TTopFiveEntry& b) {
    return a.Score == b.Score && a.Date == b.Date && a.Name == b.Name;
}

// Takes one row equal to row out of rows; false when there is none.
bool TakeOut(std::vector<TTopFiveEntry>& rows, const TTopFiveEntry& row) {
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (SameRow(*it, row)) {
            rows.erase(it);
            return true;
        }
    }
    return false;
}

// Puts another copy's row where the table's order puts it, as a result is entered: below every row with a
// higher score, and below one with the same score entered earlier (the older result keeps the higher place).
// The red row follows its row down, and is none once its row has left the table.
void EnterOtherCopysRow(const TTopFiveEntry& row) {
    int i = 5;
    while (i >= 1 &&
           (TopFive[i].Score < row.Score || (TopFive[i].Score == row.Score && TopFive[i].Date > row.Date)))
        --i;
    const int r = i + 1;
    if (r > 5) return;
    for (int j = 4; j >= r; --j) TopFive[j + 1] = TopFive[j];
    TopFive[r] = row;
    if (NewRecordRow >= r && NewRecordRow <= 5) NewRecordRow = NewRecordRow == 5 ? -1 : NewRecordRow + 1;
}

// DIFFERENCE(store-keeps-other-copies-rows): two copies of the game on one store each wrote their own table
// over the other's, and the copy closed last lost every result the other had saved. Each row the store holds
// now that this copy neither read nor wrote there, nor holds itself, enters this copy's table by the table's
// order before the save, so no row stands twice. A row of score 0 is no result and never enters.
// Returns the rows taken.
std::vector<TTopFiveEntry> TakeOtherCopiesRows(TRegistry& reg) {
    std::vector<TTopFiveEntry> seen = RowsSeen;
    std::vector<TTopFiveEntry> mine(TopFive.begin() + 1, TopFive.end());
    std::vector<TTopFiveEntry> theirs;
    for (int n = 1; n <= 5; ++n) {
        TTopFiveEntry row = EmptyRow();
        ReadRow(reg, n, row, false);
        if (row.Score == 0 || TakeOut(seen, row) || TakeOut(mine, row)) continue;
        theirs.push_back(row);
    }
    for (const TTopFiveEntry& row : theirs) EnterOtherCopysRow(row);
    return theirs;
}

}  // namespace

void LoadSettingsFrom(TRegistry& reg) {
    SetDefaults();
    if (!reg.OpenKey(kKey, false)) {
        // A missing store is a first run; one that is there but cannot be read is worth a word.
        if (!reg.LastError().empty()) ReportUnreadable(reg);
        SeeRows();
        return;
    }
    // DIFFERENCE(store-value-by-value): each value by itself: one that cannot be read is reported and keeps
    // its default, and the start goes on (the class library would have stopped the start with an exception
    // here).
    auto read = [&reg](const std::string& name, auto&& take) { ReadValue(reg, name, true, take); };
    read("Music", [&](const std::string& name) { MusicOn = reg.ReadBool(name); });
    read("Sound", [&](const std::string& name) { SoundOn = reg.ReadBool(name); });
    read("TimeLevel",
         [&](const std::string& name) { TimeLevel = static_cast<std::uint8_t>(reg.ReadInteger(name)); });
    read("WeaponLevel",
         [&](const std::string& name) { WeaponLevel = static_cast<std::uint8_t>(reg.ReadInteger(name)); });
    read("EnergyLevel",
         [&](const std::string& name) { EnergyLevel = static_cast<std::uint8_t>(reg.ReadInteger(name)); });
    for (int n = 1; n <= 5; ++n) ReadRow(reg, n, TopFive[n], true);
    reg.CloseKey();
    SeeRows();
}

// DIFFERENCE(store-keeps-other-copies-rows): the same merge when the table is shown, so that a player sees
// what another copy saved without waiting for this copy's next save. Read only: the key is not created and
// nothing is written, and a store that cannot be read is left to the next save to tell.
void TakeStoredRowsFrom(TRegistry& reg) {
    if (!reg.OpenKey(kKey, false)) return;
    // The rows taken count as read: one pushed out of this table later stays out, as a row read at the
    // start does.
    for (const TTopFiveEntry& row : TakeOtherCopiesRows(reg)) RowsSeen.push_back(row);
    reg.CloseKey();
}

void SaveSettingsTo(TRegistry& reg) {
    // Under the hold, what is read now is what the save replaces.
    reg.HoldStore();
    // A store that cannot be read is left alone; the one line about it is all there is to say.
    if (!reg.OpenKey(kKey, true)) {
        ReportUnreadable(reg);
        return;
    }
    TakeOtherCopiesRows(reg);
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
        SeeRows();
    } catch (const ERegistryException& e) {
        // The old store stays as it was (nothing of a failed save is written), and the program ends normally.
        if (e.what() == SaveFailure) return;
        reg.Report(e.what());
        SaveFailure = e.what();
    }
}

}  // namespace zorvane
