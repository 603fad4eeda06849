// The asset generator's weapons: the four icons, coloured and grey, and the labelled crates.
#include "tools/assetgen/picture_makers.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/art.h"

namespace zorvane::gen {

namespace {

// Draws the four weapons as vector pictures and turns them into icons and labelled crates. Both go
// through DrawWeaponIcon, so a weapon has the same shapes in each. Every drawing uses fixed
// coordinates within its own small box: MakeIcon makes a canvas of just that size, while DrawCrate
// moves and scales the box onto the label. Shapes are painted back to front, so later ones cover
// the joins of earlier ones, and the finished canvas goes through Finish to become a picture.
void Banana(cairo_t* cr) {
    // A plump banana lying on its side, its peel opened at the right end into two flaps, the stalk at the
    // left.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1);
    // Flaps behind the body: the upper one yellow outside, the lower one showing the pale inside.
    SetRgb(cr, 240, 200, 30);
    cairo_move_to(cr, 25, 6);
    cairo_curve_to(cr, 29, 3, 31, 1.5, 34.5, 0.8);
    cairo_curve_to(cr, 33.5, 4, 31, 7.5, 27, 9.5);
    cairo_close_path(cr);
    // The fill keeps the path, so the stroke that follows outlines the same shape; a plain fill
    // would empty it and leave nothing to stroke.
    cairo_fill_preserve(cr);
    SetRgb(cr, 130, 86, 0);
    cairo_stroke(cr);
    SetRgb(cr, 255, 244, 190);
    cairo_move_to(cr, 26, 9);
    cairo_curve_to(cr, 30, 10, 32.5, 12, 34.5, 14.5);
    cairo_curve_to(cr, 31, 14.5, 27.5, 13.5, 24.5, 11.5);
    cairo_close_path(cr);
    cairo_fill_preserve(cr);
    SetRgb(cr, 150, 110, 20);
    cairo_stroke(cr);
    // The body.
    cairo_move_to(cr, 3, 3.5);
    cairo_curve_to(cr, 8, 8.5, 18, 9, 27, 5.5);
    cairo_curve_to(cr, 29, 9, 27, 11, 25, 12);
    cairo_curve_to(cr, 16, 15.5, 6, 12.5, 2.5, 6);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 4, 0, 14);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.95, 0.40);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.98, 0.80, 0.10);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.80, 0.58, 0.02);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, 120, 78, 0);
    cairo_stroke(cr);
    // A ridge along the body and the stalk.
    SetRgb(cr, 200, 150, 20);
    cairo_move_to(cr, 5, 7);
    cairo_curve_to(cr, 11, 11, 19, 11.5, 25, 9);
    cairo_stroke(cr);
    SetRgb(cr, 100, 64, 16);
    cairo_set_line_width(cr, 2.2);
    cairo_move_to(cr, 3.5, 4.5);
    cairo_line_to(cr, 1.2, 1.5);
    cairo_stroke(cr);
}

