// The hatched button and the helpers every screen shares.
#include "screens/iface.h"

#include <algorithm>

#include "app/form_main.h"
#include "assets/catalogue_pictures.h"
#include "screens/dispatch.h"
#include "screens/screen_state.h"

namespace zorvane {

namespace {

// DIFFERENCE(caption-accents): the original's captions, capitals without accents, stand with a free row
// under the inner box's outline; an accent on a capital (Ü, É, Ї) rises above them and would touch it. Such a
// caption goes down until its ink has that free row too, as far as its lowest ink allows (a free row above
// the lower outline); when both cannot be had, the ink is centred between them.
int CaptionTop(TCanvas& c, int y, int height, TText caption) {
    const int top = y + 28 - height / 2;
    const TTextInk ink = c.TextInk(caption);
    if (ink.Bottom == 0 || top + ink.Top >= y + 15) return top;
    const int down = y + 15 - ink.Top, most = y + 45 - ink.Bottom;
    return std::max(top, down <= most ? down : (down + most) / 2);
}

}  // namespace

void DrawButton(TDXDraw& surface, std::int32_t x, std::int32_t y, std::int32_t width, bool active, bool phase,
                TText caption) {
    if (width % 20 != 0) return;
    const TColor stripe = active ? clYellow : clOlive;
    const TColor outline = active ? clWhite : clGray;
    const TColor text = active ? clRed : clMaroon;
    TCanvas& c = surface.Canvas;
    c.Pen.Color = stripe;
    c.Brush.Color = clBlack;
    c.Brush.Style = TBrushStyle::Solid;
    // Diagonal lines rising at 45 degrees, every other run of 20 skipped, cut at the band's edges.
    const int e = x + width;
    for (int d = phase ? x - 60 : x - 80; d < e; ++d) {
        if ((d - x) % 20 == 0) d += 20;
        const int sx = d < x ? x : d, sy = d < x ? y + 60 - (x - d) : y + 60;
        const int ex = e < d + 60 ? e : d + 60, ey = e < d + 60 ? y + 60 - (e - d) : y;
        c.MoveTo(sx, sy);
        c.LineTo(ex, ey);
    }
    c.Pen.Color = outline;
    c.Rectangle(x + 13, y + 13, x + width - 13, y + 47);
    c.Brush.Style = TBrushStyle::Clear;
    SetFont(c, 24, TFontStyle::Bold, text);
    const TTextExtent t = c.TextExtent(caption);
    c.TextOut(x + (width - t.Width) / 2, CaptionTop(c, y, t.Height, caption), caption);
    c.Release();
}

void DrawOkButton(int top, bool active) {
    DrawButton(Draw(), OkButtonX, top, OkButtonWidth, active, false, "OK");
}

void SetFont(TCanvas& c, int size, TFontStyle style, TColor color) {
    c.Font.Name = "Tahoma";
    c.Font.Size = size;
    c.Font.Style = style;
    c.Font.Color = color;
}

void UpdateHoverItem(std::int32_t id, bool isButton) {
    // Compared before the id is stored, so moving within one button stays silent.
    if (id != HoverItem && isButton) PlayWave(Wave::CROSS1);
    HoverItem = id;
}

void PlayWave(int i) { FormMain->DXWave.Play(i); }
void DrawMenuHeader() { FormMain->DXList.Draw(FormMain->DXDraw.Surface, 238, 15, ListItem::zorvane_menu); }
TDXDraw& Draw() { return FormMain->DXDraw; }
TCanvas& Canvas() { return FormMain->DXDraw.Canvas; }
void Present() { FormMain->DXDraw.Flip(); }

void HoverAtCursor() {
    int x = 0, y = 0;
    Mouse.CursorPos(x, y);
    // May sound CROSS1 if the cursor already rests on a button.
    HoverScreen(Screen, x, y);
}

}  // namespace zorvane
