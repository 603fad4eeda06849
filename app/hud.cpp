// The HUD column right of the building front: score counter, energy bar and weapon panel.
#include "app/hud.h"

#include <string>

#include "app/form_main.h"
#include "app/play_state.h"
#include "assets/catalogue_pictures.h"
#include "assets/catalogue_waves.h"
#include "assets/catalogue_weapons.h"

namespace zorvane {
namespace {

constexpr int WarningWave = Wave::Lsrbmbwn;  // shared by all three elements

// Lit and dim colours of energy segment i (1 at the bottom, 20 at the top).
TColor SegmentColor(int i, bool lit) {
    if (i <= 6) return lit ? clRed : RGB(70, 0, 0);
    if (i <= 14) return lit ? clYellow : RGB(70, 70, 0);
    return lit ? clLime : RGB(0, 70, 0);
}

}  // namespace

void DrawScore(std::int32_t v) {
    TFormMain& f = *FormMain;
    if (v < 10) f.DXWave.Play(WarningWave);
    if (v < 0) v = 0;
    std::string text = std::to_string(v);
    while (text.size() < 4) text.insert(text.begin(), '0');
    if (v > 9999) text = "9999";
    f.DXDigit.Draw(f.DXDraw.Surface, 939, 40, DigitItem::score);
    for (int i = 1; i <= 4; ++i)
        f.DXDigit.Draw(f.DXDraw.Surface, 1017 - 19 * (5 - i), 55, DigitItem::Digit(text[i - 1] - '0'));
    f.DXDraw.Flip();
}

void DrawEnergyBar() {
    TFormMain& f = *FormMain;
    f.DXList.Draw(f.DXDraw.Surface, 943, 100, ListItem::enrg_head);
    f.DXList.Draw(f.DXDraw.Surface, 943, 513, ListItem::enrg_bot);
    TCanvas& c = f.DXDraw.Canvas;
    c.Brush.Style = TBrushStyle::Solid;
    if (Energy < 7) f.DXWave.Play(WarningWave);
    for (int i = 1; i <= 20; ++i) {
        const TColor col = SegmentColor(i, i <= Energy);
        c.Brush.Color = col;
        c.Pen.Color = col;
        // The corners are (960, 532 - 20i) and (1001, 513 - 20i); the old canvas put swapped corners in
        // order itself, ours wants them top first. Same pixels: X 960..1000, Y 513-20i..531-20i.
        c.Rectangle(960, 513 - 20 * i, 1001, 532 - 20 * i);
    }
    c.Pen.Color = clOlive;
    c.MoveTo(943, 108);
    c.LineTo(943, 514);
    c.MoveTo(1020, 108);
    c.LineTo(1020, 514);
    c.Release();
    f.DXDraw.Flip();
}

void DrawWeaponPanel() {
    TFormMain& f = *FormMain;
    TSurface& s = f.DXDraw.Surface;
    if (Weapon >= 1 && Weapon <= 4 && Ammo[Weapon] < 3) f.DXWave.Play(WarningWave);
    f.DXWeapon.Draw(s, 943, 535, WeaponItem::weap_head);
    for (int i = 1; i <= 4; ++i) {
        f.DXWeapon.Draw(s, 943, 504 + 44 * i, i == Weapon ? WeaponItem::weap_act : WeaponItem::weap_inact);
        const int units = Ammo[i];
        f.DXWeapon.Draw(s, 992, 513 + 44 * i, WeaponItem::Digit((units / 10) % 10));
        f.DXWeapon.Draw(s, 1005, 513 + 44 * i, WeaponItem::Digit(units % 10));
    }
    // The icons: coloured for the current weapon, grey for the others.
    static constexpr int IconX[5] = {0, 951, 953, 949, 951};
    static constexpr int IconY[5] = {0, 561, 599, 643, 687};
    for (int k = 1; k <= 4; ++k) {
        const TWeaponAssets& a = WeaponAssetsOf(k);
        f.DXWeapon.Draw(s, IconX[k], IconY[k], k == Weapon ? a.Icon : a.GreyIcon);
    }
    f.DXDraw.Flip();
}

}  // namespace zorvane