// The outline is built around the origin in units of half the egg's size, widest at 0.35, below
// the middle, then leaned about 20 degrees so that the narrow end tips to the right.
void Egg(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 14.5, 15);
    cairo_rotate(cr, 0.35);
    cairo_scale(cr, 9.5, 12.5);
    cairo_move_to(cr, 0, -1);
    cairo_curve_to(cr, 0.75, -1, 1.0, 0.1, 1.0, 0.35);
    cairo_curve_to(cr, 1.0, 0.8, 0.6, 1.0, 0, 1.0);
    cairo_curve_to(cr, -0.6, 1.0, -1.0, 0.8, -1.0, 0.35);
    cairo_curve_to(cr, -1.0, 0.1, -0.75, -1, 0, -1);
    cairo_close_path(cr);
    // The path is not part of the saved state, so it keeps its place while the scaling goes. The
    // gradient is then in icon units and the outline an even 1 wide; under the scale it would be a
    // thick, uneven band.
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(11, 9, 1, 14, 15, 15);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 1.0, 0.95);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.93, 0.87, 0.70);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.70, 0.66, 0.42);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, 96, 86, 50);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // A crack across the shell: this egg is past its best.
    SetRgb(cr, 70, 60, 30);
    cairo_set_line_width(cr, 1.1);
    cairo_move_to(cr, 13, 6.5);
    cairo_line_to(cr, 15.5, 9.5);
    cairo_line_to(cr, 14, 11.5);
    cairo_line_to(cr, 17.5, 14);
    cairo_line_to(cr, 16.5, 16.5);
    cairo_stroke(cr);
    // Stink lines.
    SetRgb(cr, 120, 200, 60);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 23, 9);
    cairo_curve_to(cr, 25, 7, 22, 5, 24, 2.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 26.5, 12);
    cairo_curve_to(cr, 28.5, 10, 25.5, 8, 27.5, 5.5);
    cairo_stroke(cr);
}

void Tomato(cairo_t* cr) {
    cairo_save(cr);
    cairo_translate(cr, 20, 16.5);
    cairo_scale(cr, 17.5, 12.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(14, 11, 2, 20, 16.5, 19);
    cairo_pattern_add_color_stop_rgb(g, 0, 1.0, 0.45, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.92, 0.10, 0.06);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.02, 0.02);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, 90, 0, 0);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Lobes.
    SetRgb(cr, 150, 10, 10, 0.7);
    cairo_move_to(cr, 13, 7);
    cairo_curve_to(cr, 10, 14, 11, 22, 14, 27);
    cairo_move_to(cr, 27, 7);
    cairo_curve_to(cr, 30, 14, 29, 22, 26, 27);
    cairo_stroke(cr);
    // Green star of leaves and a stalk.
    SetRgb(cr, 40, 150, 30);
    cairo_move_to(cr, 20, 6);
    for (int i = 0; i < 10; ++i) {
        const double a = -M_PI / 2 + i * M_PI / 5;
        // Ten points, 36 degrees apart from straight up, alternate between leaf tips at 7.5 and
        // notches at 2.2, which makes five leaves. Widening by 1.3 and flattening by 0.55 lays the
        // star on the fruit: the first tip is at (20, 1.875).
        const double r = i % 2 == 0 ? 7.5 : 2.2;
        cairo_line_to(cr, 20 + r * std::cos(a) * 1.3, 6 + r * std::sin(a) * 0.55);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    SetRgb(cr, 30, 100, 20);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 20, 5.5);
    cairo_line_to(cr, 21.5, 1);
    cairo_stroke(cr);
    // Shine and an overripe dark bruise.
    SetRgb(cr, 255, 230, 220, 0.8);
    cairo_arc(cr, 12.5, 12, 2.2, 0, 2 * M_PI);
    cairo_fill(cr);
    SetRgb(cr, 110, 20, 10, 0.6);
    cairo_arc(cr, 27, 21, 2.8, 0, 2 * M_PI);
    cairo_fill(cr);
}

