// The asset generator's option-screen pictures: level frames, the nine level pictures, the on/off marks.
#include "tools/assetgen/picture_makers.h"

#include <cmath>

#include "tools/assetgen/art.h"
#include "tools/assetgen/words.h"

namespace zorvane::gen {

namespace {

// The plate every level picture stands on: rounded, so its fuchsia corners are left out.
void LevelPlate(cairo_t* cr, double r1, double g1, double b1, double r2, double g2, double b2, int level,
                const char* word, const char* word2) {
    // Gradient stops take colour parts from 0 to 1, while SetRgb is given 0 to 255; the six colour
    // parameters are of the first kind.
    RoundedRect(cr, 0, 0, 149, 149, 18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 149);
    cairo_pattern_add_color_stop_rgb(g, 0, r1, g1, b1);
    cairo_pattern_add_color_stop_rgb(g, 1, r2, g2, b2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The line is 2 wide, so it covers 1.5 to 3.5 pixels in from the plate's edge, and the radius
    // shrinks with the inset to follow the corner.
    RoundedRect(cr, 2.5, 2.5, 144, 144, 16);
    SetRgb(cr, 255, 255, 255, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Level pips, top right.
    for (int i = 0; i < 3; ++i) {
        // Centres at x 112, 124 and 136. The fill empties the path, so no line joins one arc to
        // the next.
        cairo_arc(cr, 112 + i * 12, 15, 4, 0, 2 * M_PI);
        if (i < level)
            SetRgb(cr, 255, 220, 40);
        else
            SetRgb(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
    }
    SetRgb(cr, 255, 255, 255);
    const double room = 130;  // inside the plate's rim, clear of its rounded corners
    // A null word2 means a single, larger line. With two lines both are set smaller, on baselines
    // 124 and 139, to share the strip below the drawing.
    if (word2) {
        Font(cr, "DejaVu Sans Condensed", 17, true);
        MustFit(cr, word, room, "a level plate");
        TextCentred(cr, word, 74.5, 124);
        Font(cr, "DejaVu Sans Condensed", 12, true);
        MustFit(cr, word2, room, "a level plate");
        TextCentred(cr, word2, 74.5, 139);
    } else {
        Font(cr, "DejaVu Sans Condensed", 19, true);
        MustFit(cr, word, room, "a level plate");
        TextCentred(cr, word, 74.5, 134);
    }
}

// The shape is given in units of a 26 x 48 box and scaled by s, with (x, y) as the box's top left
// corner.
void Bolt(cairo_t* cr, double x, double y, double s) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_move_to(cr, 14, 0);
    cairo_line_to(cr, 2, 26);
    cairo_line_to(cr, 12, 26);
    cairo_line_to(cr, 6, 48);
    cairo_line_to(cr, 26, 18);
    cairo_line_to(cr, 15, 18);
    cairo_line_to(cr, 24, 0);
    cairo_close_path(cr);
    // The path outlives the restore, but the scale does not. So the outline below is 2 pixels wide
    // at any s, and the gradient is given in the caller's coordinates: for (18, 22) and s = 1.7 it
    // runs to (62.2, 103.6).
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + 26 * s, y + 48 * s);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 1, 1, 0.75, 0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    SetRgb(cr, 120, 70, 0);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// All measures are fractions of r, so one drawing serves the three levels. It is painted from back
// to front: the red disc covers the inner parts of the bells and the upper ends of the legs.
void Clock(cairo_t* cr, double cx, double cy, double r) {
    // Alarm-clock bells and legs.
    SetRgb(cr, 200, 40, 30);
    for (int side : {-1, 1}) {
        cairo_arc(cr, cx + side * r * 0.62, cy - r * 0.86, r * 0.3, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, r * 0.1);
    for (int side : {-1, 1}) {
        cairo_move_to(cr, cx + side * r * 0.5, cy + r * 0.8);
        cairo_line_to(cr, cx + side * r * 0.75, cy + r * 1.08);
        cairo_stroke(cr);
    }
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    SetRgb(cr, 220, 40, 30);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r * 0.84, 0, 2 * M_PI);
    SetRgb(cr, 255, 252, 240);
    cairo_fill(cr);
    SetRgb(cr, 30, 30, 30);
    for (int i = 0; i < 12; ++i) {
        // The angle runs clockwise from twelve, hence sine for x and minus cosine for y, which
        // grows downwards. For i = 3 the mark lies straight to the right, at three o'clock; the
        // quarter marks are longer and thicker.
        const double a = i * M_PI / 6;
        const double r0 = r * (i % 3 == 0 ? 0.62 : 0.70), r1 = r * 0.78;
        cairo_set_line_width(cr, r * (i % 3 == 0 ? 0.08 : 0.04));
        cairo_move_to(cr, cx + r0 * std::sin(a), cy - r0 * std::cos(a));
        cairo_line_to(cr, cx + r1 * std::sin(a), cy - r1 * std::cos(a));
        cairo_stroke(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, r * 0.09);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + r * 0.35, cy - r * 0.3);
    cairo_stroke(cr);
    cairo_set_line_width(cr, r * 0.06);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx, cy - r * 0.62);
    cairo_stroke(cr);
    SetRgb(cr, 220, 40, 30);
    cairo_arc(cr, cx, cy, r * 0.07, 0, 2 * M_PI);
    cairo_fill(cr);
    // No cairo_save guards the caller's state here, so the round cap would otherwise carry over
    // into later strokes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

}  // namespace

// Laid out in a fixed square of 190 pixels, not scaled by the entry's Width and Height, so another
// size in the table needs new numbers here.
TPicture MakeLevelFrame(const TPictureEntry& e, bool active) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    // Without smoothing a pixel is wholly stripe or wholly black, with no blended shades along the
    // slanting edges.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const double band = 14;
    // Under the even-odd rule the inner rectangle cuts a hole in the outer one, leaving a clip 14
    // pixels wide all round. Both rectangles run the same way, so the default winding rule would
    // keep the middle too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, 190, 190);
    cairo_rectangle(cr, band, band, 190 - 2 * band, 190 - 2 * band);
    cairo_clip(cr);
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (active)
        SetRgb(cr, 255, 255, 0);
    else
        SetRgb(cr, 128, 128, 0);
    // Stripes 8 wide, repeated every 16, leaning at 45 degrees. The first starts at -190 because
    // it moves 190 to the right on its way up and so meets the top edge at x = 0.
    for (int d = -190; d < 380; d += 16) {
        cairo_move_to(cr, d, 190);
        cairo_line_to(cr, d + 8, 190);
        cairo_line_to(cr, d + 8 + 190, 0);
        cairo_line_to(cr, d + 190, 0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_reset_clip(cr);
    // Half-pixel coordinates put a line of width 1 on exactly one row or column. The inner
    // rectangle covers 13 to 14 on the left and 176 to 177 on the right, the band's own innermost
    // pixels. The stripe colour is still set.
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, 189, 189);
    cairo_rectangle(cr, band - 0.5, band - 0.5, 190 - 2 * band + 1, 190 - 2 * band + 1);
    cairo_stroke(cr);
    return Finish(art, e.Depth, true, e.Key, clBlack);
}

TPicture MakeEnergyLevel(const TPictureEntry& e, int level, TLanguage language) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    LevelPlate(cr, 0.10, 0.38, 0.22, 0.02, 0.16, 0.08, level, Words(language).Energy, nullptr);
    Bolt(cr, 18, 22, 1.7);
    // A gauge of five cells, filled from the bottom.
    const double gx = 80, gy = 24, gw = 42, gh = 84;
    SetRgb(cr, 220, 220, 220);
    cairo_rectangle(cr, gx + gw / 2 - 8, gy - 6, 16, 6);
    cairo_fill(cr);
    RoundedRect(cr, gx, gy, gw, gh, 5);
    SetRgb(cr, 20, 20, 20);
    cairo_fill_preserve(cr);
    SetRgb(cr, 220, 220, 220);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Levels 1, 2 and 3 light one, three and five cells; a value other than 1 or 2 fills the
    // gauge.
    const int filled = level == 1 ? 1 : level == 2 ? 3 : 5;
    for (int i = 0; i < 5; ++i) {
        // Cells are 12 high at a pitch of 15. The lowest spans y 87 to 99, the topmost 27 to 39,
        // inside the gauge's 24 to 108.
        const double cy = gy + gh - 6 - (i + 1) * 15;
        RoundedRect(cr, gx + 6, cy, gw - 12, 12, 2);
        if (i < filled) {
            // The colour belongs to the cell, not to the level: level 2 shows one red and two
            // yellow, and level 3 adds two green.
            if (i == 0)
                SetRgb(cr, 255, 40, 20);
            else if (i < 3)
                SetRgb(cr, 255, 220, 0);
            else
                SetRgb(cr, 40, 255, 40);
        } else {
            SetRgb(cr, 60, 60, 60);
        }
        cairo_fill(cr);
    }
    return Finish(art, e.Depth, true, e.Key, clBlack);
}

TPicture MakeTimeLevel(const TPictureEntry& e, int level, TLanguage language) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    LevelPlate(cr, 0.12, 0.26, 0.55, 0.03, 0.08, 0.25, level, Words(language).Time, Words(language).PerShot);
    // At the largest radius the legs end at about y 105, above the words, and the right bell
    // passes the first pip by about 2 pixels. A larger clock would need the plate rearranged.
    const double r = level == 1 ? 22 : level == 2 ? 31 : 40;
    Clock(cr, 74.5, 62, r);
    return Finish(art, e.Depth, true, e.Key, clBlack);
}

TPicture MakeWeaponLevel(const TPictureEntry& e, int level, TLanguage language) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    LevelPlate(cr, 0.55, 0.20, 0.12, 0.25, 0.06, 0.03, level, Words(language).Weapon, nullptr);
    const double s = level == 1 ? 0.5 : level == 2 ? 0.75 : 1.0;
    const double w = 83 * s, h = 76 * s;
    cairo_save(cr);
    // The crate stays centred on x 74.5 and stands on y 108 at each size, growing upwards: its top
    // is at 70 for level 1 and at 32 for level 3.
    cairo_translate(cr, 74.5 - w / 2, 108 - h);
    DrawCrate(cr, level == 1 ? 1 : level == 2 ? 3 : 4, w, h);
    cairo_restore(cr);
    return Finish(art, e.Depth, true, e.Key, clBlack);
}

TPicture MakeMark(const TPictureEntry& e, bool on) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    if (on)
        SetRgb(cr, 235, 20, 20);
    else
        SetRgb(cr, 140, 0, 0);
    cairo_set_line_width(cr, 2.5);
    // With its line of 2.5 the box covers 0.25 to 29.75 across and 0.25 to 27.75 down.
    RoundedRect(cr, 1.5, 1.5, 27, 25, 4);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
    // The tick is one bent line, the cross two separate ones in the same path. Either is stroked
    // once below, in the colour chosen for the box.
    if (on) {
        cairo_move_to(cr, 7.5, 14);
        cairo_line_to(cr, 12.5, 20);
        cairo_line_to(cr, 23, 7);
    } else {
        cairo_move_to(cr, 8.5, 7.5);
        cairo_line_to(cr, 21.5, 20.5);
        cairo_move_to(cr, 21.5, 7.5);
        cairo_line_to(cr, 8.5, 20.5);
    }
    cairo_stroke(cr);
    return Finish(art, e.Depth, true, e.Key, clBlack);
}

}  // namespace zorvane::gen
