// The asset generator's dedication, built-in face and small square.
#include "tools/assetgen/picture_makers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/words.h"

namespace zorvane::gen {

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

}  // namespace zorvane::gen
