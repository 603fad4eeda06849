// The asset generator's picture makers, one file per family, that MakePicture chooses among by item.
#pragma once
#include <cairo.h>

#include "tools/assetgen/pictures.h"

namespace zorvane::gen {

// Title logo (logo_pictures.cpp): the intro picture and the menu header, the same logo at two sizes.
TPicture MakeLogo(const TPictureEntry& e, TLanguage language);

// Building front (building_pictures.cpp). endSide: -1 the left end of the roof edge, 0 a middle piece, 1 the
// right end; screenX is where the piece stands, so that the pieces meet without a seam.
TPicture MakeWall(const TPictureEntry& e);
TPicture MakeWindow(const TPictureEntry& e, bool open);
TPicture MakeRoof(const TPictureEntry& e, int screenX, int endSide);

// HUD (hud_pictures.cpp). A header tab: its rim's colour (br, bgc, bb) and its word's (tr, tg, tb).
TPicture MakeHeader(const TPictureEntry& e, const char* word, int br, int bgc, int bb, int tr, int tg,
                    int tb);
TPicture MakeEnergyFoot(const TPictureEntry& e);
TPicture MakeScoreDigit(const TPictureEntry& e);
TPicture MakeScoreFrame(const TPictureEntry& e, TLanguage language);
TPicture MakeAmmoDigit(const TPictureEntry& e);
TPicture MakeSlot(const TPictureEntry& e, bool active);

// Weapons (weapon_pictures.cpp): weapon kind 1..4's icon, coloured or grey, and its crate; the crate drawn
// w x h at the current transform, also for the weapon level pictures.
TPicture MakeIcon(int kind, bool grey);
TPicture MakeCrate(const TPictureEntry& e, int kind);
void DrawCrate(cairo_t* cr, int kind, double w, double h);

// Option screens (option_pictures.cpp): level 1..3 of each setting.
TPicture MakeLevelFrame(const TPictureEntry& e, bool active);
TPicture MakeEnergyLevel(const TPictureEntry& e, int level, TLanguage language);
TPicture MakeTimeLevel(const TPictureEntry& e, int level, TLanguage language);
TPicture MakeWeaponLevel(const TPictureEntry& e, int level, TLanguage language);
TPicture MakeMark(const TPictureEntry& e, bool on);

// Dedication and face (face_pictures.cpp).
TPicture MakeDedication(const TPictureEntry& e, TLanguage language);
TPicture MakeBuiltInFace(const TPictureEntry& e);
TPicture MakeSmallSquare(const TPictureEntry& e);

}  // namespace zorvane::gen
