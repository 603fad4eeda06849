// The game screen: a new game's set-up and arena, the throw and the weapon choice, the end by a key.
#include "screens/game.h"

#include "app/form_main.h"
#include "app/hud.h"
#include "app/play_state.h"
#include "assets/catalogue_pictures.h"
#include "assets/catalogue_weapons.h"
#include "platform/random.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/screen_state.h"

namespace zorvane {
namespace {

void DrawArena() {
    TFormMain& f = *FormMain;
    TSurface& s = f.DXDraw.Surface;
    s.Fill(clBlack);
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 31; ++j) f.DXList.Draw(s, 10 + 44 * i, 40 + 22 * j, ListItem::wall);
    // The roof edge; the right end goes last so that it covers the end of the last centre piece.
    f.DXList.Draw(s, 1, 18, ListItem::leftside);
    for (int k = 1; k <= 90; ++k) f.DXList.Draw(s, 16 + 10 * k, 18, ListItem::center);
    f.DXList.Draw(s, 915, 18, ListItem::rightside);
    for (int col = 0; col <= 7; ++col)
        for (int row = 0; row <= 4; ++row) f.DXList.Draw(s, WindowX(col), WindowY(row), ListItem::wind);
    // Grass: a fresh pattern every game, one blade a column, green with a little red and blue.
    Randomize();
    TCanvas& c = f.DXDraw.Canvas;
    for (int x = 5; x <= 939; ++x) {
        const int a = Random(70);
        const int b = Random(70);
        const int cc = Random(70);
        c.Pen.Color = RGB(cc, 255 - a, b);
        c.MoveTo(x, 752);
        const int h = Random(7);
        c.LineTo(x, 741 - h);
    }
    c.Release();
}

// Before a throw with an empty weapon: the nearest weaker weapon with units, else the nearest stronger.
// Returns false when nothing at all is left.
bool SwitchWeaponIfEmpty() {
    if (Ammo[Weapon] != 0) return true;
    while (Ammo[Weapon] == 0 && Weapon > 1) --Weapon;
    while (Ammo[Weapon] == 0 && Weapon < 4) ++Weapon;
    if (Ammo[Weapon] == 0) return false;
    PlayWave(Wave::Wpnsel21);
    return true;
}

// Returns false when the press ended before anything was thrown.
bool Throw(int x, int y) {
    TFormMain& f = *FormMain;
    if (!SwitchWeaponIfEmpty()) return false;
    PlayWave(WeaponAssetsOf(Weapon).Throw);
    Ammo[Weapon] = static_cast<std::uint8_t>(Ammo[Weapon] - 1);
    const int s = LevelSum();
    const int cost = ThrowCost(s);
    Score -= cost;

    bool hit = false;
    const int m = 15 * (Weapon - 1);
    const int ex = PictureX(EnemyCol), ey = PictureY(EnemyRow);
    if (ex - m < x && x < ex + 85 + m && ey - m < y && y < ey + 78 + m && !HitThisTick) {
        hit = true;
        HitThisTick = true;
        Score += HitReward(s);
        if (++Energy > 20) Energy = 20;
        f.DXList.Draw(f.DXDraw.Surface, WindowX(EnemyCol), WindowY(EnemyRow), ListItem::wind);
        PlayWave(Wave::Screams[Random(4)]);
    }

    const int bx = PictureX(BoxCol), by = PictureY(BoxRow);
    if (bx < x && x < bx + 85 && by < y && y < by + 78 && BoxKind == Weapon) {
        hit = true;
        BoxKind = -1;
        BoxTicks = -1;
        f.DXList.Draw(f.DXDraw.Surface, WindowX(BoxCol), WindowY(BoxRow), ListItem::wind);
        Ammo[Weapon] = static_cast<std::uint8_t>(Ammo[Weapon] + BoxUnits(Weapon));
        for (int k = 1; k <= 4; ++k)
            if (Ammo[k] > 99) Ammo[k] = 99;
        Score += cost;
        PlayWave(Wave::Switch);
    }

    if (!hit) PlayWave(Wave::Glashevy);
    DrawWeaponPanel();
    DrawEnergyBar();
    DrawScore(Score);
    Present();
    return true;
}

void ChooseWeapon(int y) {
    const int slot = (y - 548) / 44 + 1;
    if (slot >= 1 && slot <= 4 && Ammo[slot] > 0 && slot != Weapon) {
        PlayWave(Wave::Wpnsel21);
        Weapon = static_cast<std::uint8_t>(slot);
    }
    DrawWeaponPanel();
}

}  // namespace

void DrawGame() {
    TFormMain& f = *FormMain;
    const int weaponLevel = PlayWeaponLevel();
    Energy = StartEnergy(PlayEnergyLevel());
    f.DXTimerGame.Interval = TickInterval(PlayTimeLevel());
    Ammo[1] = static_cast<std::uint8_t>(33 * weaponLevel);
    Ammo[2] = static_cast<std::uint8_t>(5 * weaponLevel);
    Ammo[3] = static_cast<std::uint8_t>(3 * weaponLevel);
    Ammo[4] = static_cast<std::uint8_t>(weaponLevel);
    Weapon = 1;
    // No enemy shows before the first tick, so nothing can be hit and the first tick drains nothing.
    HitThisTick = true;
    Score = 10;
    // The enemy and the box are not touched: the new game goes on from where the last one left them.
    DrawArena();
    DrawScore(Score);
    DrawWeaponPanel();
    DrawEnergyBar();
    Present();
    // Last, so that no tick can run before the play state and the arena are complete.
    f.DXTimerGame.SetEnabled(true);
}

void PressGame(int x, int y) {
    if (942 < x && x < 1022 && 547 < y && y < 725) {
        ChooseWeapon(y);
    } else if (9 < x && x < 935 && 39 < y && y < 745) {
        if (!Throw(x, y)) return;
    }
    // Added as integers: four empty weapons only, never a wrap-around of the byte counts.
    const int left = int{Ammo[1]} + int{Ammo[2]} + int{Ammo[3]} + int{Ammo[4]};
    if (left == 0 || Score <= 0) ShowScreen(ScreenNo::GameOver);
}

void EndGameByKey() { ShowScreen(ScreenNo::GameOver); }

}  // namespace zorvane
