// Reading and writing Windows bitmaps: the pictures of the catalogue, face.bmp and the faces inside face.dxg.
#include "platform/picture.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "platform/formats/le_bytes.h"

namespace zorvane {

namespace {

// A bitmap from outside may claim anything; these bounds keep a hostile header from making us allocate more
// than a picture of this game could ever need.
constexpr int MaxSide = 8192;
constexpr std::size_t MaxPixels = std::size_t(4096) * 4096;
constexpr std::size_t MaxFileBytes = std::size_t(64) << 20;


bool Fail(std::string& error, const char* why) {
    error = why;
    return false;
}

// Where the rows of a checked bitmap lie and how to read them.
struct TBmpLayout {
    int Width = 0, Height = 0, Bits = 0;
    bool TopDown = false;
    const std::uint8_t* Rows = nullptr;  // the first row stored
    std::size_t Stride = 0;
    std::vector<TColor> Palette;
};

bool ReadBmpLayout(const std::uint8_t* data, std::size_t size, TBmpLayout& out, std::string& error) {
    if (!data || size < 14 + 40) return Fail(error, "too short for a bitmap");
    if (data[0] != 'B' || data[1] != 'M') return Fail(error, "not a Windows bitmap");
    const std::uint32_t offBits = ReadLe32(data + 10);
    const std::uint32_t headerSize = ReadLe32(data + 14);
    if (headerSize < 40 || headerSize > 1024 || 14 + std::size_t(headerSize) > size)
        return Fail(error, "unsupported bitmap header");
    const std::uint8_t* h = data + 14;
    const auto width = static_cast<std::int32_t>(ReadLe32(h + 4));
    const auto rawHeight = static_cast<std::int32_t>(ReadLe32(h + 8));
    const std::uint32_t planes = ReadLe16(h + 12), bits = ReadLe16(h + 14), compression = ReadLe32(h + 16);
    std::uint32_t colorsUsed = ReadLe32(h + 32);
    if (planes != 1) return Fail(error, "bad plane count");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) return Fail(error, "unsupported bit depth");
    // Bit fields are accepted only where they spell the plain layout (some writers label 32-bit BGRX so).
    std::size_t maskBytes = 0;
    if (compression == 3 && bits == 32) {
        if (headerSize == 40) maskBytes = 12;
        if (14 + headerSize + maskBytes > size) return Fail(error, "truncated colour masks");
        const std::uint8_t* m = h + 40;
        if (ReadLe32(m) != 0x00FF0000 || ReadLe32(m + 4) != 0x0000FF00 || ReadLe32(m + 8) != 0x000000FF)
            return Fail(error, "unsupported colour masks");
    } else if (compression != 0) {
        return Fail(error, "compressed bitmaps are not supported");
    }
    // INT32_MIN has no positive counterpart; the side bound below catches it before negation.
    if (width <= 0 || width > MaxSide || rawHeight == 0 || rawHeight < -MaxSide || rawHeight > MaxSide)
        return Fail(error, "bad picture size");
    const bool topDown = rawHeight < 0;
    const int height = topDown ? -rawHeight : rawHeight;
    if (std::size_t(width) * std::size_t(height) > MaxPixels) return Fail(error, "picture too large");

    std::vector<TColor> palette;
    if (bits <= 8) {
        const std::uint32_t maxColors = 1u << bits;
        if (colorsUsed == 0) colorsUsed = maxColors;
        if (colorsUsed > maxColors) return Fail(error, "bad palette size");
        const std::size_t palStart = 14 + std::size_t(headerSize);
        if (palStart + std::size_t(colorsUsed) * 4 > size) return Fail(error, "truncated palette");
        palette.resize(colorsUsed);
        for (std::uint32_t i = 0; i < colorsUsed; ++i) {
            const std::uint8_t* q = data + palStart + 4 * std::size_t(i);
            palette[i] = RGB(q[2], q[1], q[0]);
        }
    }
    const std::size_t stride = ((std::size_t(width) * bits + 31) / 32) * 4;
    if (offBits < 14 + headerSize + maskBytes || offBits > size) return Fail(error, "bad pixel data offset");
    if (stride * std::size_t(height) > size - offBits) return Fail(error, "truncated pixel data");

    out.Width = width;
    out.Height = height;
    out.Bits = static_cast<int>(bits);
    out.TopDown = topDown;
    out.Rows = data + offBits;
    out.Stride = stride;
    out.Palette = std::move(palette);
    return true;
}

// Row y of the picture (top down), as colours.
void DecodeBmpRow(const TBmpLayout& l, int y, TColor* out) {
    const std::uint8_t* src = l.Rows + l.Stride * std::size_t(l.TopDown ? y : l.Height - 1 - y);
    for (int x = 0; x < l.Width; ++x) {
        TColor c = clBlack;
        if (l.Bits == 24 || l.Bits == 32) {
            const std::uint8_t* p = src + std::size_t(x) * (l.Bits / 8);
            c = RGB(p[2], p[1], p[0]);
        } else {
            std::uint32_t index;
            if (l.Bits == 8) index = src[x];
            else if (l.Bits == 4) index = (src[x / 2] >> ((x % 2) ? 0 : 4)) & 0x0F;
            else index = (src[x / 8] >> (7 - x % 8)) & 1;
            // An index past a short palette shows black, as the system's own reader does.
            if (index < l.Palette.size()) c = l.Palette[index];
        }
        out[x] = c;
    }
}

int StoredDepth(int bits) { return bits == 1 ? 4 : bits == 32 ? 24 : bits; }

}  // namespace

