// The asset generator's pictures: logo, wall, windows, roof, HUD parts, level pictures, weapons, crates, face.
#include "tools/assetgen/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <tuple>

#include "tools/assetgen/art.h"
#include "tools/assetgen/words.h"

namespace zorvane::gen {

namespace {

constexpr TColor Backdrop = clBlack;  // the screen behind every keyed HUD piece

// ---- Title logo ----------------------------------------------------------------------------------------

// A red rubber stamp, drawn upright around (0, 0), worn by random specks.
void DrawStamp(cairo_t* target, double cx, double cy, double angle, double scale, TLanguage language) {
    const TPictureWords &words = Words(language), &original = Words(TLanguage::Russian);
    const int w = 330, h = 130;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(s);
    SetRgb(cr, 214, 24, 30);
    cairo_set_line_width(cr, 7);
    RoundedRect(cr, 6, 6, w - 12, h - 12, 14);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    RoundedRect(cr, 17, 17, w - 34, h - 34, 8);
    cairo_stroke(cr);
    Font(cr, "DejaVu Sans", 50, true);
    Font(cr, "DejaVu Sans", 50 * std::min(1.0, (w - 60) / TextWidth(cr, original.Stamp)), true);
    MustFit(cr, words.Stamp, w - 60, "the stamp's word");
    TextCentred(cr, words.Stamp, w / 2.0, 74);
    // The small line goes in the full-width bold face, as large as the inner frame allows: the menu
    // shows the stamp at under half size, where a condensed face closes up into a blur.
    const std::string motto = words.StampMotto;
    const double mottoBase = 104;
    Font(cr, "DejaVu Sans", 22, true);
    Font(cr, "DejaVu Sans", 22 * std::min(1.0, (w - 48) / TextWidth(cr, original.StampMotto)), true);
    MustFit(cr, motto, w - 48, "the stamp's small line");
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    const double mottoHalf = TextWidth(cr, motto) / 2 + 2;
    TextCentred(cr, motto, w / 2.0, mottoBase);
    cairo_destroy(cr);
    // Worn ink: knock holes of every size out of the stamp. Over the small line a hole is never
    // wider than one pixel, well under its stroke, so the wear shows without eating whole letters.
    const int bandTop = int(mottoBase - fe.ascent * 0.8) - 1, bandBottom = int(mottoBase + fe.descent * 0.5) + 1;
    const int bandLeft = int(w / 2.0 - mottoHalf), bandRight = int(w / 2.0 + mottoHalf);
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    TRng rng(77);
    for (int n = 0; n < 900; ++n) {
        const int x0 = int(rng.Range(0, w)), y0 = int(rng.Range(0, h));
        const int r = rng.Uniform() < 0.85 ? 1 : 2 + int(rng.Range(0, 2));
        const bool onMotto = x0 >= bandLeft - r && x0 <= bandRight + r && y0 >= bandTop - r && y0 <= bandBottom + r;
        if (onMotto) {
            // Here a speck merely thins the ink of its one pixel.
            auto* px = reinterpret_cast<std::uint32_t*>(d + y0 * stride) + x0;
            const std::uint32_t c = *px;
            auto thin = [&](int shift) { return ((c >> shift) & 0xFF) * 2 / 5 << shift; };
            *px = thin(24) | thin(16) | thin(8) | thin(0);
            continue;
        }
        for (int y = y0 - r; y <= y0 + r; ++y)
            for (int x = x0 - r; x <= x0 + r; ++x)
                if (x >= 0 && y >= 0 && x < w && y < h && (x - x0) * (x - x0) + (y - y0) * (y - y0) <= r * r)
                    reinterpret_cast<std::uint32_t*>(d + y * stride)[x] = 0;
    }
    cairo_surface_mark_dirty(s);
    cairo_save(target);
    cairo_translate(target, cx, cy);
    cairo_rotate(target, angle);
    cairo_scale(target, scale, scale);
    cairo_set_source_surface(target, s, -w / 2.0, -h / 2.0);
    cairo_paint_with_alpha(target, 0.92);
    cairo_restore(target);
    cairo_surface_destroy(s);
}

// The logo in its full-size frame of 927 x 508; the menu copy draws it scaled.
void DrawLogo(cairo_t* cr, TLanguage language) {
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    const std::string name = "Zorvane";
    Font(cr, "DejaVu Sans", 100, true);
    const double fit = 820 / TextWidth(cr, name);
    Font(cr, "DejaVu Sans", 100 * fit, true);
    const double cx = 452, base = 330;
    // Extrusion: the same letters stepped back down and to the right, darkening with depth.
    const int depth = 26;
    for (int i = depth; i >= 1; --i) {
        const double t = double(i) / depth;
        cairo_save(cr);
        cairo_translate(cr, i * 0.9, i * 1.1);
        TextPathCentred(cr, name, cx, base);
        SetRgb(cr, int(190 - 120 * t), int(78 - 56 * t), int(8 - 6 * t));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 2);
        SetRgb(cr, int(120 - 80 * t), int(40 - 30 * t), 0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    // Front face: a warm orange gradient with a glossy upper half.
    TextPathCentred(cr, name, cx, base);
    cairo_pattern_t* g = LogoFront(base - 190, base + 20);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 4);
    SetRgb(cr, 90, 30, 0);
    cairo_stroke(cr);
    cairo_save(cr);
    TextPathCentred(cr, name, cx, base);
    cairo_clip(cr);
    cairo_pattern_t* gloss = LogoGloss(base - 200, base - 90);
    cairo_set_source(cr, gloss);
    cairo_rectangle(cr, 0, 0, 927, base - 95);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    // Thin light rim along the letters' edge.
    TextPathCentred(cr, name, cx - 1.5, base - 1.5);
    cairo_set_line_width(cr, 1.5);
    SetRgb(cr, 255, 235, 150, 0.6);
    cairo_stroke(cr);

    Font(cr, "DejaVu Sans Condensed", 30, true);
    SetRgb(cr, 255, 196, 90);
    MustFit(cr, Words(language).Subtitle, 820, "the line under the title");
    TextCentred(cr, Words(language).Subtitle, 463, 420);
    DrawStamp(cr, 742, 158, 0.16, 0.82, language);
}

TPicture MakeLogo(const TPictureEntry& e, TLanguage language) {
    TArt art(e.Width, e.Height);
    cairo_scale(art.cr, e.Width / 927.0, e.Height / 508.0);
    DrawLogo(art.cr, language);
    return Finish(art, e.Depth, false, e.Key, clBlack);
}

// ---- Building front ------------------------------------------------------------------------------------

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
    if (yy == 0) r += 14, g += 14, b += 12;          // lit top edge
    if (yy == 8 || xs == 41) r -= 26, g -= 28, b -= 20;  // shaded lower and right edges
    const int n = Grain(x, y, 1);
    r += n, g += n, b += n / 2;
    auto clamp = [](int v) { return std::clamp(v, 0, 255); };
    return RGB(clamp(r), clamp(g), clamp(b));
}

TPicture MakeWall(const TPictureEntry& e) {
    TPicture pic(e.Width, e.Height, e.Depth);
    for (int y = 0; y < e.Height; ++y)
        for (int x = 0; x < e.Width; ++x) pic.SetPixel(x, y, BrickPixel(x, y));
    return pic;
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
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {96, 0}, {95, 0}, {96, 1}, {0, 125}, {1, 125}, {0, 124},
                        {96, 125}, {95, 125}, {96, 124}})
        clear(x, y);
    cairo_surface_mark_dirty(art.Surface);
    return Finish(art, e.Depth, true, e.Key, BrickPixel(0, 5));
}

