// Reading Windows bitmaps: the pictures of the catalogue (in place), face.bmp and the faces inside face.dxg.
#include <algorithm>
#include <bit>
#include <cstdio>

#include "platform/formats/bitmap_rle.h"
#include "platform/formats/le_bytes.h"
#include "platform/formats/picture.h"

namespace zorvane {

namespace {

// A bitmap from outside may claim anything; these bounds keep a hostile header from making us allocate more
// than a picture of this game could ever need.
constexpr std::size_t MaxPixels = std::size_t(4096) * 4096;

constexpr std::size_t FileHeaderBytes = 14;
// OS/2 1.x (BITMAPCOREHEADER): 16-bit sides, no compression, palette entries of three bytes.
constexpr std::size_t CoreHeaderBytes = 12;
constexpr std::size_t InfoHeaderBytes = 40;
// From this header size on (BITMAPV2INFOHEADER, V3, V4, V5) the three colour masks sit inside the header.
constexpr std::size_t MasksInHeaderBytes = InfoHeaderBytes + 12;

// The header's compression field.
constexpr std::uint32_t BiRgb = 0, BiRle8 = 1, BiRle4 = 2, BiBitFields = 3;

bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// One colour of a bit-field pixel: where its bits sit, widened to eight bits.
class TChannel {
  public:
    explicit TChannel(std::uint32_t mask)
        : Mask_(mask),
          Shift_(mask ? std::countr_zero(mask) : 0),
          Bits_(mask ? 32 - std::countl_zero(mask) - Shift_ : 0) {}
    int Value(std::uint32_t pixel) const {
        if (Bits_ == 0) return 0;
        const std::uint32_t v = (pixel & Mask_) >> Shift_;
        if (Bits_ >= 8) return int(v >> (Bits_ - 8));
        // Short fields repeat their bits downwards, so that all ones is 255 and all zeros 0.
        std::uint32_t wide = 0;
        int filled = 0;
        for (; filled < 8; filled += Bits_) wide = (wide << Bits_) | v;
        return int(wide >> (filled - 8));
    }