TPicture::TPicture(int width, int height, int bitCount)
    : Width_(std::max(0, width)), Height_(std::max(0, height)), BitCount_(bitCount) {
    Pixels_.assign(std::size_t(Width_) * Height_, clBlack);
}

bool TPicture::LoadFromBmp(const std::uint8_t* data, std::size_t size, std::string& error) {
    *this = TPicture();
    TBmpLayout l;
    if (!ReadBmpLayout(data, size, l, error)) return false;
    TPicture pic(l.Width, l.Height, StoredDepth(l.Bits));
    for (int y = 0; y < l.Height; ++y) DecodeBmpRow(l, y, pic.Pixels_.data() + std::size_t(y) * l.Width);
    *this = std::move(pic);
    error.clear();
    return true;
}

bool TPicture::ViewBmp(const std::uint8_t* data, std::size_t size, std::string& error) {
    *this = TPicture();
    TBmpLayout l;
    if (!ReadBmpLayout(data, size, l, error)) return false;
    Width_ = l.Width;
    Height_ = l.Height;
    BitCount_ = StoredDepth(l.Bits);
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
        if (!ReadBmpLayout(Source_, SourceSize_, l, why)) return;
        std::vector<TColor> row(static_cast<std::size_t>(l.Width));
        for (int y = 0; y < l.Height; ++y) {
            DecodeBmpRow(l, y, row.data());
            take(y, row.data());
        }
        return;
    }
    for (int y = 0; y < Height_; ++y) take(y, Pixels_.data() + std::size_t(y) * Width_);
}

bool TPicture::LoadFromFile(const std::string& path, std::string& error) {
    *this = TPicture();
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, "cannot be opened");
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return Fail(error, "cannot be read");
    if (std::size_t(length) > MaxFileBytes) return Fail(error, "file too large for a picture");
    in.seekg(0, std::ios::beg);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (length > 0 && !in.read(reinterpret_cast<char*>(bytes.data()), length)) return Fail(error, "cannot be read");
    return LoadFromBmp(bytes.data(), bytes.size(), error);
}

std::vector<std::uint8_t> TPicture::SaveToBmp() const {
    // A palette is written only when the picture's own depth asks for one and its colours fit in it.
    int bits = 24;
    std::vector<TColor> palette;
    std::map<TColor, int> indexOf;
    if (BitCount_ == 4 || BitCount_ == 8) {
        const std::size_t limit = BitCount_ == 4 ? 16 : 256;
        bool fits = true;
        for (TColor c : Pixels_) {
            if (indexOf.count(c)) continue;
            if (palette.size() == limit) {
                fits = false;
                break;
            }
            indexOf[c] = int(palette.size());
            palette.push_back(c);
        }
        if (fits) {
            bits = BitCount_;
            while (palette.size() < limit) palette.push_back(clBlack);
        } else {
            palette.clear();
        }
    }
    const std::size_t stride = ((std::size_t(Width_) * bits + 31) / 32) * 4;
    const std::size_t offBits = 14 + 40 + palette.size() * 4;
    const std::size_t imageSize = stride * Height_;
    std::vector<std::uint8_t> out;
    out.reserve(offBits + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, std::uint32_t(offBits + imageSize));
    PutLe32(out, 0);
    PutLe32(out, std::uint32_t(offBits));
    PutLe32(out, 40);
    PutLe32(out, std::uint32_t(Width_));
    PutLe32(out, std::uint32_t(Height_));  // bottom-up, as most readers expect
    PutLe16(out, 1);
    PutLe16(out, std::uint32_t(bits));
    PutLe32(out, 0);
    PutLe32(out, std::uint32_t(imageSize));
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, std::uint32_t(palette.size()));
    PutLe32(out, 0);
    for (TColor c : palette) {
        out.push_back(std::uint8_t(GetBValue(c)));
        out.push_back(std::uint8_t(GetGValue(c)));
        out.push_back(std::uint8_t(GetRValue(c)));
        out.push_back(0);
    }
    for (int y = Height_ - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(stride, 0);
        for (int x = 0; x < Width_; ++x) {
            const TColor c = Pixel(x, y);
            if (bits == 24) {
                row[std::size_t(x) * 3] = std::uint8_t(GetBValue(c));
                row[std::size_t(x) * 3 + 1] = std::uint8_t(GetGValue(c));
                row[std::size_t(x) * 3 + 2] = std::uint8_t(GetRValue(c));
            } else if (bits == 8) {
                row[x] = std::uint8_t(indexOf[c]);
            } else {
                row[x / 2] |= std::uint8_t(indexOf[c] << ((x % 2) ? 0 : 4));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace zorvane