// The roof edge as one long strip: x is the screen column, so the three pieces meet where they overlap.
TColor RoofPixel(int x, int y) {
    const int p = ((x - 16) % 10 + 10) % 10;
    auto rgb = [](int r, int g, int b) { return RGB(std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255)); };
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

TPicture MakeRoof(const TPictureEntry& e, int screenX, int endSide) {
    TPicture pic(e.Width, e.Height, e.Depth);
    for (int y = 0; y < e.Height; ++y)
        for (int x = 0; x < e.Width; ++x) {
            TColor c = RoofPixel(screenX + x, y);
            // The ends: a dark end board and a cut-off top corner (left out: white is the key).
            const int fromEnd = endSide < 0 ? x : endSide > 0 ? e.Width - 1 - x : 99;
            if (fromEnd < 7 - y) c = clWhite;
            else if (fromEnd <= 1) c = RGB(70, 34, 12);
            pic.SetPixel(x, y, c);
        }
    return pic;
}

// ---- HUD -----------------------------------------------------------------------------------------------

// A small header tab with its word, the width of the HUD column.
TPicture MakeHeader(const TPictureEntry& e, const char* word, int br, int bgc, int bb, int tr, int tg, int tb) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    RoundedRect(cr, 0, 0, 78, 16, 4);
    SetRgb(cr, br, bgc, bb);
    cairo_fill(cr);
    RoundedRect(cr, 1, 1, 76, 16, 3);
    SetRgb(cr, 10, 10, 10);
    cairo_fill(cr);
    Font(cr, "DejaVu Sans Condensed", 9.5, true);
    SetRgb(cr, tr, tg, tb);
    MustFit(cr, word, 76, "a header");
    TextCentred(cr, word, 39, 9.5);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

