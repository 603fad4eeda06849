// Game over over the frozen last picture, and the table of the five best results.
#include "screens/game_over.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/form_main.h"
#include "app/play_state.h"
#include "app/settings.h"
#include "platform/formats/text1251.h"
#include "platform/translation.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/name_entry.h"
#include "screens/screen_state.h"

namespace zorvane {

std::int32_t NewRecordRow = 0;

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

constexpr std::string_view OverOriginal1 = N_("ИГРА"_w), OverOriginal2 = N_("закончена"_w);
std::string_view OverText1 = OverOriginal1, OverText2 = OverOriginal2, EmptyRowShown = EmptyRowName;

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

std::string FormatShortDate(double date) {
    // 1 January of the year 1 to 31 December 9999; anything else (a hand-edited store) has no calendar day.
    if (!std::isfinite(date) || date < -693593.0 || date >= 2958466.0) return "00.00.00";
    long long y = 0;
    unsigned m = 0, d = 0;
    CivilFromDays(static_cast<long long>(std::trunc(date)) + DateEpochInUnixDays, y, m, d);
    char text[16];
    std::snprintf(text, sizeof text, "%02u.%02u.%02d", d, m, static_cast<int>(y % 100));
    return text;
}

int TopFiveRowFor(std::int32_t score) {
    int i = 5;
    while (i >= 1 && std::int32_t{TopFive[i].Score} < score) --i;
    return i + 1;
}

int EnterTopFive(std::int32_t score, std::string_view name, double date) {
    const int r = TopFiveRowFor(score);
    if (r > 5) return r;
    for (int j = 4; j >= r; --j) TopFive[j + 1] = TopFive[j];
    TopFive[r].Name = std::string(name.substr(0, 10));
    TopFive[r].Date = date;
    // DIFFERENCE(top-five-score-cap): the table keeps 16 bits, and the low 16 bits of 70000 would put 4464
    // at the top of the table; the best result it can hold is shown instead.
    TopFive[r].Score = static_cast<std::uint16_t>(std::min<std::int32_t>(score, 65535));
    return r;
}

void DrawGameOver() {
    TFormMain& f = *FormMain;
    f.DXTimerGame.SetEnabled(false);
    PlayWave(Wave::GAMEOVR);
    // Over the last picture of the game, centred on the building front rather than the screen.
    TCanvas& c = f.DXDraw.Canvas;
    c.Brush.Style = TBrushStyle::Clear;
    SetFont(c, 200, TFontStyle::Bold, clMaroon);
    c.TextOut(472 - c.TextWidth(OverText1) / 2, 150, OverText1);
    c.Font.Size = 120;
    c.TextOut(472 - c.TextWidth(OverText2) / 2, 380, OverText2);
    c.Release();
    f.DXDraw.Flip();
}

void PressGameOver() {
    ICalendar* calendar = FormMain->Calendar;
    const int r = EnterTopFive(Score, PlayerName, calendar != nullptr ? calendar->Now() : NowDateTime());
    if (r <= 5) NewRecordRow = r;
    PlayWave(Wave::DIAL1);
    ShowScreen(ScreenNo::TopFive);
}

void DrawTopFive() {
    TFormMain& f = *FormMain;
    f.DXDraw.Surface.Fill(clBlack);
    DrawMenuHeader();
    TCanvas& c = f.DXDraw.Canvas;
    // Every screen before this one leaves Tahoma and the clear brush; set here all the same, so that the
    // table never depends on which screen came first.
    c.Brush.Style = TBrushStyle::Clear;
    for (int n = 1; n <= 5; ++n) {
        const int y = 290 + 60 * n;
        SetFont(c, 26, TFontStyle::Bold, n == NewRecordRow ? clRed : clMaroon);
        c.TextOut(50, y, std::to_string(n) + ".");
        // The store keeps the original placeholder, so the table is the same in every language; a typed
        // name cannot be one, the brackets are no name character.
        c.TextOut(100, y,
                  TopFive[n].Name == EmptyRowName ? EmptyRowShown : std::string_view(TopFive[n].Name));
        c.TextOut(550, y, FormatShortDate(TopFive[n].Date));
        c.TextOut(900, y, std::to_string(TopFive[n].Score));
    }
    c.Pen.Color = clWhite;
    c.Rectangle(573, 690, 975, 752);
    c.Release();
    HoverAtCursor();
}

void HoverTopFive(int x, int y) {
    const bool on = OnOkButton(x, y, OkButtonLow);
    UpdateHoverItem(on ? 1 : 0, on);
    DrawOkButton(OkButtonLow, on);
    Present();
}

void PressTopFive(int x, int y) {
    if (!OnOkButton(x, y, OkButtonLow)) return;
    PlayWave(Wave::DIAL1);
    ShowScreen(ScreenNo::MainMenu);
}

void ResetGameOverState() { NewRecordRow = 0; }

void TranslateGameOver() {
    OverText1 = Translate(OverOriginal1);
    OverText2 = Translate(OverOriginal2);
    EmptyRowShown = Translate(EmptyRowName);
}

}  // namespace zorvane