  private:
    std::uint32_t Mask_;
    int Shift_, Bits_;
};

struct TBmpLayout {
    int Width = 0, Height = 0;
    bool TopDown = false;
    std::uint32_t Bits = 0, Compression = BiRgb;
    std::uint32_t Masks[3] = {0, 0, 0};  // red, green, blue of a 16- or 32-bit picture
    std::vector<TColor> Palette;
    std::size_t PixelsAt = 0;
};

bool DepthFitsCompression(std::uint32_t bits, std::uint32_t compression) {
    switch (compression) {
        case BiRgb:
            return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
        case BiRle8:
            return bits == 8;
        case BiRle4:
            return bits == 4;
        case BiBitFields:
            return bits == 16 || bits == 32;
        default:
            return false;
    }
}

// The fields of the header that the two families of bitmap headers spell differently.
struct THeaderFields {
    std::int32_t Width = 0, Height = 0;  // a negative height: rows top down
    std::uint32_t Planes = 0, ColorsUsed = 0;
    std::size_t PaletteEntryBytes = 4;
};

bool ReadHeaderFields(const std::uint8_t* h, std::size_t headerSize, TBmpLayout& out, THeaderFields& f) {
    if (headerSize == CoreHeaderBytes) {
        f.Width = std::int32_t(ReadLe16(h + 4));
        f.Height = std::int32_t(ReadLe16(h + 6));
        f.Planes = ReadLe16(h + 8);
        out.Bits = ReadLe16(h + 10);
        out.Compression = BiRgb;
        f.PaletteEntryBytes = 3;
        return out.Bits != 16 && out.Bits != 32;  // the core header knows 1, 4, 8 and 24 bits alone
    }
    f.Width = static_cast<std::int32_t>(ReadLe32(h + 4));
    f.Height = static_cast<std::int32_t>(ReadLe32(h + 8));
    f.Planes = ReadLe16(h + 12);
    out.Bits = ReadLe16(h + 14);
    out.Compression = ReadLe32(h + 16);
    f.ColorsUsed = ReadLe32(h + 32);
    return true;
}

// Everything before the pixels. Each field is read only after the bytes under it were found present.
bool ReadLayout(const std::uint8_t* data, std::size_t size, int maxSide, TBmpLayout& out,
                std::string& error) {
    if (!data || size < FileHeaderBytes + CoreHeaderBytes) return Fail(error, "too short for a bitmap");
    if (data[0] != 'B' || data[1] != 'M') return Fail(error, "not a Windows bitmap");
    const std::uint32_t offBits = ReadLe32(data + 10);
    const std::uint32_t headerSize = ReadLe32(data + 14);
    if ((headerSize != CoreHeaderBytes && headerSize < InfoHeaderBytes) || headerSize > 1024)
        return Fail(error, "unsupported bitmap header");
    if (FileHeaderBytes + headerSize > size) return Fail(error, "too short for a bitmap");
    THeaderFields f;
    const bool depthKnown = ReadHeaderFields(data + FileHeaderBytes, headerSize, out, f);
    const std::int32_t width = f.Width, rawHeight = f.Height;
    std::uint32_t colorsUsed = f.ColorsUsed;
    if (f.Planes != 1) return Fail(error, "bad plane count");
    if (out.Compression > BiBitFields) return Fail(error, "unsupported compression");
    if (!depthKnown || !DepthFitsCompression(out.Bits, out.Compression))
        return Fail(error, "unsupported bit depth");
    // INT32_MIN has no positive counterpart; the side bound below catches it before negation.
    if (width <= 0 || rawHeight == 0) return Fail(error, "bad picture size");
    if (width > maxSide || rawHeight < -maxSide || rawHeight > maxSide)
        return Fail(error, "picture too large");
    out.TopDown = rawHeight < 0;
    out.Width = width;
    out.Height = out.TopDown ? -rawHeight : rawHeight;
    if (std::size_t(out.Width) * std::size_t(out.Height) > MaxPixels) return Fail(error, "picture too large");
    if (out.TopDown && out.Compression != BiRgb && out.Compression != BiBitFields)
        return Fail(error, "run-length bitmaps cannot be top-down");

    // The masks: inside a v2 or later header, else in the 12 bytes after a plain one.
    std::size_t tableAt = FileHeaderBytes + headerSize;
    if (out.Compression == BiBitFields) {
        const std::size_t masksAt =
            headerSize >= MasksInHeaderBytes ? FileHeaderBytes + InfoHeaderBytes : tableAt;
        if (masksAt + 12 > size) return Fail(error, "truncated colour masks");
        for (std::size_t i = 0; i < 3; ++i) out.Masks[i] = ReadLe32(data + masksAt + 4 * i);
        if (masksAt == tableAt) tableAt += 12;
    } else if (out.Bits == 16) {
        out.Masks[0] = 0x7C00, out.Masks[1] = 0x03E0, out.Masks[2] = 0x001F;
    } else if (out.Bits == 32) {
        out.Masks[0] = 0xFF0000, out.Masks[1] = 0x00FF00, out.Masks[2] = 0x0000FF;
    }
    if (out.Bits <= 8) {
        const std::uint32_t maxColors = 1u << out.Bits;
        const std::size_t entry = f.PaletteEntryBytes;
        // A core header has no count: the palette is full, or as long as the room before the pixels.
        if (headerSize == CoreHeaderBytes && offBits > tableAt)
            colorsUsed = std::uint32_t(std::min<std::size_t>(maxColors, (offBits - tableAt) / entry));
        if (colorsUsed == 0) colorsUsed = maxColors;
        if (colorsUsed > maxColors) return Fail(error, "bad palette size");
        if (tableAt + std::size_t(colorsUsed) * entry > size) return Fail(error, "truncated palette");
        out.Palette.resize(colorsUsed);
        for (std::uint32_t i = 0; i < colorsUsed; ++i) {
            const std::uint8_t* q = data + tableAt + entry * std::size_t(i);
            out.Palette[i] = RGB(q[2], q[1], q[0]);
        }
    }
    if (offBits < tableAt || offBits > size) return Fail(error, "bad pixel data offset");
    out.PixelsAt = offBits;
    return true;
}

// The bytes of every uncompressed row are there.
bool RowsPresent(std::size_t size, const TBmpLayout& l, std::string& error) {
    const std::size_t stride = ((std::size_t(l.Width) * l.Bits + 31) / 32) * 4;
    if (stride * std::size_t(l.Height) > size - l.PixelsAt) return Fail(error, "truncated pixel data");
    return true;
}

bool RunLength(const TBmpLayout& l) { return l.Compression == BiRle8 || l.Compression == BiRle4; }

// Row y (top down) of an uncompressed bitmap whose rows were found present, as colours.
void DecodeRow(const std::uint8_t* data, const TBmpLayout& l, int y, TColor* out) {
    const std::size_t stride = ((std::size_t(l.Width) * l.Bits + 31) / 32) * 4;
    const std::uint8_t* src = data + l.PixelsAt + stride * std::size_t(l.TopDown ? y : l.Height - 1 - y);
    const TChannel red(l.Masks[0]), green(l.Masks[1]), blue(l.Masks[2]);
    for (int x = 0; x < l.Width; ++x) {
        TColor c = clBlack;
        if (l.Bits == 24) {
            const std::uint8_t* p = src + std::size_t(x) * 3;
            c = RGB(p[2], p[1], p[0]);
        } else if (l.Bits == 16 || l.Bits == 32) {
            const std::uint32_t v =
                l.Bits == 16 ? ReadLe16(src + std::size_t(x) * 2) : ReadLe32(src + std::size_t(x) * 4);
            c = RGB(red.Value(v), green.Value(v), blue.Value(v));
        } else {
            std::uint32_t index;
            if (l.Bits == 8)
                index = src[x];
            else if (l.Bits == 4)
                index = (src[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
            else
                index = (src[x / 8] >> (7 - x % 8)) & 1;
            c = BmpPaletteColor(l.Palette, index);
        }
        out[x] = c;
    }
}

int StoredDepth(const TBmpLayout& l) { return l.Bits == 1 ? 4 : l.Bits > 8 ? 24 : int(l.Bits); }

}  // namespace

TPicture::TPicture(int width, int height, int bitCount)
    : Width_(std::max(0, width)), Height_(std::max(0, height)), BitCount_(bitCount) {
    Pixels_.assign(std::size_t(Width_) * Height_, clBlack);
}

bool TPicture::LoadFromBmp(const std::uint8_t* data, std::size_t size, std::string& error, int maxSide) {
    *this = TPicture();
    TBmpLayout l;
    if (!ReadLayout(data, size, std::min(maxSide, MaxBmpSide), l, error)) return false;
    TPicture pic(l.Width, l.Height, StoredDepth(l));
    if (RunLength(l)) {
        if (!DecodeBmpRle(data + l.PixelsAt, size - l.PixelsAt, int(l.Bits), l.Palette, pic, error))
            return false;
    } else {
        if (!RowsPresent(size, l, error)) return false;
        for (int y = 0; y < l.Height; ++y)
            DecodeRow(data, l, y, pic.Pixels_.data() + std::size_t(y) * l.Width);
    }
    *this = std::move(pic);
    error.clear();
    return true;
}

bool TPicture::ViewBmp(const std::uint8_t* data, std::size_t size, std::string& error) {
    *this = TPicture();
    TBmpLayout l;
    if (!ReadLayout(data, size, MaxBmpSide, l, error)) return false;
    // Run-length rows cannot be found one at a time: such a picture holds its own pixels.
    if (RunLength(l)) return LoadFromBmp(data, size, error);
    if (!RowsPresent(size, l, error)) return false;
    Width_ = l.Width;
    Height_ = l.Height;
    BitCount_ = StoredDepth(l);
    Source_ = data;
    SourceSize_ = size;
    error.clear();
    return true;
}

void TPicture::Decode() const {
    std::string why;
    TPicture full;
    if (Source_ != nullptr && full.LoadFromBmp(Source_, SourceSize_, why)) Pixels_ = std::move(full.Pixels_);
}

void TPicture::ForEachRow(const std::function<void(int y, const TColor* row)>& take) const {
    if (Pixels_.empty() && Source_ != nullptr) {
        // Straight from the bitmap: preparing a picture for the display needs no copy of its own.
        TBmpLayout l;
        std::string why;
        if (!ReadLayout(Source_, SourceSize_, MaxBmpSide, l, why) || RunLength(l)) return;
        std::vector<TColor> row(static_cast<std::size_t>(l.Width));
        for (int y = 0; y < l.Height; ++y) {
            DecodeRow(Source_, l, y, row.data());
            take(y, row.data());
        }
        return;
    }
    for (int y = 0; y < Height_; ++y) take(y, Pixels_.data() + std::size_t(y) * Width_);
}

}  // namespace zorvane