TPicture MakeEnergyFoot(const TPictureEntry& e) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    RoundedRect(cr, 0, -10, 78, 16, 4);
    SetRgb(cr, 128, 128, 0);
    cairo_fill(cr);
    // Open between the side lines, so the bar's black shows.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    RoundedRect(cr, 1, -10, 76, 14, 3);
    cairo_fill(cr);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

// Seven-segment digit: segments a..g as polygons inside (x, y, w, h).
void SevenSegment(cairo_t* cr, int digit, double x, double y, double w, double h, double t, double lr, double lg,
                  double lb, double ur, double ug, double ub) {
    static const char* on[10] = {"abcdef", "bc", "abged", "abgcd", "fgbc", "afgcd", "afgedc", "abc", "abcdefg", "abcdfg"};
    const double gap = t * 0.18, mid = y + h / 2;
    auto hseg = [&](double cy) {
        cairo_move_to(cr, x + t / 2 + gap, cy);
        cairo_line_to(cr, x + t + gap, cy - t / 2);
        cairo_line_to(cr, x + w - t - gap, cy - t / 2);
        cairo_line_to(cr, x + w - t / 2 - gap, cy);
        cairo_line_to(cr, x + w - t - gap, cy + t / 2);
        cairo_line_to(cr, x + t + gap, cy + t / 2);
        cairo_close_path(cr);
    };
    auto vseg = [&](double cx, double y0, double y1) {
        cairo_move_to(cr, cx, y0 + gap);
        cairo_line_to(cr, cx + t / 2, y0 + t / 2 + gap);
        cairo_line_to(cr, cx + t / 2, y1 - t / 2 - gap);
        cairo_line_to(cr, cx, y1 - gap);
        cairo_line_to(cr, cx - t / 2, y1 - t / 2 - gap);
        cairo_line_to(cr, cx - t / 2, y0 + t / 2 + gap);
        cairo_close_path(cr);
    };
    const double top = y + t / 2, bot = y + h - t / 2, left = x + t / 2, right = x + w - t / 2;
    for (char s = 'a'; s <= 'g'; ++s) {
        switch (s) {
            case 'a': hseg(top); break;
            case 'b': vseg(right, top, mid); break;
            case 'c': vseg(right, mid, bot); break;
            case 'd': hseg(bot); break;
            case 'e': vseg(left, mid, bot); break;
            case 'f': vseg(left, top, mid); break;
            case 'g': hseg(mid); break;
        }
        const bool lit = std::string(on[digit]).find(s) != std::string::npos;
        if (lit) cairo_set_source_rgb(cr, lr, lg, lb);
        else cairo_set_source_rgb(cr, ur, ug, ub);
        cairo_fill(cr);
    }
}

TPicture MakeScoreDigit(const TPictureEntry& e) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_save(cr);
    // A slight italic lean, as on a real counter.
    cairo_matrix_t skew = {1, 0, -0.08, 1, 1.5, 0};
    cairo_transform(cr, &skew);
    SevenSegment(cr, e.Index, 2, 2, 15, 28, 3.4, 0.0, 0.9, 1.0, 0.0, 0.13, 0.17);
    cairo_restore(cr);
    return Finish(art, e.Depth, false, e.Key, clBlack);
}

