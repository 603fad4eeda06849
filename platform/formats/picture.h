// A picture: 24-bit colour pixels, held or read in place from a bitmap, with the bit depth it was stored in.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/formats/color.h"

namespace zorvane {

// A bitmap file larger than this is not a picture of this game.
inline constexpr std::size_t MaxPictureFileBytes = std::size_t(64) << 20;
// The widest and tallest bitmap the reader takes at all; a caller may ask for less.
constexpr int MaxBmpSide = 8192;

class TPicture {
  public:
    TPicture() = default;
    TPicture(int width, int height, int bitCount = 24);

    int Width() const { return Width_; }
    int Height() const { return Height_; }
    int BitCount() const { return BitCount_; }  // 4, 8 or 24: the palette depth the file stored, else 24
    bool Empty() const { return Width_ == 0 || Height_ == 0; }
    TColor Pixel(int x, int y) const {
        if (Pixels_.empty()) Decode();
        return Pixels_[std::size_t(y) * Width_ + x];
    }
    void SetPixel(int x, int y, TColor c) {
        if (Pixels_.empty()) Decode();
        Pixels_[std::size_t(y) * Width_ + x] = c;
    }
    // Every row top down, each Width() colours; a viewed bitmap is decoded a row at a time, never kept.
    void ForEachRow(const std::function<void(int y, const TColor* row)>& take) const;

    // Reads a Windows bitmap as paint programs write it: an info header or a v2 to v5 one; 1, 4, 8, 16, 24
    // or 32 bits; plain, with colour masks (16 and 32 bits) or run-length (RLE8, RLE4); rows bottom-up or
    // top-down. A side longer than maxSide is refused before anything is allocated. On failure the
    // picture stays empty and error says why.
    bool LoadFromBmp(const std::uint8_t* data, std::size_t size, std::string& error,
                     int maxSide = MaxBmpSide);
    // The same checks, but the pixels stay in the bitmap, which must outlive the picture (one compiled into
    // the program): they are decoded when asked for, so the pictures are not held twice in memory.
    bool ViewBmp(const std::uint8_t* data, std::size_t size, std::string& error);
    // The viewed bitmap, or nullptr for a picture that holds its own pixels.
    const std::uint8_t* Source() const { return Source_; }
    std::size_t SourceSize() const { return SourceSize_; }
    // Reads a bitmap file: a regular file (or a link to one) of at most limit bytes.
    bool LoadFromFile(const std::string& path, std::string& error, std::size_t limit = MaxPictureFileBytes);
    // Writes an uncompressed Windows bitmap in the picture's own bit depth (24 bits where the palette would
    // not hold its colours).
    std::vector<std::uint8_t> SaveToBmp() const;

  private:
    int Width_ = 0, Height_ = 0, BitCount_ = 24;
    const std::uint8_t* Source_ = nullptr;  // the viewed bitmap
    std::size_t SourceSize_ = 0;
    mutable std::vector<TColor> Pixels_;  // of a viewed bitmap, only once a pixel was asked for
    void Decode() const;
};

// The picture scaled to cover width x height and cropped about its centre, each pixel the average of the
// source pixels under it; empty when either is empty.
TPicture CoverScaled(const TPicture& src, int width, int height);

}  // namespace zorvane
