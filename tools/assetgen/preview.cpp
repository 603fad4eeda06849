// Previews for the artist: the game screen and the option screens put together from the finished pictures at
// the places the game draws them, written as PNG files.
#include <cairo.h>

#include <string>

#include "assets/catalogue_pictures.h"
#include "assets/catalogue_weapons.h"
#include "tools/assetgen/art.h"
#include "tools/assetgen/pictures.h"

namespace zorvane::gen {

namespace {

// Composes four sample screens on a single 1024 x 768 surface and writes each to its own PNG.
// WritePreviews blackens the surface, places pictures through Draw, saves, and starts again on the
// same surface, so a Save has to come before the next blackening. The order of the Draw calls is
// the stacking order: later pictures lie over earlier ones. Draw takes the finished picture from
// Item in its default language and passes the entry's transparency settings to Paint; an item
// absent from the table is simply left out, where Entry would abort.
void Draw(cairo_t* cr, TImageListId list, int index, int x, int y) {
    for (const TPictureEntry& e : PictureTable)
        if (e.List == list && e.Index == index) Paint(cr, Item(list, index), x, y, e.Transparent, e.Key);
}

void Save(cairo_surface_t* s, const std::string& path) { cairo_surface_write_to_png(s, path.c_str()); }

}  // namespace

// The folder must already exist, as cairo only opens the file and creates no directories.
void WritePreviews(const std::string& dir) {
    using L = TImageListId;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
    cairo_t* cr = cairo_create(s);
    // The game screen, a few throws in.
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // 21 columns by 32 rows of wall tiles, 44 and 22 pixels apart; the last tile stands at 890,
    // 722.
    for (int i = 0; i <= 20; ++i)
        for (int j = 0; j <= 31; ++j) Draw(cr, L::DXList, ListItem::wall, 10 + 44 * i, 40 + 22 * j);
    Draw(cr, L::DXList, ListItem::leftside, 1, 18);
    // Middle pieces run from x = 26 to 916 in steps of 10. The right end at 915 is drawn
    // afterwards, so it lies over the last of them.
    for (int k = 1; k <= 90; ++k) Draw(cr, L::DXList, ListItem::center, 16 + 10 * k, 18);
    Draw(cr, L::DXList, ListItem::rightside, 915, 18);
    for (int c = 0; c < 8; ++c)
        for (int r = 0; r < 5; ++r) Draw(cr, L::DXList, ListItem::wind, 26 + 113 * c, 53 + 139 * r);
    // The open window goes over the closed one already drawn in column 3, row 2, counted from 0: x
    // = 26 + 339 = 365, y = 53 + 278 = 331. What stands in it follows, 7 pixels right and 42 down
    // from the window's corner.
    Draw(cr, L::DXList, ListItem::wind_op, 26 + 113 * 3, 53 + 139 * 2);
    Draw(cr, L::DXFace, 0, 33 + 113 * 3, 95 + 139 * 2);
    Draw(cr, L::DXList, ListItem::wind_op, 26 + 113 * 6, 53 + 139 * 1);
    Draw(cr, L::DXWeapon, WeaponItem::box_tomato, 33 + 113 * 6, 95 + 139 * 1);
    TRng rng(5);
    for (int x = 5; x <= 939; ++x) {
        SetRgb(cr, int(rng.Range(0, 70)), 255 - int(rng.Range(0, 70)), int(rng.Range(0, 70)));
        const int h = int(rng.Range(0, 7));
        // The height grows upwards by h while the lower edge stays put: 742 - h + 11 + h = 753 for
        // every column.
        cairo_rectangle(cr, x, 742 - h, 1, 11 + h);
        cairo_fill(cr);
    }
    Draw(cr, L::DXDigit, DigitItem::score, 939, 40);
    const char* score = "0127";
    // Counts back from the right edge at 1017 in steps of 19, so the first digit lands at 941 and
    // the last at 998.
    for (int i = 0; i < 4; ++i)
        Draw(cr, L::DXDigit, DigitItem::Digit(score[i] - '0'), 1017 - 19 * (4 - i), 55);
    Draw(cr, L::DXList, ListItem::enrg_head, 943, 100);
    Draw(cr, L::DXList, ListItem::enrg_bot, 943, 513);
    // Segments count from the bottom: number 1 at y = 493, number 20 at 113. Each is 19 high in a
    // step of 20, which leaves a black line between them. Twelve are lit; the others show the same
    // colour at 70 instead of 255.
    for (int i = 1; i <= 20; ++i) {
        const bool lit = i <= 12;
        if (i <= 6)
            SetRgb(cr, lit ? 255 : 70, 0, 0);
        else if (i <= 14)
            SetRgb(cr, lit ? 255 : 70, lit ? 255 : 70, 0);
        else
            SetRgb(cr, 0, lit ? 255 : 70, 0);
        cairo_rectangle(cr, 960, 513 - 20 * i, 41, 19);
        cairo_fill(cr);
    }
    SetRgb(cr, 128, 128, 0);
    cairo_rectangle(cr, 943, 108, 1, 406);
    cairo_rectangle(cr, 1020, 108, 1, 406);
    cairo_fill(cr);
    Draw(cr, L::DXWeapon, WeaponItem::weap_head, 943, 535);
    // Entry 0 is a filler, since weapon kinds count from 1. An ammo of 31 splits into the digits 3
    // and 1, and 7 into 0 and 7.
    const int ammo[5] = {0, 31, 7, 2, 1}, weapon = 2;
    for (int i = 1; i <= 4; ++i) {
        Draw(cr, L::DXWeapon, i == weapon ? WeaponItem::weap_act : WeaponItem::weap_inact, 943, 504 + 44 * i);
        Draw(cr, L::DXWeapon, WeaponItem::Digit(ammo[i] / 10), 992, 513 + 44 * i);
        Draw(cr, L::DXWeapon, WeaponItem::Digit(ammo[i] % 10), 1005, 513 + 44 * i);
    }
    // The icons differ in size, so each has its own corner; for boxes 35, 29, 40 and 34 wide, all
    // four middles fall close to x = 968.
    const int ix[5] = {0, 951, 953, 949, 951}, iy[5] = {0, 561, 599, 643, 687};
    for (int k = 1; k <= 4; ++k) {
        const TWeaponAssets& a = WeaponAssetsOf(k);
        Draw(cr, L::DXWeapon, k == weapon ? a.Icon : a.GreyIcon, ix[k], iy[k]);
    }
    Save(s, dir + "/game.png");

    // The victim and difficulty screens.
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    Draw(cr, L::DXList, ListItem::zorvane_menu, 238, 15);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 7; ++r) Draw(cr, L::DXList, ListItem::wall, 432 + 44 * c, 386 + 22 * r);
    Draw(cr, L::DXList, ListItem::wind_op, 449, 400);
    Draw(cr, L::DXFace, 0, 457, 443);
    Save(s, dir + "/victim.png");
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    Draw(cr, L::DXList, ListItem::zorvane_menu, 238, 15);
    // Levels count from 1 and the picture arrays from 0, hence the - 1 below. The order here is
    // time, weapon, energy.
    const int level[3] = {2, 3, 1};
    Draw(cr, L::DXList, ListItem::TimePictures[level[0] - 1], 227, 420);
    Draw(cr, L::DXList, ListItem::WeaponPictures[level[1] - 1], 437, 420);
    Draw(cr, L::DXList, ListItem::EnergyPictures[level[2] - 1], 647, 420);
    for (int j = 1; j <= 3; ++j)
        Draw(cr, L::DXList, j == 2 ? ListItem::frameact : ListItem::framein, 207 + 210 * (j - 1), 400);
    // Sound marks inside a sketch of the toggles' inner boxes.
    SetRgb(cr, 255, 255, 255);
    cairo_set_line_width(cr, 1);
    // Half-pixel coordinates put the one-pixel line squarely on a pixel row or column; on whole
    // numbers cairo would spread it over two at half strength.
    cairo_rectangle(cr, 255.5, 453.5, 513, 33);
    cairo_rectangle(cr, 255.5, 513.5, 513, 33);
    cairo_stroke(cr);
    SetRgb(cr, 0, 0, 0);
    // Starts one pixel inside the outline and ends just before its far side, at 256 + 512 = 768,
    // so the white line stays whole.
    cairo_rectangle(cr, 256, 454, 512, 32);
    cairo_rectangle(cr, 256, 514, 512, 32);
    cairo_fill(cr);
    Draw(cr, L::DXList, ListItem::Mark(true), 300, 455);
    Draw(cr, L::DXList, ListItem::Mark(false), 300, 515);
    Save(s, dir + "/options.png");
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    Draw(cr, L::DXList, ListItem::posv, 600, 50);
    Draw(cr, L::DXHelp, HelpItem::help0000, 40, 400);
    Draw(cr, L::DXHelp, HelpItem::help0100, 650, 370);
    Save(s, dir + "/help.png");
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}

}  // namespace zorvane::gen
