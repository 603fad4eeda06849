// The drawing rules of the canvas: exclusive rectangle edges, lines without their end point.
#include "platform/canvas.h"

#include <cstdlib>
#include <utility>

namespace zorvane {

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
    // Corners may come in any order, as the old canvas put them in order itself.
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    // With equal sides the edge strips below would still paint: x1 = x2 = 5 would colour columns 4
    // and 5.
    if (x2 == x1 || y2 == y1) return;
    // For (10, 10, 14, 13) the brush gets columns 11 to 12 of row 11; the pen gets columns 10 and
    // 13 and rows 10 and 12.
    if (Brush.Style == TBrushStyle::Solid)
        Surface_->FillRect({x1 + 1, y1 + 1, x2 - 1, y2 - 1}, ToRgb565(Brush.Color));
    const std::uint16_t pen = ToRgb565(Pen.Color);
    Surface_->FillRect({x1, y1, x2, y1 + 1}, pen);
    Surface_->FillRect({x1, y2 - 1, x2, y2}, pen);
    Surface_->FillRect({x1, y1, x1 + 1, y2}, pen);
    Surface_->FillRect({x2 - 1, y1, x2, y2}, pen);
}

void TCanvas::FillRect(const TRect& r) { Surface_->FillRect(r, ToRgb565(Brush.Color)); }

void TCanvas::MoveTo(int x, int y) {
    PenX_ = x;
    PenY_ = y;
}

void TCanvas::LineTo(int x, int y) {
    // Bresenham from the pen position; the end point itself stays unpainted.
    const std::uint16_t pen = ToRgb565(Pen.Color);
    int x0 = PenX_, y0 = PenY_;
    const int dx = std::abs(x - x0), dy = -std::abs(y - y0);
    const int sx = x0 < x ? 1 : -1, sy = y0 < y ? 1 : -1;
    int err = dx + dy;
    while (x0 != x || y0 != y) {
        Surface_->Set(x0, y0, pen);
        // Both tests use the error as it was before either step, so one pass can move diagonally.
        // From (0, 0) to (3, 1) err starts at 2 and the pixels are (0, 0), (1, 0) and (2, 1).
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
    // The next LineTo starts by painting the point left out here, so joined lines paint each joint
    // once.
    PenX_ = x;
    PenY_ = y;
}

void TCanvas::TextOut(int x, int y, TText text) {
    if (Brush.Style == TBrushStyle::Solid) {
        const TTextExtent e = TextExtent(text);
        Surface_->FillRect({x, y, x + e.Width, y + e.Height}, ToRgb565(Brush.Color));
    }
    // The listener is told of the text under a clear brush too, with the same measured box.
    if (OnText) {
        const TTextExtent e = TextExtent(text);
        OnText({{x, y, x + e.Width, y + e.Height}, Font, text.Utf8(), text.Code});
    }
    FontEngine().Draw(*Surface_, x, y, Font, text);
}

TTextExtent TCanvas::TextExtent(TText text) { return FontEngine().Measure(Font, text); }
TTextInk TCanvas::TextInk(TText text) { return FontEngine().Ink(Font, text); }
int TCanvas::TextWidth(TText text) { return TextExtent(text).Width; }
int TCanvas::TextHeight(TText text) { return TextExtent(text).Height; }

}  // namespace zorvane
