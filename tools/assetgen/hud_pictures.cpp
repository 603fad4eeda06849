// The asset generator's HUD pieces: headers, energy foot, score digits and frame, ammunition digits, slots.
#include "tools/assetgen/picture_makers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/words.h"

namespace zorvane::gen {

namespace {

constexpr TColor Backdrop = clBlack;  // the screen behind every keyed HUD piece

// Seven-segment digit: segments a..g as polygons inside (x, y, w, h).
void SevenSegment(cairo_t* cr, int digit, double x, double y, double w, double h, double t, double lr,
                  double lg, double lb, double ur, double ug, double ub) {
    // Segments lit for each digit, indexed by the digit itself, so it must be 0 to 9. The order of
    // the letters within a string does not matter.
    static const char* on[10] = {"abcdef", "bc",     "abged", "abgcd",   "fgbc",
                                 "afgcd",  "afgedc", "abc",   "abcdefg", "abcdfg"};
    // The gap trims both ends of each segment, so that neighbours do not touch where they meet at
    // a corner.
    const double gap = t * 0.18, mid = y + h / 2;
    // Lays the path of a flat hexagon with pointed ends around the height cy; the fill comes
    // later, in the loop.
    auto hseg = [&](double cy) {
        cairo_move_to(cr, x + t / 2 + gap, cy);
        cairo_line_to(cr, x + t + gap, cy - t / 2);
        cairo_line_to(cr, x + w - t - gap, cy - t / 2);
        cairo_line_to(cr, x + w - t / 2 - gap, cy);
        cairo_line_to(cr, x + w - t - gap, cy + t / 2);
        cairo_line_to(cr, x + t + gap, cy + t / 2);
        cairo_close_path(cr);
    };
    // The upright counterpart, running between the centre lines y0 and y1 of two horizontal
    // segments.
    auto vseg = [&](double cx, double y0, double y1) {
        cairo_move_to(cr, cx, y0 + gap);
        cairo_line_to(cr, cx + t / 2, y0 + t / 2 + gap);
        cairo_line_to(cr, cx + t / 2, y1 - t / 2 - gap);
        cairo_line_to(cr, cx, y1 - gap);
        cairo_line_to(cr, cx - t / 2, y1 - t / 2 - gap);
        cairo_line_to(cr, cx - t / 2, y0 + t / 2 + gap);
        cairo_close_path(cr);
    };
    // Centre lines lie half a thickness inside the box, so the segments stay within it: y 2, h 28
    // and t 3.4 put them at 3.7 and 28.3, with the middle at 16.
    const double top = y + t / 2, bot = y + h - t / 2, left = x + t / 2, right = x + w - t / 2;
    for (char s = 'a'; s <= 'g'; ++s) {
        switch (s) {
            case 'a':
                hseg(top);
                break;
            case 'b':
                vseg(right, top, mid);
                break;
            case 'c':
                vseg(right, mid, bot);
                break;
            case 'd':
                hseg(bot);
                break;
            case 'e':
                vseg(left, mid, bot);
                break;
            case 'f':
                vseg(left, top, mid);
                break;
            case 'g':
                hseg(mid);
                break;
        }
        // Unlit segments are drawn too, in the dim colour, like the dark bars of a real display.
        const bool lit = std::string(on[digit]).find(s) != std::string::npos;
        if (lit)
            cairo_set_source_rgb(cr, lr, lg, lb);
        else
            cairo_set_source_rgb(cr, ur, ug, ub);
        // Filling also clears the path, so each segment keeps its own colour.
        cairo_fill(cr);
    }
}

}  // namespace

// A small header tab with its word, the width of the HUD column.
TPicture MakeHeader(const TPictureEntry& e, const char* word, int br, int bgc, int bb, int tr, int tg,
                    int tb) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    RoundedRect(cr, 0, 0, 78, 16, 4);
    SetRgb(cr, br, bgc, bb);
    cairo_fill(cr);
    // The inner shape runs down to y 17, past the outer one's 16, so a one-pixel border shows at
    // the top and sides but none along the bottom.
    RoundedRect(cr, 1, 1, 76, 16, 3);
    SetRgb(cr, 10, 10, 10);
    cairo_fill(cr);
    Font(cr, "DejaVu Sans Condensed", 9.5, true);
    SetRgb(cr, tr, tg, tb);
    // The word must fit the inner width of 76; this has to follow Font, whose size it measures
    // with.
    MustFit(cr, word, 76, "a header");
    TextCentred(cr, word, 39, 9.5);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

TPicture MakeEnergyFoot(const TPictureEntry& e) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    // Starting at -10 puts the rounded top above the canvas, so only the lower six rows and their
    // round corners show.
    RoundedRect(cr, 0, -10, 78, 16, 4);
    SetRgb(cr, 128, 128, 0);
    cairo_fill(cr);
    // Open between the side lines, so the bar's black shows.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // Clears down to y 4, which leaves side lines one pixel wide and a bottom edge of two. The
    // cleared pixels have no alpha, so Finish turns them into the key.
    RoundedRect(cr, 1, -10, 76, 14, 3);
    cairo_fill(cr);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

TPicture MakeScoreDigit(const TPictureEntry& e) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    // This picture has no key, so the whole cell is painted, ground included.
    SetRgb(cr, 0, 0, 0);
    cairo_paint(cr);
    cairo_save(cr);
    // A slight italic lean, as on a real counter.
    cairo_matrix_t skew = {1, 0, -0.08, 1, 1.5, 0};
    // Shifts x by 1.5 - 0.08 * y: the digit's top at y 2 moves right by 1.34, its foot at y 30
    // left by 0.9.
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
    // Title tab over the top edge; a longer word than the original's widens it, up to the piece that the
    // translations replace (x 14 to 66).
    Font(cr, "DejaVu Sans Condensed", 11, true);
    const std::string score = Words(language).Score;
    MustFit(cr, score, 50, "the score's tab");
    const double tab = std::max(44.0, std::ceil(TextWidth(cr, score)) + 4);
    RoundedRect(cr, 40 - tab / 2, 0, tab, 14, 4);
    cairo_fill(cr);
    SetRgb(cr, 0, 0, 0);
    TextCentred(cr, Words(language).Score, 40, 11);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

TPicture MakeAmmoDigit(const TPictureEntry& e) {
    TArt art(e.Width, e.Height);
    // Nothing is painted behind the digit, so the spaces around its segments become the key,
    // unlike in the score digits.
    SevenSegment(art.cr, e.Index, 0.5, 0.5, 11, 21, 3.0, 1.0, 0.16, 0.10, 0.10, 0.0, 0.0);
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

TPicture MakeSlot(const TPictureEntry& e, bool active) {
    TArt art(e.Width, e.Height);
    cairo_t* cr = art.cr;
    RoundedRect(cr, 0, 0, 78, 43, 8);
    if (active)
        SetRgb(cr, 255, 36, 24);
    else
        SetRgb(cr, 120, 8, 8);
    cairo_fill(cr);
    if (active) {
        // A one-pixel line centred on 1.5 fills the pixels from 1 to 2, a bright ring inside the
        // three-pixel rim left by the black area below.
        RoundedRect(cr, 1.5, 1.5, 75, 40, 7);
        SetRgb(cr, 255, 150, 120);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    // Black inside: the icon and the ammunition digits are drawn over it, and each redraw wipes the old
    // count.
    RoundedRect(cr, 3, 3, 72, 37, 6);
    SetRgb(cr, 0, 0, 0);
    cairo_fill(cr);
    // A faint divider between the icon and the count.
    SetRgb(cr, active ? 110 : 60, 0, 0);
    // Spans y 8 to 35, short of the black area's edges at 3 and 40.
    cairo_rectangle(cr, 47, 8, 1, 27);
    cairo_fill(cr);
    // The corners outside the rounded shape were never painted, so they come out as the key.
    return Finish(art, e.Depth, true, e.Key, Backdrop);
}

}  // namespace zorvane::gen
