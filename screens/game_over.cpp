// Game over over the frozen last picture, and the table of the five best results.
#include "screens/game_over.h"

#include <algorithm>

#include "app/form_main.h"
#include "app/play_state.h"
#include "app/settings.h"
#include "platform/calendar.h"
#include "platform/formats/text1251.h"
#include "platform/translation.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/name_entry.h"
#include "screens/screen_state.h"

namespace zorvane {

std::int32_t NewRecordRow = 0;

namespace {

// TRANSLATORS: one phrase, "game over", drawn in two parts: this word large, the next below it smaller.
constexpr TOriginal OverOriginal1 = NC_("game over, first part", "ИГРА"_w),
                    // TRANSLATORS: the second part of "game over", under the first, smaller.
    OverOriginal2 = NC_("game over, second part", "закончена"_w);
// TRANSLATORS: the date of a row in the top five, as this language writes a date short: DD the day, MM the
// month, YY the year's last two digits (YYYY all four); every other character stays as it is.
constexpr TOriginal DatePatternOriginal = NC_("date pattern", "DD.MM.YY");
TText OverText1 = OverOriginal1.Text, OverText2 = OverOriginal2.Text, EmptyRowShown = EmptyRowName,
      DatePattern = DatePatternOriginal.Text;

}  // namespace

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
    if (r <= 5) {
        NewRecordRow = r;
        // DIFFERENCE(save-on-new-result): the table is saved as the result enters it, the same whole save as
        // at the close, before the table shows it: a kill or a power cut later in the run loses no result
        // already shown.
        FormMain->SaveSettings();
    }
    PlayWave(Wave::DIAL1);
    ShowScreen(ScreenNo::TopFive);
}

void DrawTopFive() {
    TFormMain& f = *FormMain;
    // Another copy on the same store may have saved results since this one read it.
    f.TakeStoredRows();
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
        c.TextOut(100, y, TopFive[n].Name == EmptyRowName ? EmptyRowShown : TText(TopFive[n].Name));
        // The pattern's letters are ASCII, so the date is the pattern's code whatever it holds.
        c.TextOut(550, y, TText(FormatShortDate(TopFive[n].Date, DatePattern.Bytes), DatePattern.Code));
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
    DatePattern = Translate(DatePatternOriginal);
}

}  // namespace zorvane
