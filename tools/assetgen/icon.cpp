// The application icon: the logo's extruded orange Z on a black tile, drawn anew for every size, so that the
// small ones are fitted to whole pixels instead of being a blurred copy of the large one.
#include "tools/assetgen/icon.h"

#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "tools/assetgen/art.h"

namespace zorvane::gen {

namespace {

constexpr const char* IconName = "org.zorvane.Zorvane";

// Where the letter sits and how it is built, in pixels of an icon of one size.
struct TIconLayout {
    double Size;
    double TileInset, TileRadius;
    double Left, Top, Right, Bottom;  // the front face of the Z
    double Bar;                       // thickness of the top and bottom bars
    double Slant;                     // horizontal width of the diagonal stroke
    int Depth;                        // extrusion steps of one pixel each (scaled for the large sizes)
    double Step;                      // length of one extrusion step
    double Outline;                   // 0: no outline (too thin to see on black at the small sizes)
    bool Gloss;
};

// Up to 64 pixels every edge of the letter falls on a pixel boundary and the extrusion steps whole pixels;
// the large sizes scale one design.
TIconLayout Layout(int size) {
    switch (size) {
        case 16:
            return {16, 0, 3, 2, 2, 13, 13, 3, 3.5, 1, 1, 0, false};
        case 24:
            return {24, 0, 4.5, 4, 3, 19, 19, 4, 5, 2, 1, 0, false};
        case 32:
            return {32, 1, 6, 5, 4, 26, 25, 5, 6.5, 2, 1, 0, false};
        case 48:
            return {48, 1, 8, 9, 7, 38, 38, 8, 10, 3, 1, 1, true};
        case 64:
            return {64, 2, 11, 12, 10, 50, 50, 10, 13, 4, 1, 1, true};
        default:
            break;
    }
    const double k = size / 256.0;
    TIconLayout l = {double(size), 8 * k,   44 * k, 48 * k, 40 * k,
                     200 * k,      200 * k, 40 * k, 52 * k, int(std::lround(16 * k)),
                     1.0,          4 * k,   true};
    l.Step = 16 * k / l.Depth;
    return l;
}

// The Z as one closed path: the top bar, the diagonal from its right end to the bottom bar's left end, the
// bottom bar.
void ZPath(cairo_t* cr, const TIconLayout& l, double dx, double dy) {
    const double x0 = l.Left + dx, x1 = l.Right + dx, y0 = l.Top + dy, y1 = l.Bottom + dy;
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y0);
    cairo_line_to(cr, x1, y0 + l.Bar);
    cairo_line_to(cr, x0 + l.Slant, y1 - l.Bar);
    cairo_line_to(cr, x1, y1 - l.Bar);
    cairo_line_to(cr, x1, y1);
    cairo_line_to(cr, x0, y1);
    cairo_line_to(cr, x0, y1 - l.Bar);
    cairo_line_to(cr, x1 - l.Slant, y0 + l.Bar);
    cairo_line_to(cr, x0, y0 + l.Bar);
    cairo_close_path(cr);
}

// The logo's black ground with a faint warm glow behind the letter, and a thin rim so the tile keeps its
// edge on a dark panel.
void DrawTile(cairo_t* cr, const TIconLayout& l) {
    const double s = l.Size, in = l.TileInset;
    RoundedRect(cr, in, in, s - 2 * in, s - 2 * in, l.TileRadius);
    cairo_pattern_t* glow = cairo_pattern_create_radial(s * 0.5, s * 0.45, 0, s * 0.5, s * 0.45, s * 0.7);
    cairo_pattern_add_color_stop_rgb(glow, 0.0, 0.30, 0.12, 0.02);
    cairo_pattern_add_color_stop_rgb(glow, 1.0, 0.03, 0.01, 0.0);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    const double rim = std::max(1.0, s / 96);
    cairo_set_line_width(cr, rim);
    SetRgb(cr, 200, 90, 10, s < 48 ? 0.9 : 0.7);
    cairo_save(cr);
    cairo_clip(cr);  // the rim's inner half only, so the tile's outer edge stays where it is
    RoundedRect(cr, in, in, s - 2 * in, s - 2 * in, l.TileRadius);
    cairo_set_line_width(cr, 2 * rim);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The letter as the logo draws its name: stepped back down and to the right, darkening with depth, then the
// front face in the warm gradient, its outline, the gloss on the upper half and a light rim.
void DrawLetter(cairo_t* cr, const TIconLayout& l) {
    for (int i = l.Depth; i >= 1; --i) {
        const double t = double(i) / l.Depth;
        // Straight down the diagonal in whole pixels at the small sizes, as steep as the logo's above them.
        const bool small = l.Size <= 64;
        ZPath(cr, l, i * l.Step * (small ? 1.0 : 0.9), i * l.Step * (small ? 1.0 : 1.1));
        SetRgb(cr, int(200 - 110 * t), int(80 - 55 * t), int(8 - 6 * t));
        cairo_fill(cr);
    }
    ZPath(cr, l, 0, 0);
    cairo_pattern_t* g = LogoFront(l.Top, l.Bottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_new_path(cr);
    if (l.Outline > 0) {
        // Inside the edge only, so that at the pixel-fitted sizes the outline is one sharp pixel.
        cairo_save(cr);
        ZPath(cr, l, 0, 0);
        cairo_clip_preserve(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
        cairo_set_line_width(cr, 2 * l.Outline);
        SetRgb(cr, 90, 30, 0);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_new_path(cr);
    if (!l.Gloss) return;
    cairo_save(cr);
    ZPath(cr, l, 0, 0);
    cairo_clip(cr);
    const double h = l.Bottom - l.Top;
    cairo_pattern_t* gloss = LogoGloss(l.Top, l.Top + h * 0.45);
    cairo_set_source(cr, gloss);
    cairo_rectangle(cr, 0, l.Top, l.Size, h * 0.45);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    if (l.Size <= 64) return;  // a rim thinner than a pixel would only blur the fitted edges
    ZPath(cr, l, -l.Outline * 0.4, -l.Outline * 0.4);
    cairo_set_line_width(cr, l.Outline * 0.4);
    SetRgb(cr, 255, 235, 150, 0.6);
    cairo_stroke(cr);
}

void DrawIcon(cairo_t* cr, int size) {
    const TIconLayout l = Layout(size);
    DrawTile(cr, l);
    DrawLetter(cr, l);
}

bool WritePng(int size, const std::filesystem::path& path) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(s);
    DrawIcon(cr, size);
    cairo_destroy(cr);
    const bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

bool WriteSvg(const std::filesystem::path& path) {
    cairo_surface_t* s = cairo_svg_surface_create(path.c_str(), 256, 256);
    cairo_svg_surface_set_document_unit(s, CAIRO_SVG_UNIT_PX);  // icon themes measure in pixels, not points
    cairo_t* cr = cairo_create(s);
    DrawIcon(cr, 256);
    cairo_destroy(cr);
    cairo_surface_finish(s);
    const bool ok = cairo_surface_status(s) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

}  // namespace

int WriteIcons(const std::string& hicolorDir) {
    int failures = 0;
    const std::filesystem::path root(hicolorDir);
    auto folder = [&](const std::string& sub) {
        std::filesystem::path dir = root / sub / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        return dir;
    };
    for (const int size : IconSizes) {
        const std::string sub = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path path = folder(sub) / (std::string(IconName) + ".png");
        if (!WritePng(size, path)) {
            std::fprintf(stderr, "assetgen: %s: cannot be written\n", path.c_str());
            ++failures;
        }
    }
    const std::filesystem::path svg = folder("scalable") / (std::string(IconName) + ".svg");
    if (!WriteSvg(svg)) {
        std::fprintf(stderr, "assetgen: %s: cannot be written\n", svg.c_str());
        ++failures;
    }
    return failures;
}

}  // namespace zorvane::gen
