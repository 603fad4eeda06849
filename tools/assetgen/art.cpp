// Drawing helpers of the asset generator: cairo canvases, palette reduction and the key-colour rules.
#include "tools/assetgen/art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

namespace zorvane::gen {

// Cairo clears a new image surface, so the canvas starts fully transparent. W and H are kept
// because Finish sizes its picture and its loops by them.
TArt::TArt(int w, int h) : W(w), H(h) {
    Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cr = cairo_create(Surface);
}

TArt::~TArt() {
    // The context holds its own reference to the surface, so each of the two objects made in the
    // constructor needs its own release here.
    cairo_destroy(cr);
    cairo_surface_destroy(Surface);
}

namespace {

struct TBin {
    TColor Color;
    long Count;
};

int Channel(TColor c, int ch) { return ch == 0 ? GetRValue(c) : ch == 1 ? GetGValue(c) : GetBValue(c); }

// Moves a colour off the key's 16-bit value by the smallest visible step.
TColor AwayFromKey(TColor c, TColor key) {
    // The test is made in 16 bits, because two colours that differ in 24 bits can still fall on
    // the same 16-bit value.
    if (ToRgb565(c) != ToRgb565(key)) return c;
    int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    // Green has six bits in RGB565, levels about 4 apart, so a step of 8 is sure to change it. The
    // direction depends on the half of the range, which keeps the result within 0 to 255: 128
    // becomes 120, 127 becomes 135.
    g = g >= 128 ? g - 8 : g + 8;
    return RGB(r, g, b);
}

}  // namespace

// Works in place: counts the colours, cuts them into boxes, averages each box into a palette
// entry, then repaints each pixel with its nearest entry.
void Quantize(TPicture& pic, int maxColors, bool keyed, TColor key) {
    std::map<TColor, long> hist;
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) {
            const TColor c = pic.Pixel(x, y);
            // Key pixels stay out of the histogram, so the key is neither averaged with other
            // colours nor replaced.
            if (!(keyed && c == key)) ++hist[c];
        }
    // The key takes one palette place of its own: 16 colours leave 15 for the drawing.
    const int budget = keyed ? maxColors - 1 : maxColors;
    // A picture with few enough colours is left exactly as it is. This also catches one that is
    // all key, whose empty histogram would give the averaging below nothing to divide by.
    if (int(hist.size()) <= budget) return;
    std::vector<std::vector<TBin>> boxes(1);
    for (auto& [c, n] : hist) boxes[0].push_back({c, n});
    while (int(boxes.size()) < budget) {
        // Split the box whose widest channel, weighted by its population, is largest.
        int best = -1, bestCh = 0;
        double bestScore = 0;
        for (int i = 0; i < int(boxes.size()); ++i) {
            if (boxes[i].size() < 2) continue;
            long pop = 0;
            for (auto& b : boxes[i]) pop += b.Count;
            for (int ch = 0; ch < 3; ++ch) {
                int lo = 255, hi = 0;
                for (auto& b : boxes[i]) {
                    lo = std::min(lo, Channel(b.Color, ch));
                    hi = std::max(hi, Channel(b.Color, ch));
                }
                // The square root softens the weight of large areas: a spread of 100 over 400
                // pixels scores 2000, a spread of 40 over 1600 pixels only 1600.
                const double score = double(hi - lo) * std::sqrt(double(pop));
                if (score > bestScore) {
                    bestScore = score;
                    best = i;
                    bestCh = ch;
                }
            }
        }
        // No box has two colours left to separate; leaving here also keeps the index -1 from being
        // used below.
        if (best < 0) break;
        auto& box = boxes[best];
        std::sort(box.begin(), box.end(), [&](const TBin& a, const TBin& b) {
            return Channel(a.Color, bestCh) < Channel(b.Color, bestCh);
        });
        long pop = 0;
        for (auto& b : box) pop += b.Count;
        long acc = 0;
        std::size_t cut = 1;
        // The cut falls where half of the pixels, not half of the colours, are reached. Stopping
        // one short of the end leaves both parts non-empty: counts 1, 1, 5 cut after the second
        // colour, counts 5, 1, 1 after the first.
        for (std::size_t i = 0; i + 1 < box.size(); ++i) {
            acc += box[i].Count;
            cut = i + 1;
            if (acc * 2 >= pop) break;
        }
        // The upper part is copied out before the box is shortened, and push_back comes last
        // because it may move the boxes and leave the reference dangling.
        std::vector<TBin> upper(box.begin() + long(cut), box.end());
        box.resize(cut);
        boxes.push_back(std::move(upper));
    }
    std::vector<TColor> palette;
    for (auto& box : boxes) {
        // The mean is weighted by pixel count: three pixels of 100 and one of 200 give 125. No box
        // is empty, so n is above zero.
        double r = 0, g = 0, b = 0, n = 0;
        for (auto& e : box) {
            r += GetRValue(e.Color) * double(e.Count);
            g += GetGValue(e.Color) * double(e.Count);
            b += GetBValue(e.Color) * double(e.Count);
            n += double(e.Count);
        }
        palette.push_back(RGB(int(std::lround(r / n)), int(std::lround(g / n)), int(std::lround(b / n))));
    }
    std::map<TColor, TColor> mapTo;
    for (auto& [c, n] : hist) {
        // -1 means that no entry has been tried yet; on a tie the earlier entry stays.
        long bestD = -1;
        TColor pick = palette[0];
        for (TColor p : palette) {
            const long dr = GetRValue(c) - GetRValue(p), dg = GetGValue(c) - GetGValue(p),
                       db = GetBValue(c) - GetBValue(p);
            // Green differences cost most and blue least: a difference of 10 adds 400 in green,
            // 300 in red and 200 in blue.
            const long d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
            if (bestD < 0 || d < bestD) {
                bestD = d;
                pick = p;
            }
        }
        mapTo[c] = pick;
    }
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) {
            const TColor c = pic.Pixel(x, y);
            // The same key test as in the counting pass, so each colour looked up here has an
            // entry in mapTo.
            if (!(keyed && c == key)) pic.SetPixel(x, y, mapTo[c]);
        }
}

