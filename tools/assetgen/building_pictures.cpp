// The asset generator's building front: the brick tile, the closed and open windows, the roof edge.
#include "tools/assetgen/picture_makers.h"

#include <algorithm>

#include "tools/assetgen/art.h"

namespace zorvane::gen {

namespace {

// Small fixed noise by position, so the tile repeats without seams.
int Grain(int x, int y, int seed) {
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + unsigned(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return int((h ^ (h >> 16)) % 17) - 8;
}

TColor BrickPixel(int x, int y) {
    // Two courses of 11 rows: a whole brick above, two halves below, 2-pixel mortar joints.
    const int course = y / 11, yy = y % 11;
    const int xs = course == 0 ? x : (x + 22) % 44;
    if (yy >= 9 || xs >= 42) {
        const int m = 196 + Grain(x, y, 3) / 3;
        return RGB(m, m - 8, m - 26);
    }
    const int brick = course * 2 + (xs >= 22 ? 1 : 0);
    static const int tint[4] = {0, 10, -8, 5};
    int r = 232 + tint[brick], g = 196 + tint[brick], b = 104 + tint[brick] / 2;
    if (yy == 0) r += 14, g += 14, b += 12;              // lit top edge
    if (yy == 8 || xs == 41) r -= 26, g -= 28, b -= 20;  // shaded lower and right edges
    const int n = Grain(x, y, 1);
    r += n, g += n, b += n / 2;
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return RGB(clamp(r), clamp(g), clamp(b));
}

void Glass(cairo_t* cr, double x, double y, double w, double h, bool raisedSash) {
    cairo_pattern_t* g = cairo_pattern_create_linear(x, y, x + w * 0.4, y + h);
    if (raisedSash) {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.72, 0.86);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.38, 0.56, 0.74);
    } else {
        cairo_pattern_add_color_stop_rgb(g, 0, 0.74, 0.89, 0.98);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.47, 0.70, 0.90);
    }
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Reflections: two pale diagonal streaks.
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    SetRgb(cr, 255, 255, 255, raisedSash ? 0.25 : 0.45);
    for (double k : {0.25, 0.48}) {
        const double sx = x + w * k;
        cairo_move_to(cr, sx, y + h);
        cairo_line_to(cr, sx + 9, y + h);
        cairo_line_to(cr, sx + 9 + h * 0.7, y);
        cairo_line_to(cr, sx + h * 0.7, y);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Inset shadow on the top and left of the pane.
    SetRgb(cr, 60, 70, 85, 0.7);
    cairo_rectangle(cr, x, y, w, 1);
    cairo_rectangle(cr, x, y, 1, h);
    cairo_fill(cr);
}

// The roof edge as one long strip: x is the screen column, so the three pieces meet where they overlap.
TColor RoofPixel(int x, int y) {
    const int p = ((x - 16) % 10 + 10) % 10;
    auto rgb = [](int r, int g, int b) {
        return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
    };
    if (y <= 1) return y == 0 ? rgb(64, 30, 12) : rgb(104, 52, 22);
    if (y <= 14) {
        // Wooden shakes, two to a piece, each with its own shade, grain and ragged lower end.
        const int shake = p / 5, q = p % 5;
        const int end = shake == 0 ? 14 : 13;
        if (q == 4 || y > end) return rgb(60, 28, 10);
        int v = (shake == 0 ? 170 : 150) - (y - 2) * 3;
        if (q == 0) v += 16;
        if ((q == 2 && y % 4 != 1) || (shake == 1 && q == 1 && y > 6)) v -= 20;
        if (y == end) v -= 30;
        return rgb(v, v * 58 / 100, v * 28 / 100);
    }
    if (y <= 20) {
        // Fascia board with a fine grain that repeats every piece.
        int v = 186 - (y - 15) * 5;
        if ((y == 16 && p % 3 == 0) || (y == 19 && p % 4 == 1)) v -= 22;
        if (y == 15) v += 18;
        return rgb(v, v * 60 / 100, v * 30 / 100);
    }
    return y == 21 ? rgb(96, 50, 20) : rgb(58, 28, 10);
}

}  // namespace

TPicture MakeWall(const TPictureEntry& e) {
    TPicture pic(e.Width, e.Height, e.Depth);
    for (int y = 0; y < e.Height; ++y)
        for (int x = 0; x < e.Width; ++x) pic.SetPixel(x, y, BrickPixel(x, y));
    return pic;
}