TPicture MakeScoreFrame(const TPictureEntry& e, TLanguage language) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    cairo_set_line_width(cr, 2);
    SetRgb(cr, 0, 210, 240);
    RoundedRect(cr, 1, 7, 78, 42, 5);
    cairo_stroke(cr);
    // Title tab over the top edge.
    RoundedRect(cr, 18, 0, 44, 14, 4);
    cairo_fill(cr);
    Font(cr, "DejaVu Sans Condensed", 11, true);
    SetRgb(cr, 0, 0, 0);
    MustFit(cr, Words(language).Score, 44, "the score's tab");
    TextCentred(cr, Words(language).Score, 40, 11);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

TPicture MakeAmmoDigit(const TPictureEntry& e) {
    TArt art(e.Width, e.Height);
    SevenSegment(art.cr, e.Index, 0.5, 0.5, 11, 21, 3.0, 1.0, 0.16, 0.10, 0.10, 0.0, 0.0);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

TPicture MakeSlot(const TPictureEntry& e, bool active) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    RoundedRect(cr, 0, 0, 78, 43, 8);
    if (active) SetRgb(cr, 255, 36, 24);
    else SetRgb(cr, 120, 8, 8);
    cairo_fill(cr);
    if (active) {
        RoundedRect(cr, 1.5, 1.5, 75, 40, 7);
        SetRgb(cr, 255, 150, 120);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Black inside: the icon and the ammunition digits are drawn over it, and each redraw wipes the old count.
    RoundedRect(cr, 3, 3, 72, 37, 6);
    SetRgb(cr, 0, 0, 0);
    cairo_fill(cr);
    // A faint divider between the icon and the count.
    SetRgb(cr, active ? 110 : 60, 0, 0);
    cairo_rectangle(cr, 47, 8, 1, 27);
    cairo_fill(cr);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

// ---- Weapons -------------------------------------------------------------------------------------------

void Banana(cairo_t* cr) {
    // A plump banana lying on its side, its peel opened at the right end into two flaps, the stalk at the left.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 1);
    // Flaps behind the body: the upper one yellow outside, the lower one showing the pale inside.
    SetRgb(cr, 240, 200, 30);
    cairo_move_to(cr, 25, 6);
    cairo_curve_to(cr, 29, 3, 31, 1.5, 34.5, 0.8);
    cairo_curve_to(cr, 33.5, 4, 31, 7.5, 27, 9.5);
    cairo_close_path(cr);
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
            const int v = l * 62 / 100 + (l > 8 ? 18 : 0);
            p.SetPixel(x, y, RGB(v, v, v));
        }
    return p;
}

// Icons sit on the black of the slot, so their background is black too.
TPicture MakeIcon(int kind, bool grey) {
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
    for (auto [x, y] : {std::pair{f / 2, f / 2}, {w - f / 2, f / 2}, {f / 2, h - f / 2}, {w - f / 2, h - f / 2}}) {
        cairo_arc(cr, x, y, f * 0.22, 0, 2 * M_PI);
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

// ---- Option screens ------------------------------------------------------------------------------------

TPicture MakeLevelFrame(const TPictureEntry& e, bool active) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    const double band = 14;
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, 190, 190);
    cairo_rectangle(cr, band, band, 190 - 2 * band, 190 - 2 * band);
    cairo_clip(cr);
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    if (active) SetRgb(cr, 255, 255, 0);
    else SetRgb(cr, 128, 128, 0);
    for (int d = -190; d < 380; d += 16) {
        cairo_move_to(cr, d, 190);
        cairo_line_to(cr, d + 8, 190);
        cairo_line_to(cr, d + 8 + 190, 0);
        cairo_line_to(cr, d + 190, 0);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_reset_clip(cr);
    cairo_set_line_width(cr, 1);
    cairo_rectangle(cr, 0.5, 0.5, 189, 189);
    cairo_rectangle(cr, band - 0.5, band - 0.5, 190 - 2 * band + 1, 190 - 2 * band + 1);
    cairo_stroke(cr);
    return Finish(art, e.Depth, true, e.Key, clBlack);
}

// The plate every level picture stands on: rounded, so its fuchsia corners are left out.
void LevelPlate(cairo_t* cr, double r1, double g1, double b1, double r2, double g2, double b2, int level,
                const char* word, const char* word2) {
    RoundedRect(cr, 0, 0, 149, 149, 18);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, 149);
    cairo_pattern_add_color_stop_rgb(g, 0, r1, g1, b1);
    cairo_pattern_add_color_stop_rgb(g, 1, r2, g2, b2);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    RoundedRect(cr, 2.5, 2.5, 144, 144, 16);
    SetRgb(cr, 255, 255, 255, 0.35);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Level pips, top right.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 112 + i * 12, 15, 4, 0, 2 * M_PI);
        if (i < level) SetRgb(cr, 255, 220, 40);
        else SetRgb(cr, 0, 0, 0, 0.45);
        cairo_fill(cr);
    }
    SetRgb(cr, 255, 255, 255);
    const double room = 130;  // inside the plate's rim, clear of its rounded corners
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
    const int filled = level == 1 ? 1 : level == 2 ? 3 : 5;
    for (int i = 0; i < 5; ++i) {
        const double cy = gy + gh - 6 - (i + 1) * 15;
        RoundedRect(cr, gx + 6, cy, gw - 12, 12, 2);
        if (i < filled) {
            if (i == 0) SetRgb(cr, 255, 40, 20);
            else if (i < 3) SetRgb(cr, 255, 220, 0);
            else SetRgb(cr, 40, 255, 40);
        } else {
            SetRgb(cr, 60, 60, 60);
        }
        cairo_fill(cr);
    }
    return Finish(art, e.Depth, true, e.Key, clBlack);
}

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
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