TPicture Finish(TArt& art, int depth, bool keyed, TColor key, TColor backdrop) {
    // Cairo may hold back drawing, so it has to be flushed before the pixels are read directly.
    cairo_surface_flush(art.Surface);
    const unsigned char* data = cairo_image_surface_get_data(art.Surface);
    const int stride = cairo_image_surface_get_stride(art.Surface);
    TPicture pic(art.W, art.H, depth);
    const int br = GetRValue(backdrop), bg = GetGValue(backdrop), bb = GetBValue(backdrop);
    for (int y = 0; y < art.H; ++y) {
        // The stride is in bytes and may include padding, so the row is found on the byte pointer
        // before the cast.
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < art.W; ++x) {
            const std::uint32_t p = row[x];  // premultiplied ARGB
            const int a = int(p >> 24);
            // Alpha 127 still becomes the key, 128 is kept. Without a key, an untouched pixel
            // falls through and takes the plain backdrop colour.
            if (keyed && a < 128) {
                pic.SetPixel(x, y, key);
                continue;
            }
            // The colour is already multiplied by its alpha, so only the backdrop is weighted
            // here: white at alpha 128 over 200 gives 128 + 99 = 227.
            const int r = int((p >> 16) & 0xFF) + br * (255 - a) / 255;
            const int g = int((p >> 8) & 0xFF) + bg * (255 - a) / 255;
            const int b = int(p & 0xFF) + bb * (255 - a) / 255;
            pic.SetPixel(x, y, RGB(std::min(r, 255), std::min(g, 255), std::min(b, 255)));
        }
    }
    // Quantize leaves out only exact key pixels, so colours that merely share the key's 16-bit
    // value are moved before it counts them.
    if (keyed)
        for (int y = 0; y < art.H; ++y)
            for (int x = 0; x < art.W; ++x)
                if (pic.Pixel(x, y) != key) pic.SetPixel(x, y, AwayFromKey(pic.Pixel(x, y), key));
    if (depth == 4 || depth == 8) Quantize(pic, depth == 4 ? 16 : 256, keyed, key);
    // Averaging can bring a palette colour back onto the key's 16-bit value, so the step is
    // repeated. Equal colours move alike, so the palette does not grow.
    if (keyed)
        for (int y = 0; y < art.H; ++y)
            for (int x = 0; x < art.W; ++x)
                if (pic.Pixel(x, y) != key) pic.SetPixel(x, y, AwayFromKey(pic.Pixel(x, y), key));
    return pic;
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* ToSurface(const TPicture& pic, bool keyed, TColor key) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pic.Width(), pic.Height());
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < pic.Height(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
        for (int x = 0; x < pic.Width(); ++x) {
            const TColor c = pic.Pixel(x, y);
            const bool hole = keyed && ToRgb565(c) == ToRgb565(key);
            // A hole is zero in all four channels. Other pixels are opaque, so their premultiplied
            // value equals the plain colour.
            row[x] = hole ? 0u
                          : (0xFF000000u | (std::uint32_t(GetRValue(c)) << 16) |
                             (std::uint32_t(GetGValue(c)) << 8) | std::uint32_t(GetBValue(c)));
        }
    }
    // Tells cairo that the pixels were changed behind its back; without it, cairo may go on using
    // cached contents.
    cairo_surface_mark_dirty(s);
    return s;
}

