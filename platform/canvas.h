// The back surface's one canvas: pen, brush and font stay as the last drawing left them.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/font.h"
#include "platform/surface.h"

namespace zorvane {

enum class TBrushStyle : std::uint8_t { Solid, Clear };

// One text as it was put on the surface: its box (right and bottom exclusive) as measured, and its font.
struct TDrawnText {
    TRect Box;
    TFont Font;
    std::string Text;  // UTF-8, as the player reads it
    TTextCode Code;    // the code it came in
};

struct TPen {
    TColor Color = clBlack;
};
struct TBrush {
    TColor Color = clWhite;
    TBrushStyle Style = TBrushStyle::Solid;
};

class TCanvas {
  public:
    explicit TCanvas(TSurface& surface) : Surface_(&surface) {}

    TPen Pen;
    TBrush Brush;
    TFont Font;

    // Covers x1..x2-1 and y1..y2-1: a one-pixel outline in the pen colour, the inside in the brush.
    void Rectangle(int x1, int y1, int x2, int y2);
    // Fills x1..x2-1, y1..y2-1 with the brush colour, no outline.
    void FillRect(const TRect& r);
    void MoveTo(int x, int y);
    // Draws from the pen position to (x, y), leaving out the end point, and moves the pen there.
    void LineTo(int x, int y);
    // Text by its top-left corner; a solid brush puts a box in the brush colour behind it.
    void TextOut(int x, int y, TText text);
    int TextWidth(TText text);
    int TextHeight(TText text);
    TTextExtent TextExtent(TText text);
    TTextInk TextInk(TText text);
    // Kept for the shape of the drawing code: the canvas is never locked, so releasing changes nothing.
    void Release() {}

    // Told of every text drawn, for the tests that check where the texts of a screen land.
    std::function<void(const TDrawnText&)> OnText;

    int PenX() const { return PenX_; }
    int PenY() const { return PenY_; }

  private:
    TSurface* Surface_;
    int PenX_ = 0, PenY_ = 0;
};

}  // namespace zorvane