void Cake(cairo_t* cr) {
    // A round cream cake with pink icing dripping down and a cherry on top.
    const double l = 3, r = 31, top = 12, bottom = 27;
    cairo_save(cr);
    cairo_translate(cr, 17, bottom);
    cairo_scale(cr, 14, 3);
    // With y pointing down, 0 to pi runs from the right end (31, 27) through the lowest point (17,
    // 30) to the left end (3, 27), so the left side and the flat top follow on from there.
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_line_to(cr, l, top);
    cairo_line_to(cr, r, top);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(l, 0, r, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.62, 0.36, 0.16);
    cairo_pattern_add_color_stop_rgb(g, 0.4, 0.86, 0.58, 0.30);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.55, 0.30, 0.12);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Cream layer.
    SetRgb(cr, 255, 246, 220);
    cairo_rectangle(cr, l, 19.5, r - l, 2.2);
    cairo_fill(cr);
    // Icing with drips.
    SetRgb(cr, 255, 120, 170);
    cairo_save(cr);
    cairo_translate(cr, 17, top);
    cairo_scale(cr, 14, 4);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, l, top);
    for (double x = l; x <= r + 0.01; x += 4) {
        // The remainder is 3 at x = 3, 11, 19 and 27 and 7 at the steps between, so long and short
        // drips alternate. The curve stops short of its control points: it hangs 4.75 below top
        // for 6 and 2.875 for 3.5.
        const double d = (int(x) % 8 == 3) ? 6 : 3.5;
        cairo_line_to(cr, x, top + 1);
        cairo_curve_to(cr, x + 0.5, top + d, x + 2.5, top + d, x + 2.8, top + 1);
    }
    cairo_line_to(cr, r, top);
    cairo_close_path(cr);
    cairo_fill(cr);
    SetRgb(cr, 255, 200, 225);
    cairo_save(cr);
    cairo_translate(cr, 15, top - 1);
    cairo_scale(cr, 8, 1.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // Cherry.
    SetRgb(cr, 70, 110, 20);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 18, 6);
    cairo_curve_to(cr, 19, 3, 21, 1.5, 23, 1);
    cairo_stroke(cr);
    cairo_pattern_t* c = cairo_pattern_create_radial(16.3, 6.3, 0.5, 17, 7.5, 4);
    cairo_pattern_add_color_stop_rgb(c, 0, 1, 0.6, 0.6);
    cairo_pattern_add_color_stop_rgb(c, 1, 0.75, 0.0, 0.08);
    cairo_set_source(cr, c);
    cairo_arc(cr, 17, 7.5, 3.6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(c);
}

TPicture Grey(TPicture p) {
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            const TColor c = p.Pixel(x, y);
            const int l = (GetRValue(c) * 30 + GetGValue(c) * 59 + GetBValue(c) * 11) / 100;
            // Above 8 the grey is squeezed and lifted: white gives 255 * 62 / 100 + 18 = 176, and
            // 9 gives 23. At 8 or below nothing is added, so the black background stays 0 and does
            // not turn into a grey slab.
            const int v = l * 62 / 100 + (l > 8 ? 18 : 0);
            p.SetPixel(x, y, RGB(v, v, v));
        }
    return p;
}

}  // namespace

// Icons sit on the black of the slot, so their background is black too.
TPicture MakeIcon(int kind, bool grey) {
    // Indexed by kind, which must be 1 to 4 and is not checked here; row 0 is a filler. Each size
    // is the box its drawing is laid out in. DrawCrate holds the same table, so a change must be
    // made in both.
    static const int size[5][2] = {{0, 0}, {35, 15}, {29, 29}, {40, 30}, {34, 30}};
    TArt art(size[kind][0], size[kind][1]);
    DrawWeaponIcon(art.cr, kind);
    TPicture p = Finish(art, 24, false, clBlack, clBlack);
    return grey ? Grey(p) : p;
}

