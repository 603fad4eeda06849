// The calendar arithmetic of the table's dates: days since 30 December 1899, the time of day as the fraction.
#include "platform/calendar.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace zorvane {

namespace {

// 30 December 1899 counted from 1 January 1970.
constexpr long long DateEpochInUnixDays = -25569;

// Days since 1 January 1970 of a civil date, and back (proleptic Gregorian).
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, long long& y, unsigned& m, unsigned& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y = static_cast<long long>(yoe) + era * 400 + (m <= 2);
}

}  // namespace

double ToDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
    const long long days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - DateEpochInUnixDays;
    const double time = ((hour * 60.0 + minute) * 60.0 + second + millisecond / 1000.0) / 86400.0;
    // Before the epoch the time of day still counts forward from midnight of the day.
    return days >= 0 ? static_cast<double>(days) + time : static_cast<double>(days) - time;
}

double NowDateTime() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const int ms = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
    return ToDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec, ms < 0 ? 0 : ms);
}

double LaterDate(double date, double days) {
    // On a line that runs forward through every day, add, and read the day and its time back off it.
    const double day = std::trunc(date);
    const double line = day + std::fabs(date - day) + days;
    const double lineDay = std::floor(line), time = line - lineDay;
    return lineDay >= 0 ? lineDay + time : lineDay - time;
}

std::string FormatShortDate(double date, std::string_view pattern) {
    long long y = 0;
    unsigned m = 0, d = 0;
    // 1 January of the year 1 to 31 December 9999; anything else (a hand-edited store) has no calendar day.
    if (std::isfinite(date) && std::trunc(date) >= -693593.0 && date < 2958466.0)
        CivilFromDays(static_cast<long long>(std::trunc(date)) + DateEpochInUnixDays, y, m, d);
    const auto digits = [](long long value, int width) {
        std::string text = std::to_string(value);
        return std::string(text.size() < std::size_t(width) ? std::size_t(width) - text.size() : 0, '0') +
               text;
    };
    std::string text;
    for (std::size_t i = 0; i < pattern.size();) {
        const std::string_view rest = pattern.substr(i);
        if (rest.starts_with("YYYY")) {
            text += digits(y, 4), i += 4;
        } else if (rest.starts_with("YY")) {
            text += digits(y % 100, 2), i += 2;
        } else if (rest.starts_with("MM")) {
            text += digits(m, 2), i += 2;
        } else if (rest.starts_with("DD")) {
            text += digits(d, 2), i += 2;
        } else {
            text += pattern[i++];
        }
    }
    return text;
}

}  // namespace zorvane
