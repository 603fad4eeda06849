// The opening sequence: the dedication, the intro with its legal notice, and the zoom into the main menu.
#include "screens/intro.h"

#include "app/form_main.h"
#include "assets/catalogue_pictures.h"
#include "platform/formats/text1251.h"
#include "platform/translation.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/screen_state.h"

namespace zorvane {

// The game is free software under the MIT licence (COPYING): the notice names it, with the rights holder,
// that the program costs nothing and that its author answers for nothing.
namespace {
// TRANSLATORS: one line at the foot of the intro, in 7-point type across the screen: at most about 230
// characters.
constexpr std::string_view LegalNoticeOriginal = N_(
    "© Команда Zorvane, 2025–2026. Программа распространяется бесплатно по лицензии MIT. Автор программы не "
    "несет никакой ответственности за любые прямые или косвенные затраты, связанные с ее использованием."_w);
}  // namespace

TText LegalNotice = LegalNoticeOriginal;

void TranslateIntro() { LegalNotice = Translate(LegalNoticeOriginal); }

namespace {

// The legal notice's font; its colour is the caller's.
void SetNoticeFont(TCanvas& c, TColor color) { SetFont(c, 7, TFontStyle::Regular, color); }

}  // namespace

void DrawDedication() {
    FormMain->DXList.Draw(Draw().Surface, 600, 50, ListItem::posv);
    Present();
}

void DrawIntro() {
    TDXDraw& d = Draw();
    d.Surface.Fill(clBlack);
    FormMain->DXList.Draw(d.Surface, (d.Width() - IntroWidth) / 2, (d.Height() - IntroHeight) / 2,
                          ListItem::intro);
    TCanvas& c = d.Canvas;
    SetNoticeFont(c, clWhite);
    c.Brush.Style = TBrushStyle::Clear;
    c.TextOut(55, 754, LegalNotice);
    c.Release();
    Present();
}

void DrawZoomFrame(int k) {
    TDXDraw& d = Draw();
    TCanvas& c = d.Canvas;
    const TZoomFrame f = ZoomFrame(k);
    FormMain->DXList.StretchDraw(d.Surface, f.Picture, ListItem::intro);
    c.Font.Color = RGB(f.Grey, f.Grey, f.Grey);
    // The solid black brush boxes the text, covering the previous frame's brighter notice.
    c.TextOut(55, 754, LegalNotice);
    Present();
    // Erase what was just shown, with a margin, so the next smaller frame lands on black.
    c.Rectangle(f.Picture.Left - 10, f.Picture.Top - 10, f.Picture.Right + 10, f.Picture.Bottom + 10);
}

void PressIntro(int, int) {
    PlayWave(Wave::DIAL1);
    TCanvas& c = Canvas();
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = clBlack;
    c.Pen.Color = clBlack;
    // The zoom frames give the notice its grey.
    SetNoticeFont(c, c.Font.Color);
    // Paced by the presents alone: each waits for the vertical blank, so the zoom takes 43 refreshes.
    for (int k = 0; k < ZoomFrames; ++k) DrawZoomFrame(k);
    c.Release();
    ShowScreen(ScreenNo::MainMenu);
}

}  // namespace zorvane
