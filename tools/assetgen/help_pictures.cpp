// The two help pictures, built out of the game's own wall, windows, face and weapon panel.
#include <algorithm>
#include <cmath>

#include "assets/catalogue_pictures.h"
#include "assets/catalogue_weapons.h"
#include "tools/assetgen/art.h"
#include "tools/assetgen/pictures.h"
#include "tools/assetgen/words.h"

namespace zorvane::gen {

namespace {

void WallPatch(cairo_t* cr, int x0, int y0, int w, int h) {
    cairo_save(cr);
    cairo_rectangle(cr, x0, y0, w, h);
    cairo_clip(cr);
    const TPicture& wall = Item(TImageListId::DXList, ListItem::wall);
    for (int y = y0; y < y0 + h; y += 22)
        for (int x = x0; x < x0 + w; x += 44) Paint(cr, wall, x, y);
    cairo_restore(cr);
}

void Window(cairo_t* cr, int x, int y, bool open) {
    Paint(cr, Item(TImageListId::DXList, open ? ListItem::wind_op : ListItem::wind), x, y, true, clFuchsia);
    if (open) Paint(cr, Item(TImageListId::DXFace, 0), x + 7, y + 42);
}

void Arrow(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
    const double a = std::atan2(y1 - y0, x1 - x0);
    const double head = width * 2.6;
    const double bx = x1 - head * std::cos(a), by = y1 - head * std::sin(a);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, bx, by);
    cairo_stroke(cr);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, bx + head * 0.6 * std::sin(a), by - head * 0.6 * std::cos(a));
    cairo_line_to(cr, bx - head * 0.6 * std::sin(a), by + head * 0.6 * std::cos(a));
    cairo_close_path(cr);
    cairo_fill(cr);
}

}  // namespace

TPicture MakeHelpGoal(int depth, TLanguage language) {
    TArt art(165, 176);
    cairo_t* cr = art.cr;
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    WallPatch(cr, 0, 34, 122, 142);
    Window(cr, 12, 44, true);
    // The arrow and its word, in the game's red.
    SetRgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, 9);
    cairo_move_to(cr, 146, 40);
    cairo_line_to(cr, 98, 102);
    cairo_stroke(cr);
    SetRgb(cr, 240, 20, 20);
    Arrow(cr, 146, 40, 92, 110, 5);
    Font(cr, "DejaVu Sans", 21, true);
    // Centred over the arrow's tail, and no wider than the picture leaves on both sides of it: a word too
    // wide for that takes the condensed cut at the same size.
    if (TextWidth(cr, Words(language).Enemy) > 2 * (165 - 122)) Font(cr, "DejaVu Sans Condensed", 21, true);
    MustFit(cr, Words(language).Enemy, 2 * (165 - 122), "the help picture's arrow");
    TextCentred(cr, Words(language).Enemy, 122, 24);
    return Finish(art, depth, false, clBlack, clBlack);
}

TPicture MakeHelpWeapons(int depth, TLanguage language) {
    TArt art(361, 272);
    cairo_t* cr = art.cr;
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    // A piece of the building front: the enemy in the middle window, neighbours around it.
    const int wx = 55, wy = 28;
    WallPatch(cr, 0, 0, 268, 272);
    for (int row = -1; row <= 1; ++row)
        for (int col = -1; col <= 1; ++col) Window(cr, wx + 113 * col, wy + 139 * row, row == 0 && col == 0);
    // The weapon panel, as the game draws it.
    const int px = 283, py = 36;
    Paint(cr, Item(TImageListId::DXWeapon, WeaponItem::weap_head, language), px, py, true, clWhite);
    static const int iconDx[5] = {0, 8, 10, 6, 8}, iconDy[5] = {0, 13, 7, 7, 7};
    static const int ammo[5] = {0, 33, 5, 3, 1};
    for (int k = 1; k <= 4; ++k) {
        const int sy = py + 13 + 44 * (k - 1);
        Paint(cr, Item(TImageListId::DXWeapon, k == 1 ? WeaponItem::weap_act : WeaponItem::weap_inact), px,
              sy, true, clWhite);
        Paint(cr, Item(TImageListId::DXWeapon, k == 1 ? WeaponAssetsOf(k).Icon : WeaponAssetsOf(k).GreyIcon),
              px + iconDx[k], sy + iconDy[k]);
        Paint(cr, Item(TImageListId::DXWeapon, WeaponItem::Digit(ammo[k] / 10)), px + 49, sy + 9, true,
              clWhite);
        Paint(cr, Item(TImageListId::DXWeapon, WeaponItem::Digit(ammo[k] % 10)), px + 62, sy + 9, true,
              clWhite);
    }
    // Nested frames: how far from the face each weapon still hits, joined to its slot.
    const double fx = wx + 7, fy = wy + 42;
    static const double colour[5][3] = {
        {0, 0, 0}, {1.0, 0.92, 0.2}, {1.0, 1.0, 1.0}, {1.0, 0.25, 0.2}, {1.0, 0.5, 0.8}};
    for (int k = 4; k >= 1; --k) {
        const double m = 15.0 * (k - 1);
        const double x0 = fx - m + 1, y0 = fy - m + 1, x1 = fx + 84 + m, y1 = fy + 77 + m;
        // A dark edge under each frame keeps it visible over the bricks and the glass.
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
        cairo_rectangle(cr, x0, y0, x1 - x0, y1 - y0);
        cairo_set_source_rgb(cr, colour[k][0], colour[k][1], colour[k][2]);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The line leaves the frame's right edge and ends at the slot's left edge.
        const double ly = py + 13 + 44 * (k - 1) + 21.5;
        const double sx = x1, sy = std::clamp(ly, y0 + 4, y1 - 4);
        for (int pass = 0; pass < 2; ++pass) {
            if (pass == 0)
                cairo_set_source_rgb(cr, 0, 0, 0);
            else
                cairo_set_source_rgb(cr, colour[k][0], colour[k][1], colour[k][2]);
            cairo_set_line_width(cr, pass == 0 ? 4.5 : 2);
            cairo_move_to(cr, sx, sy);
            cairo_line_to(cr, sx + 10, sy);
            cairo_line_to(cr, px - 8, ly);
            cairo_line_to(cr, px - 1, ly);
            cairo_stroke(cr);
        }
        cairo_arc(cr, sx, sy, 2.5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    return Finish(art, depth, false, clBlack, clBlack);
}

}  // namespace zorvane::gen
