// The asset generator's pictures: one maker per catalogue item, and the pieces the help pictures reuse.
#pragma once
#include <cairo.h>

#include "assets/catalogue_table.h"
#include "platform/formats/picture.h"
#include "platform/language.h"

namespace zorvane::gen {

// The catalogue's entry of an item; the generator stops if there is none.
const TPictureEntry& Entry(TImageListId list, int index);

// Draws the picture of one catalogue item at its size and depth, its words (if any) in that language.
TPicture MakePicture(const TPictureEntry& e, TLanguage language = TLanguage::Russian);

// The finished picture of an item, by list and index (made on first use and kept).
const TPicture& Item(TImageListId list, int index, TLanguage language = TLanguage::Russian);

// Weapon kind 1..4 drawn in its own icon box (35 x 15, 29 x 29, 40 x 30, 34 x 30) at the current transform.
void DrawWeaponIcon(cairo_t* cr, int kind);

TPicture MakeHelpGoal(int depth, TLanguage language);     // help0000
TPicture MakeHelpWeapons(int depth, TLanguage language);  // help0100

}  // namespace zorvane::gen