void Paint(cairo_t* cr, const TPicture& pic, double x, double y, bool keyed, TColor key) {
    cairo_surface_t* s = ToSurface(pic, keyed, key);
    cairo_save(cr);
    cairo_set_source_surface(cr, s, x, y);
    // The filter belongs to the current source pattern, so it must be set after the source.
    // Nearest keeps pixels sharp, without blending at the holes.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    // Gives the caller back its own source, which SetRgb may have set before this call.
    cairo_restore(cr);
    cairo_surface_destroy(s);
}

void SetRgb(cairo_t* cr, int r, int g, int b, double a) {
    cairo_set_source_rgba(cr, r / 255.0, g / 255.0, b / 255.0, a);
}

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Starts afresh, so no line is drawn from an earlier point to the first arc. Cairo joins the
    // four arcs with the straight sides. The path is left for the caller to fill or stroke.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Font(cairo_t* cr, const char* family, double size, bool bold, bool italic) {
    cairo_select_font_face(cr, family, italic ? CAIRO_FONT_SLANT_ITALIC : CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

double TextWidth(cairo_t* cr, const std::string& text) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The advance, unlike the ink width, counts leading and trailing spaces.
    return e.x_advance;
}

// Measures in the context's current font, so Font must be called first. A text exactly as wide as
// its room passes.
void MustFit(cairo_t* cr, const std::string& text, double room, const char* where) {
    const double width = TextWidth(cr, text);
    if (width <= room) return;
    std::fprintf(stderr, "assetgen: \"%s\" is %.0f px wide, %s has room for %.0f\n", text.c_str(), width,
                 where, room);
    std::exit(1);
}

void TextCentred(cairo_t* cr, const std::string& text, double cx, double y) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the ink, not the advance: with cx 40, bearing 1 and width 20 the pen starts at 29
    // and the ink spans 30 to 50.
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, y);
    cairo_show_text(cr, text.c_str());
}

void TextPathCentred(cairo_t* cr, const std::string& text, double cx, double y) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_move_to(cr, cx - e.x_bearing - e.width / 2, y);
    cairo_text_path(cr, text.c_str());
}

cairo_pattern_t* LogoFront(double top, double bottom) {
    // The coordinates are those of the user space in force when the pattern is set as source, so
    // top and bottom must match where the letters are drawn.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgb(g, 0.0, 1.0, 0.93, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.45, 1.0, 0.66, 0.10);
    cairo_pattern_add_color_stop_rgb(g, 1.0, 0.88, 0.36, 0.0);
    return g;
}

cairo_pattern_t* LogoGloss(double top, double bottom) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    cairo_pattern_add_color_stop_rgba(g, 0.0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(g, 1.0, 1, 1, 1, 0.0);
    return g;
}

}  // namespace zorvane::gen
