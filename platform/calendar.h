// The local date and time that results enter the table with: the system's in the game, a replay's own
// virtual one in a replay, so that a replayed table is the same on any day.
// DIFFERENCE(replay-calendar): a replay's results are dated by the log's day, not by the machine's clock.
#pragma once

namespace zorvane {

class ICalendar {
  public:
    virtual ~ICalendar() = default;
    // Days since 30 December 1899, the time of day as the fraction, as the table keeps dates.
    virtual double Now() = 0;
};

}  // namespace zorvane
