// Drawing helpers of the asset generator: a cairo canvas per picture, and its reduction to the game's
// bitmap depths with an exact colour key.
#pragma once
#include <cairo.h>

#include <string>

#include "platform/formats/picture.h"

namespace zorvane::gen {

// A transparent ARGB canvas of the picture's size; whatever is left unpainted becomes the key colour.
class TArt {
  public:
    TArt(int w, int h);
    ~TArt();
    TArt(const TArt&) = delete;
    TArt& operator=(const TArt&) = delete;
    int W, H;
    cairo_surface_t* Surface;
    cairo_t* cr;
};

// Pixels less than half covered become the key (when keyed); the rest are laid over the backdrop, the colour
// the picture will be seen against, so that smoothed edges blend into what is really behind them. The result
// is reduced to the depth's palette, and no colour but the key itself lands on the key's 16-bit value.
TPicture Finish(TArt& art, int depth, bool keyed, TColor key, TColor backdrop);

// Reduces the picture to at most maxColors colours (median cut), keeping the key exact.
void Quantize(TPicture& pic, int maxColors, bool keyed, TColor key);

// A cairo image of a finished picture, to build pictures out of other pictures.
cairo_surface_t* ToSurface(const TPicture& pic, bool keyed = false, TColor key = clBlack);
void Paint(cairo_t* cr, const TPicture& pic, double x, double y, bool keyed = false, TColor key = clBlack);

void SetRgb(cairo_t* cr, int r, int g, int b, double a = 1.0);
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Font(cairo_t* cr, const char* family, double size, bool bold, bool italic = false);
// Width of a UTF-8 text in the current font.
double TextWidth(cairo_t* cr, const std::string& text);
// Stops the generator when a text is wider than its room in the current font: a translation is drawn at its
// original's size, so a word that does not fit asks for shorter wording, never a smaller font.
void MustFit(cairo_t* cr, const std::string& text, double room, const char* where);
// Text centred on cx with its baseline at y.
void TextCentred(cairo_t* cr, const std::string& text, double cx, double y);
// Outline path of a text centred on cx, baseline y (for strokes and extrusions).
void TextPathCentred(cairo_t* cr, const std::string& text, double cx, double y);

// The logo's letters, shared by the title and the application icon: the warm gradient of their front face
// from its top to its bottom edge, and the white gloss over their upper part, fading out between top and
// bottom. The caller destroys the pattern.
cairo_pattern_t* LogoFront(double top, double bottom);
cairo_pattern_t* LogoGloss(double top, double bottom);

// A deterministic random source, so that every run draws the same pictures.
class TRng {
  public:
    explicit TRng(unsigned seed) : S_(seed * 2654435761u + 1) {}
    unsigned Next() {
        S_ ^= S_ << 13;
        S_ ^= S_ >> 17;
        S_ ^= S_ << 5;
        return S_;
    }
    double Uniform() { return (Next() & 0xFFFFFF) / double(0x1000000); }
    double Range(double a, double b) { return a + (b - a) * Uniform(); }

  private:
    unsigned S_;
};

}  // namespace zorvane::gen
