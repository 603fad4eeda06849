// The local date and time that results enter the table with: the system's in the game, a replay's own
// virtual one in a replay, so that a replayed table is the same on any day; and the arithmetic of those
// dates.
// DIFFERENCE(replay-calendar): a replay's results are dated by the log's day, not by the machine's clock.
#pragma once
#include <string>
#include <string_view>

namespace zorvane {

class ICalendar {
  public:
    virtual ~ICalendar() = default;
    // Days since 30 December 1899, the time of day as the fraction, as the table keeps dates.
    virtual double Now() = 0;
};

// Dates as the table keeps them: days since 30 December 1899, the time of day as the fraction.
double ToDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond = 0);
double NowDateTime();
// The date that many days (and parts of a day) after a date. Before 30 December 1899 a date counts its
// time of day forward from midnight although its day number is negative, so this is not a plain sum.
double LaterDate(double date, double days);
// The date in the pattern's form, the same whatever the user's locale: DD the day, MM the month, YY the
// year's last two digits and YYYY all four, each with its leading zeros; every other byte is copied, so the
// pattern may be in any code that keeps ASCII as it is. A date without a calendar day shows zeros.
std::string FormatShortDate(double date, std::string_view pattern = "DD.MM.YY");

}  // namespace zorvane
