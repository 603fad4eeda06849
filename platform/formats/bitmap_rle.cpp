// Run-length bitmaps (RLE8 and RLE4): runs, literal stretches and the end-of-line, delta and end-of-bitmap
// escapes. Every step reads only bytes it has checked and writes only inside the picture.
#include "platform/formats/bitmap_rle.h"

#include <algorithm>

namespace zorvane {

namespace {

// The pen that runs and literals write with: row 0 is the bottom row of the file, as stored.
class TRlePen {
  public:
    TRlePen(TPicture& pic, const std::vector<TColor>& palette) : Pic_(pic), Palette_(palette) {}
    bool Done() const { return Row_ >= Pic_.Height(); }
    // Pixels past the right edge are dropped: a run never wraps onto the next row.
    void Put(std::uint32_t index) {
        if (Col_ >= Pic_.Width() || Done()) return;
        Pic_.SetPixel(Col_, Pic_.Height() - 1 - Row_, BmpPaletteColor(Palette_, index));
        ++Col_;
    }
    void NextLine() {
        Col_ = 0;
        ++Row_;
    }
    void Move(int dx, int dy) {
        Col_ = std::min(Col_ + dx, Pic_.Width());
        Row_ += dy;
    }

  private:
    TPicture& Pic_;
    const std::vector<TColor>& Palette_;
    int Col_ = 0, Row_ = 0;
};

}  // namespace

bool DecodeBmpRle(const std::uint8_t* data, std::size_t size, int bits, const std::vector<TColor>& palette,
                  TPicture& pic, std::string& error) {
    const TColor background = BmpPaletteColor(palette, 0);
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x) pic.SetPixel(x, y, background);
    TRlePen pen(pic, palette);
    std::size_t at = 0;
    // Each pass takes at least two bytes, so the loop ends with the data however the bytes are set.
    while (at + 2 <= size) {
        const std::uint32_t count = data[at], value = data[at + 1];
        at += 2;
        if (count > 0) {
            // A run: the one index (RLE8) or the two alternating nibbles (RLE4), count pixels long.
            for (std::uint32_t i = 0; i < count; ++i)
                pen.Put(bits == 8 ? value : (i % 2 ? value & 0x0F : value >> 4));
        } else if (value == 0) {
            pen.NextLine();
        } else if (value == 1) {
            return true;
        } else if (value == 2) {
            if (at + 2 > size) break;
            pen.Move(data[at], data[at + 1]);
            at += 2;
        } else {
            // A literal stretch of value pixels, padded to a whole 16-bit word.
            const std::size_t bytes = bits == 8 ? value : (value + 1) / 2;
            const std::size_t padded = bytes + (bytes % 2);
            if (at + padded > size) break;
            for (std::uint32_t i = 0; i < value; ++i) {
                const std::uint8_t b = data[at + (bits == 8 ? i : i / 2)];
                pen.Put(bits == 8 ? b : (i % 2 ? b & 0x0F : b >> 4));
            }
            at += padded;
        }
        // Past the top row nothing more can be drawn; the rest of the data does not matter.
        if (pen.Done()) return true;
    }
    error = "truncated run-length data";
    return false;
}

}  // namespace zorvane
