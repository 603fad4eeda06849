// What each weapon kind looks and sounds like: its icons on the panel, its box, its throw.
#pragma once

#include "assets/catalogue_pictures.h"
#include "assets/catalogue_waves.h"

namespace zorvane {

struct TWeaponAssets {
    int Icon;      // DXWeapon: the panel's icon while it is the current weapon
    int GreyIcon;  // DXWeapon: the icon while another weapon is
    int Box;       // DXWeapon: the box that refills it, in an open window
    int Throw;     // DXWave: the sound of its throw
};

// By weapon kind: 1 banana peel, 2 rotten egg, 3 overripe tomato, 4 cake. Row 0 stands for no weapon: its
// pictures and its sound are no item at all, so drawing and playing them does nothing.
inline constexpr TWeaponAssets WeaponAssets[] = {
    {-1, -1, -1, -1},
    {WeaponItem::banan, WeaponItem::grey_banan, WeaponItem::box_banan, Wave::banana},
    {WeaponItem::egg, WeaponItem::grey_egg, WeaponItem::box_egg, Wave::egg},
    {WeaponItem::tomato1, WeaponItem::grey_tomato1, WeaponItem::box_tomato, Wave::tomato},
    {WeaponItem::i1, WeaponItem::grey_i1, WeaponItem::box_i1, Wave::i1},
};

// A kind outside 1..4 (no box showing) has row 0.
constexpr const TWeaponAssets& WeaponAssetsOf(int kind) {
    return kind >= 1 && kind <= 4 ? WeaponAssets[kind] : WeaponAssets[0];
}

// The game's own rules: the icons are DXWeapon items 2k + 12 and 2k + 11, the box of kind k is item
// 20 + k, the throw DXWave item 4 + k.
constexpr bool WeaponsFollowTheRules() {
    for (int k = 1; k <= 4; ++k) {
        const TWeaponAssets& a = WeaponAssetsOf(k);
        if (a.Icon != 2 * k + 12 || a.GreyIcon != 2 * k + 11 || a.Box != 20 + k || a.Throw != 4 + k)
            return false;
    }
    return true;
}
static_assert(WeaponsFollowTheRules());

}  // namespace zorvane