TPicture MakeWindow(const TPictureEntry& e, bool open) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // Frame with a bevel: light on top and left, dark on the bottom and right.
    SetRgb(cr, 150, 152, 158);
    cairo_rectangle(cr, 0, 0, 97, 120);
    cairo_fill(cr);
    SetRgb(cr, 205, 207, 212);
    cairo_rectangle(cr, 0, 0, 97, 2);
    cairo_rectangle(cr, 0, 0, 2, 120);
    cairo_fill(cr);
    SetRgb(cr, 92, 94, 100);
    cairo_rectangle(cr, 95, 0, 2, 120);
    cairo_fill(cr);
    // Inner lip around the glass.
    SetRgb(cr, 118, 120, 126);
    cairo_rectangle(cr, 5, 5, 87, 115);
    cairo_fill(cr);
    // Sill: a ledge across the whole width.
    SetRgb(cr, 196, 196, 192);
    cairo_rectangle(cr, 0, 118, 97, 6);
    cairo_fill(cr);
    SetRgb(cr, 235, 235, 230);
    cairo_rectangle(cr, 0, 118, 97, 1);
    cairo_fill(cr);
    SetRgb(cr, 100, 100, 96);
    cairo_rectangle(cr, 0, 124, 97, 2);
    cairo_fill(cr);
    // Top pane.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    Glass(cr, 7, 7, 83, 31, open);
    if (open) {
        // The lower sash is pushed up behind the top pane: its bar and mullion show through.
        SetRgb(cr, 110, 112, 118);
        cairo_rectangle(cr, 7, 30, 83, 3);
        cairo_rectangle(cr, 47, 7, 3, 31);
        cairo_fill(cr);
        // The opening, where the face or a box is drawn.
        SetRgb(cr, 255, 255, 255);
        cairo_rectangle(cr, 7, 42, 83, 76);
        cairo_fill(cr);
    } else {
        Glass(cr, 7, 42, 40, 76, false);
        Glass(cr, 50, 42, 40, 76, false);
        SetRgb(cr, 150, 152, 158);
        cairo_rectangle(cr, 47, 42, 3, 76);
        cairo_fill(cr);
    }
    // The bar between the top pane and the lower sash.
    SetRgb(cr, 150, 152, 158);
    cairo_rectangle(cr, 7, 38, 83, 4);
    cairo_fill(cr);
    SetRgb(cr, 200, 202, 207);
    cairo_rectangle(cr, 7, 38, 83, 1);
    cairo_fill(cr);
    if (!open) {
        // Handle on the mullion.
        SetRgb(cr, 70, 70, 76);
        cairo_rectangle(cr, 47, 78, 3, 6);
        cairo_fill(cr);
    }
    cairo_surface_flush(art.Surface);
    // The corner pixels are left out, so the window sits softly on the wall.
    auto* d = cairo_image_surface_get_data(art.Surface);
    const int stride = cairo_image_surface_get_stride(art.Surface);
    auto clear = [&](int x, int y) { reinterpret_cast<std::uint32_t*>(d + y * stride)[x] = 0; };
    for (auto [x, y] : {std::pair{0, 0},
                        {1, 0},
                        {0, 1},
                        {96, 0},
                        {95, 0},
                        {96, 1},
                        {0, 125},
                        {1, 125},
                        {0, 124},
                        {96, 125},
                        {95, 125},
                        {96, 124}})
        clear(x, y);
    cairo_surface_mark_dirty(art.Surface);
    return Finish(art, e.Depth, true, e.Key, BrickPixel(0, 5));
}

TPicture MakeRoof(const TPictureEntry& e, int screenX, int endSide) {
    TPicture pic(e.Width, e.Height, e.Depth);
    for (int y = 0; y < e.Height; ++y)
        for (int x = 0; x < e.Width; ++x) {
            TColor c = RoofPixel(screenX + x, y);
            // The ends: a dark end board and a cut-off top corner (left out: white is the key).
            const int fromEnd = endSide < 0 ? x : endSide > 0 ? e.Width - 1 - x : 99;
            if (fromEnd < 7 - y)
                c = clWhite;
            else if (fromEnd <= 1)
                c = RGB(70, 34, 12);
            pic.SetPixel(x, y, c);
        }
    return pic;
}

}  // namespace zorvane::gen
