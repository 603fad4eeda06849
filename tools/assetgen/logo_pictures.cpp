// The asset generator's title logo, full size and for the menu header, with its rubber stamp.
#include "tools/assetgen/picture_makers.h"

#include <algorithm>
#include <string>

#include "tools/assetgen/art.h"
#include "tools/assetgen/words.h"

namespace zorvane::gen {

namespace {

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
    const int bandTop = int(mottoBase - fe.ascent * 0.8) - 1,
              bandBottom = int(mottoBase + fe.descent * 0.5) + 1;
    const int bandLeft = int(w / 2.0 - mottoHalf), bandRight = int(w / 2.0 + mottoHalf);
    cairo_surface_flush(s);
    unsigned char* d = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    TRng rng(77);
    for (int n = 0; n < 900; ++n) {
        const int x0 = int(rng.Range(0, w)), y0 = int(rng.Range(0, h));
        const int r = rng.Uniform() < 0.85 ? 1 : 2 + int(rng.Range(0, 2));
        const bool onMotto =
            x0 >= bandLeft - r && x0 <= bandRight + r && y0 >= bandTop - r && y0 <= bandBottom + r;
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

}  // namespace

TPicture MakeLogo(const TPictureEntry& e, TLanguage language) {
    TArt art(e.Width, e.Height);
    cairo_scale(art.cr, e.Width / 927.0, e.Height / 508.0);
    DrawLogo(art.cr, language);
    return Finish(art, e.Depth, false, e.Key, clBlack);
}

}  // namespace zorvane::gen