TPicture MakeTimeLevel(const TPictureEntry& e, int level, TLanguage language) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    LevelPlate(cr, 0.12, 0.26, 0.55, 0.03, 0.08, 0.25, level, Words(language).Time, Words(language).PerShot);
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
    cairo_translate(cr, 74.5 - w / 2, 108 - h);
    DrawCrate(cr, level == 1 ? 1 : level == 2 ? 3 : 4, w, h);
    cairo_restore(cr);
    return Finish(art, e.Depth, true, e.Key, clBlack);
}

TPicture MakeMark(const TPictureEntry& e, bool on) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    if (on) SetRgb(cr, 235, 20, 20);
    else SetRgb(cr, 140, 0, 0);
    cairo_set_line_width(cr, 2.5);
    RoundedRect(cr, 1.5, 1.5, 27, 25, 4);
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 4);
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

// ---- Dedication and face -------------------------------------------------------------------------------

TPicture MakeDedication(const TPictureEntry& e, TLanguage language) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    SetRgb(cr, 255, 255, 255);
    Font(cr, "Z003", 31, false, true);
    const TPictureWords& original = Words(TLanguage::Russian);
    const double fit = std::min(
        1.0, 360 / std::max(TextWidth(cr, original.Dedication[0]), TextWidth(cr, original.Dedication[1])));
    Font(cr, "Z003", 31 * fit, false, true);
    // Both lines end by the same right edge: the first starts at 6, the second indented to 40.
    const std::string l1 = Words(language).Dedication[0], l2 = Words(language).Dedication[1];
    MustFit(cr, l1, 360, "the dedication's first line");
    MustFit(cr, l2, 326, "the dedication's second line");
    cairo_move_to(cr, 6, 30);
    cairo_show_text(cr, l1.c_str());
    cairo_move_to(cr, 40, 65);
    cairo_show_text(cr, l2.c_str());
    return Finish(art, e.Depth, false, e.Key, clBlack);
}

TPicture MakeBuiltInFace(const TPictureEntry& e) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    SetRgb(cr, 255, 255, 255);
    cairo_paint(cr);
    SetRgb(cr, 0, 0, 0);
    // Shoulders.
    cairo_move_to(cr, 4, 76);
    cairo_curve_to(cr, 5, 62, 14, 56, 30, 53);
    cairo_line_to(cr, 53, 53);
    cairo_curve_to(cr, 69, 56, 78, 62, 79, 76);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Neck and head.
    cairo_rectangle(cr, 35, 42, 13, 14);
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, 41.5, 33);
    cairo_scale(cr, 12.5, 15);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // Mister X wears a hat.
    cairo_save(cr);
    cairo_translate(cr, 41.5, 21);
    cairo_scale(cr, 22, 3.5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 28, 21);
    cairo_curve_to(cr, 28, 8, 31, 5, 41.5, 5);
    cairo_curve_to(cr, 52, 5, 55, 8, 55, 21);
    cairo_close_path(cr);
    cairo_fill(cr);
    // Ears.
    cairo_arc(cr, 29, 34, 3, 0, 2 * M_PI);
    cairo_arc(cr, 54, 34, 3, 0, 2 * M_PI);
    cairo_fill(cr);
    // Upturned collar edges, in white, so the silhouette reads as a coat.
    SetRgb(cr, 255, 255, 255);
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, 34, 55);
    cairo_line_to(cr, 41.5, 68);
    cairo_line_to(cr, 49, 55);
    cairo_stroke(cr);
    return Finish(art, e.Depth, false, e.Key, clWhite);
}

