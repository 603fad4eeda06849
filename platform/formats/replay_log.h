// The input log of a run: its random seed and every event the window handed to the game, with its time.
//
// A text file, one item a line, '#' starts a comment, blank lines are skipped:
//   version N         the format of the log, before any other item; a log without one is of version 1
//   seed N            the random seed (a log without one replays with seed 1)
//   settings TEXT     one line of the settings file the run started with, kept verbatim ('#' included);
//                     a replay starts from these lines instead of the user's own file (bare value lines,
//                     without the file's header and key line, are the game's own key)
//   date YYYY-MM-DD   the day the run started on: the replay's clock starts at its midnight (without one,
//                     at 1 January 2000), so results enter the table with the same date on any day
//   T move X Y        T: milliseconds since the start of the run
//   T down B X Y      B: 1 left, 2 middle, 3 right
//   T key C           C: the typed character's Windows-1251 code 0..255, or -1 for one outside the set
//   T close | T resize | T music | T lost | T mark
//   T end             the run goes on until T (timers keep firing), then stops
// Times never go backwards. A bad line gets one line on stderr naming its number and is skipped.
#pragma once
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/input_event.h"

namespace zorvane {

// A day of the calendar, as a date line gives it.
struct TCivilDate {
    int Year = 2000, Month = 1, Day = 1;
};

// The largest log a replay reads: hours of play, mouse moves and all.
constexpr std::size_t MaxReplayLogBytes = std::size_t(64) << 20;

// The version of the format this game writes and reads.
// DIFFERENCE(replay-log-version): a log says which version of its format it is written in, so that a log of
// another one is refused as a whole instead of being played with its lines read as this format's.
constexpr std::string_view ReplayLogVersion = "1";

struct TReplayLog {
    // What the version line of a log of another format says (perhaps nothing); none for this format. Such a
    // log is read no further than that line.
    std::optional<std::string> OtherVersion;
    std::uint64_t Seed = 1;
    bool HasSeed = false;
    TCivilDate Date;
    bool HasDate = false;
    std::vector<std::string> Settings;
    std::vector<TTimedEvent> Events;
    std::uint64_t EndAt = 0;  // the end line's time, else the last event's
    bool HasEnd = false;
    int Marks = 0;
};

// Reads a log; every bad line is reported through onError (line number from 1, the reason) and skipped.
TReplayLog ParseReplayLog(std::string_view text,
                          const std::function<void(int line, const std::string& why)>& onError);
// The same, with bad lines reported on stderr as "zorvane: FILE:LINE: WHY; line skipped", bytes that cannot
// be shown written as \xNN; past the first few, one line counts the rest.
TReplayLog ParseReplayLogReporting(std::string_view text, const std::string& fileName);

// The settings file a replay starts from: the log's settings lines, with the export header and the game's key
// line (gameKey, e.g. HKEY_CURRENT_USER\Software\Zorvane) put before them where the log leaves them out.
std::string ReplaySettingsText(const std::vector<std::string>& lines, std::string_view gameKey);

// Bytes of a line as a message can show them: control bytes, bytes past ASCII and the backslash as \xNN.
std::string VisibleBytes(std::string_view text);

// One event as a log line, without the newline ("" for an event the log does not keep).
std::string FormatReplayEvent(std::uint64_t at, const TEvent& e);

// Writes a log as the run goes.
class TReplayLogWriter {
  public:
    explicit TReplayLogWriter(std::ostream& out) : Out_(&out) {}
    // The log's head: what it is and the version of its format. First.
    void Version();
    void Seed(std::uint64_t seed);
    void Date(const TCivilDate& date);
    // The settings file's text, one settings line per line of it.
    void Settings(std::string_view text);
    void Event(std::uint64_t at, const TEvent& e);
    void End(std::uint64_t at);

  private:
    std::ostream* Out_;
    std::uint64_t Last_ = 0;
};

}  // namespace zorvane
