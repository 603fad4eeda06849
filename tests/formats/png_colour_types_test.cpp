// Every kind of PNG a player's drawing may come in, made here with each row under another of the five
// filters: grey, grey and alpha, palette, palette with transparent entries, colour, colour and alpha, a
// transparent colour, at every depth the format allows each (1, 2, 4, 8 and 16 bits), plain and interlaced.
// Each is read as a face at the face's own size, so every pixel comes out as the reader decoded it: its own
// colour (a 16-bit sample rounded to the nearest 8-bit one), the transparent ones too.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/formats/face_file.h"
#include "platform/formats/face_picture.h"
#include "tests/unit/scratch_folder.h"

// A namespace of its own: the checks are built a few files to a unit, beside others with their own Rgb and
// Put32.
namespace zorvane::png_kinds {
namespace {

using Bytes = std::vector<std::uint8_t>;

enum TColourType : std::uint8_t { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, Rgba = 6 };

struct TPngKind {
    const char* Name;
    TColourType Type;
    int Depth;
    bool Interlaced;
    bool Transparency;  // a tRNS chunk (no alpha channel) or alpha samples that vary, 0 among them
};

int Channels(TColourType t) { return t == Rgb ? 3 : t == GreyAlpha ? 2 : t == Rgba ? 4 : 1; }

// The stored sample of channel c at (x, y): every value of a small depth, and for 16 bits values whose low
// byte decides the rounding either way.
unsigned Sample(const TPngKind& k, int x, int y, int c) {
    const unsigned max = (1u << k.Depth) - 1;
    if (k.Depth == 16) return (unsigned(x) * 797u + unsigned(y) * 3109u + unsigned(c) * 15013u) % 65536u;
    return (unsigned(x) * 7u + unsigned(y) * 13u + unsigned(c) * 29u) % (max + 1);
}

TColor PaletteColour(unsigned i) { return RGB((i * 53) % 256, (i * 101 + 17) % 256, (i * 197 + 41) % 256); }

// A sample brought to 8 bits: small depths spread over 0..255, 16 bits rounded to the nearest.
int To8(unsigned v, int depth) {
    if (depth == 16) return int((v * 255u + 32767u) / 65535u);
    return int(v * 255u / ((1u << depth) - 1));
}

TColor Expected(const TPngKind& k, int x, int y) {
    if (k.Type == Palette) return PaletteColour(Sample(k, x, y, 0));
    const int r = To8(Sample(k, x, y, 0), k.Depth);
    if (k.Type == Grey || k.Type == GreyAlpha) return RGB(r, r, r);
    return RGB(r, To8(Sample(k, x, y, 1), k.Depth), To8(Sample(k, x, y, 2), k.Depth));
}

void Put32(Bytes& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(std::uint8_t(v >> s));
}

void Chunk(Bytes& png, const char* type, const Bytes& body) {
    Put32(png, std::uint32_t(body.size()));
    const std::size_t at = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    Put32(png, std::uint32_t(crc32(0, png.data() + at, uInt(png.size() - at))));
}

// One row of the sub-image (x0 + i * dx for i = 0..), packed at the kind's depth, most significant first.
Bytes Row(const TPngKind& k, int y, int x0, int dx, int width) {
    Bytes row;
    const int channels = k.Type == Palette ? 1 : Channels(k.Type);
    unsigned bits = 0, count = 0;
    for (int x = x0; x < width; x += dx)
        for (int c = 0; c < channels; ++c) {
            // The alpha channel: every level, fully transparent among them.
            const bool alpha = (k.Type == GreyAlpha && c == 1) || (k.Type == Rgba && c == 3);
            const unsigned v = alpha ? Sample(k, x, y, c) ^ 1 : Sample(k, x, y, c);
            if (k.Depth == 16) {
                row.push_back(std::uint8_t(v >> 8)), row.push_back(std::uint8_t(v));
            } else if (k.Depth == 8) {
                row.push_back(std::uint8_t(v));
            } else {
                bits = bits << k.Depth | v, count += unsigned(k.Depth);
                if (count == 8) row.push_back(std::uint8_t(bits)), bits = 0, count = 0;
            }
        }
    if (count > 0) row.push_back(std::uint8_t(bits << (8 - count)));
    return row;
}

int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The row under filter type f (0 none, 1 sub, 2 up, 3 average, 4 Paeth), against the row above it.
Bytes Filtered(const Bytes& row, const Bytes& above, int f, int bpp) {
    Bytes out{std::uint8_t(f)};
    for (std::size_t i = 0; i < row.size(); ++i) {
        const int a = i >= std::size_t(bpp) ? row[i - bpp] : 0, b = above.empty() ? 0 : above[i],
                  c = i >= std::size_t(bpp) && !above.empty() ? above[i - bpp] : 0;
        const int pred = f == 1 ? a : f == 2 ? b : f == 3 ? (a + b) / 2 : f == 4 ? Paeth(a, b, c) : 0;
        out.push_back(std::uint8_t(row[i] - pred));
    }
    return out;
}

Bytes Png(const TPngKind& k, int width, int height) {
    Bytes png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, header;
    Put32(header, std::uint32_t(width)), Put32(header, std::uint32_t(height));
    header.insert(header.end(), {std::uint8_t(k.Depth), k.Type, 0, 0, std::uint8_t(k.Interlaced ? 1 : 0)});
    Chunk(png, "IHDR", header);
    if (k.Type == Palette) {
        Bytes plte, trns;
        for (unsigned i = 0; i < (1u << k.Depth); ++i) {
            const TColor c = PaletteColour(i);
            plte.insert(plte.end(),
                        {std::uint8_t(GetRValue(c)), std::uint8_t(GetGValue(c)), std::uint8_t(GetBValue(c))});
            trns.push_back(std::uint8_t(i % 3 == 0 ? 0 : 255 - i));  // some entries clear, some half
        }
        Chunk(png, "PLTE", plte);
        if (k.Transparency) Chunk(png, "tRNS", trns);
    } else if (k.Transparency && (k.Type == Grey || k.Type == Rgb)) {
        // The colour of the pixel at (1, 1) is the transparent one.
        Bytes trns;
        for (int c = 0; c < Channels(k.Type); ++c) {
            const unsigned v = Sample(k, 1, 1, c);
            trns.push_back(std::uint8_t(v >> 8)), trns.push_back(std::uint8_t(v));
        }
        Chunk(png, "tRNS", trns);
    }
    const int bitsPerPixel = (k.Type == Palette ? 1 : Channels(k.Type)) * k.Depth;
    const int bpp = std::max(1, bitsPerPixel / 8);
    struct TPass {
        int X0, Y0, Dx, Dy;
    };
    const std::vector<TPass> passes =
        k.Interlaced ? std::vector<TPass>{{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                          {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}
                     : std::vector<TPass>{{0, 0, 1, 1}};
    Bytes raw;
    int n = 0;
    for (const TPass& p : passes) {
        if (p.X0 >= width || p.Y0 >= height) continue;
        Bytes above;  // each pass starts without a row above
        for (int y = p.Y0; y < height; y += p.Dy, ++n) {
            const Bytes row = Row(k, y, p.X0, p.Dx, width);
            const Bytes f = Filtered(row, above, n % 5, bpp);
            raw.insert(raw.end(), f.begin(), f.end());
            above = row;
        }
    }
    uLongf size = compressBound(uLong(raw.size()));
    Bytes z(size);
    compress(z.data(), &size, raw.data(), uLong(raw.size()));
    z.resize(size);
    Chunk(png, "IDAT", z);
    Chunk(png, "IEND", {});
    return png;
}

class PngColourTypes : public ::testing::TestWithParam<TPngKind> {};

TEST_P(PngColourTypes, EveryPixelKeepsItsOwnColour) {
    const TPngKind& k = GetParam();
    const test::TScratchFolder folder("png-kinds");
    const std::string file = (folder.Path / "face.png").string();
    const Bytes png = Png(k, FaceWidth, FaceHeight);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), long(png.size()));
    TPicture face;
    std::string why;
    ASSERT_TRUE(LoadFacePicture(file, face, why)) << why;
    ASSERT_EQ(face.Width(), FaceWidth);
    ASSERT_EQ(face.Height(), FaceHeight);
    int wrong = 0;
    for (int y = 0; y < FaceHeight; ++y)
        for (int x = 0; x < FaceWidth; ++x)
            if (face.Pixel(x, y) != Expected(k, x, y) && wrong++ < 3)
                ADD_FAILURE() << x << "," << y << ": " << std::hex << face.Pixel(x, y) << ", not "
                              << Expected(k, x, y);
    EXPECT_EQ(wrong, 0);
}

const TPngKind Kinds[] = {
    {"Grey1", Grey, 1, false, false},
    {"Grey2", Grey, 2, false, false},
    {"Grey4", Grey, 4, false, false},
    {"Grey8", Grey, 8, false, false},
    {"Grey16", Grey, 16, false, false},
    {"Grey1Transparent", Grey, 1, false, true},
    {"Grey8Transparent", Grey, 8, false, true},
    {"Grey16Transparent", Grey, 16, false, true},
    {"GreyAlpha8", GreyAlpha, 8, false, true},
    {"GreyAlpha16", GreyAlpha, 16, false, true},
    {"Palette1", Palette, 1, false, false},
    {"Palette2", Palette, 2, false, false},
    {"Palette4", Palette, 4, false, false},
    {"Palette8", Palette, 8, false, false},
    {"Palette1Transparent", Palette, 1, false, true},
    {"Palette4Transparent", Palette, 4, false, true},
    {"Palette8Transparent", Palette, 8, false, true},
    {"Rgb8", Rgb, 8, false, false},
    {"Rgb16", Rgb, 16, false, false},
    {"Rgb8Transparent", Rgb, 8, false, true},
    {"Rgb16Transparent", Rgb, 16, false, true},
    {"Rgba8", Rgba, 8, false, true},
    {"Rgba16", Rgba, 16, false, true},
    {"Grey1Interlaced", Grey, 1, true, false},
    {"Grey2Interlaced", Grey, 2, true, false},
    {"Grey16Interlaced", Grey, 16, true, false},
    {"GreyAlpha8Interlaced", GreyAlpha, 8, true, true},
    {"Palette2Interlaced", Palette, 2, true, true},
    {"Palette4Interlaced", Palette, 4, true, false},
    {"Rgb8Interlaced", Rgb, 8, true, false},
    {"Rgba8Interlaced", Rgba, 8, true, true},
    {"Rgba16Interlaced", Rgba, 16, true, true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, PngColourTypes, ::testing::ValuesIn(Kinds),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace zorvane::png_kinds