TPicture MakeSmallSquare(const TPictureEntry& e) {
    TPicture p(e.Width, e.Height, e.Depth);
    return p;  // all black
}

std::map<std::tuple<int, int, TLanguage>, TPicture>& Made() {
    static std::map<std::tuple<int, int, TLanguage>, TPicture> made;
    return made;
}

}  // namespace

const TPictureEntry& Entry(TImageListId list, int index) {
    for (const TPictureEntry& e : PictureTable)
        if (e.List == list && e.Index == index) return e;
    std::fprintf(stderr, "assetgen: no item %d in list %d\n", index, int(list));
    std::abort();
}

void DrawWeaponIcon(cairo_t* cr, int kind) {
    cairo_save(cr);
    switch (kind) {
        case 1: Banana(cr); break;
        case 2: Egg(cr); break;
        case 3: Tomato(cr); break;
        default: Cake(cr); break;
    }
    cairo_restore(cr);
}

const TPicture& Item(TImageListId list, int index, TLanguage language) {
    auto key = std::tuple{int(list), index, language};
    auto it = Made().find(key);
    if (it == Made().end()) it = Made().emplace(key, MakePicture(Entry(list, index), language)).first;
    return it->second;
}

TPicture MakePicture(const TPictureEntry& e, TLanguage language) {
    const TPictureWords& words = Words(language);
    const std::string name(e.Name);
    switch (e.List) {
        case TImageListId::List:
            switch (e.Index) {
                case 0:
                case 1: return MakeLogo(e, language);
                case 2: return MakeWall(e);
                case 3: return MakeWindow(e, false);
                case 4: return MakeWindow(e, true);
                case 5: return MakeHeader(e, words.Energy, 128, 128, 0, 255, 230, 40);
                case 6: return MakeEnergyFoot(e);
                case 7: return MakeRoof(e, 1, -1);
                case 8: return MakeRoof(e, 16, 0);
                case 9: return MakeRoof(e, 915, 1);
                case 10: return MakeLevelFrame(e, false);
                case 11: return MakeLevelFrame(e, true);
                case 12: case 13: case 14: return MakeEnergyLevel(e, e.Index - 11, language);
                case 15: case 16: case 17: return MakeTimeLevel(e, e.Index - 14, language);
                case 18: case 19: case 20: return MakeWeaponLevel(e, e.Index - 17, language);
                case 21: return MakeSmallSquare(e);
                case 22: return MakeDedication(e, language);
                case 23: return MakeMark(e, true);
                case 24: return MakeMark(e, false);
                case 25: return MakeIcon(2, false);
                case 26: return MakeIcon(3, false);
                case 27: return MakeIcon(4, false);
                case 28: return MakeIcon(1, false);
            }
            break;
        case TImageListId::Digit:
            return e.Index < 10 ? MakeScoreDigit(e) : MakeScoreFrame(e, language);
        case TImageListId::Weapon:
            if (e.Index < 10) return MakeAmmoDigit(e);
            if (e.Index == 10) return MakeSlot(e, true);
            if (e.Index == 11) return MakeSlot(e, false);
            if (e.Index == 12) return MakeHeader(e, words.Weapon, 200, 20, 20, 255, 90, 60);
            if (e.Index <= 20) return MakeIcon((e.Index - 11) / 2, e.Index % 2 == 1);
            return MakeCrate(e, e.Index - 20);
        case TImageListId::Face: return MakeBuiltInFace(e);
        case TImageListId::Help:
            return e.Index == 0 ? MakeHelpGoal(e.Depth, language) : MakeHelpWeapons(e.Depth, language);
    }
    std::fprintf(stderr, "assetgen: nothing draws %s\n", name.c_str());
    std::abort();
}

}  // namespace zorvane::gen
