// A 16-bit pixel buffer: the back surface and the prepared form of every picture.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/formats/color.h"

namespace zorvane {

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;  // right and bottom edges exclusive
};

class TSurface {
  public:
    TSurface() = default;
    TSurface(int width, int height) : Width_(width), Height_(height), Pixels_(std::size_t(width) * height) {}

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    // For the drawing code that writes rows itself: whatever writes through it calls MarkChanged.
    std::uint16_t* Pixels() { return Pixels_.data(); }
    const std::uint16_t* Pixels() const { return Pixels_.data(); }
    // Goes up with every drawing on the surface: while it stays the same, so does the picture. (Drawing may
    // leave the picture as it was; telling that costs a compare, left to whoever needs to know.)
    std::uint64_t Changes() const { return Changes_; }
    void MarkChanged() { ++Changes_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < Width_ && y < Height_; }
    std::uint16_t Get(int x, int y) const { return Pixels_[std::size_t(y) * Width_ + x]; }
    void Set(int x, int y, std::uint16_t p) {
        if (!Contains(x, y)) return;
        Pixels_[std::size_t(y) * Width_ + x] = p;
        MarkChanged();
    }
    // The colour of a pixel as the display shows it.
    TColor ColorAt(int x, int y) const { return FromRgb565(Get(x, y)); }
    void Fill(TColor c);
    // Fills the rectangle (right and bottom exclusive), clipped to the surface.
    void FillRect(const TRect& r, std::uint16_t p);

  private:
    int Width_ = 0, Height_ = 0;
    std::vector<std::uint16_t> Pixels_;
    std::uint64_t Changes_ = 0;
};

}  // namespace zorvane