// A wooden crate whose paper label shows the weapon inside.
void DrawCrate(cairo_t* cr, int kind, double w, double h) {
    SetRgb(cr, 96, 56, 24);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    // Planks.
    const int planks = 5;
    for (int i = 0; i < planks; ++i) {
        const double y0 = i * h / planks;
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + h / planks);
        const double t = (i % 2) ? 0.05 : 0.0;
        cairo_pattern_add_color_stop_rgb(g, 0, 0.84 - t, 0.60 - t, 0.32 - t);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.68 - t, 0.46 - t, 0.22 - t);
        // Half a unit is left out above and below, so the dark fill shows as a 1-unit gap between
        // planks: at h = 100 they are 20 apart and 19 high.
        cairo_rectangle(cr, 0, y0 + 0.5, w, h / planks - 1);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        SetRgb(cr, 150, 100, 50, 0.6);
        cairo_set_line_width(cr, 0.8);
        cairo_move_to(cr, w * 0.1 + i * 5, y0 + h / planks * 0.45);
        cairo_curve_to(cr, w * 0.4, y0 + h / planks * 0.3, w * 0.6, y0 + h / planks * 0.7, w * 0.9 - i * 3,
                       y0 + h / planks * 0.5);
        cairo_stroke(cr);
    }
    // Frame boards and corner nails.
    const double f = w * 0.085;
    SetRgb(cr, 120, 72, 32);
    cairo_rectangle(cr, 0, 0, w, f);
    cairo_rectangle(cr, 0, h - f, w, f);
    cairo_rectangle(cr, 0, 0, f, h);
    cairo_rectangle(cr, w - f, 0, f, h);
    cairo_fill(cr);
    SetRgb(cr, 70, 38, 14);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, w - 1, h - 1);
    cairo_rectangle(cr, f, f, w - 2 * f, h - 2 * f);
    cairo_stroke(cr);
    SetRgb(cr, 60, 60, 60);
    for (auto [x, y] :
         {std::pair{f / 2, f / 2}, {w - f / 2, f / 2}, {f / 2, h - f / 2}, {w - f / 2, h - f / 2}}) {
        cairo_arc(cr, x, y, f * 0.22, 0, 2 * M_PI);
        // Filling inside the loop empties the path; otherwise the next arc would be joined to this
        // one by a line.
        cairo_fill(cr);
    }
    // The label.
    const double lw = w * 0.68, lh = h * 0.6, lx = (w - lw) / 2, ly = (h - lh) / 2;
    SetRgb(cr, 60, 40, 20, 0.5);
    cairo_rectangle(cr, lx + 1.5, ly + 1.5, lw, lh);
    cairo_fill(cr);
    SetRgb(cr, 250, 244, 222);
    cairo_rectangle(cr, lx, ly, lw, lh);
    cairo_fill(cr);
    SetRgb(cr, 200, 30, 20);
    cairo_set_line_width(cr, 1.2);
    cairo_rectangle(cr, lx + 2, ly + 2, lw - 4, lh - 4);
    cairo_stroke(cr);
    static const double size[5][2] = {{0, 0}, {35, 15}, {29, 29}, {40, 30}, {34, 30}};
    // The smaller ratio fits the box both ways, at least 4 units inside the label's edge. At 100 x
    // 100 the label is 68 x 60 and the banana gets min(60 / 35, 52 / 15) = 1.71, so 60 x 25.7. The
    // scale is above zero only for w over 11.8 and h over 13.4.
    const double s = std::min((lw - 8) / size[kind][0], (lh - 8) / size[kind][1]);
    cairo_save(cr);
    cairo_translate(cr, w / 2 - size[kind][0] * s / 2, h / 2 - size[kind][1] * s / 2);
    cairo_scale(cr, s, s);
    DrawWeaponIcon(cr, kind);
    cairo_restore(cr);
}

TPicture MakeCrate(const TPictureEntry& e, int kind) {
    TArt art(e.Width, e.Height);
    DrawCrate(art.cr, kind, e.Width, e.Height);
    return Finish(art, e.Depth, false, e.Key, clBlack);
}

// Draws at the caller's position and scale, with no background; the save and restore keep the
// drawing's colours and line widths from the caller. The path must be empty on entry, since the
// tomato opens with an arc, which would be joined to a leftover point.
void DrawWeaponIcon(cairo_t* cr, int kind) {
    cairo_save(cr);
    switch (kind) {
        case 1:
            Banana(cr);
            break;
        case 2:
            Egg(cr);
            break;
        case 3:
            Tomato(cr);
            break;
        default:
            Cake(cr);
            break;
    }
    cairo_restore(cr);
}

}  // namespace zorvane::gen
