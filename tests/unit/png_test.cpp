// PNG: the dump (a valid header and check sums, the pixels as the display shows them, read back) and the icon
// reader.
#include "platform/formats/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "assets/embedded.h"
#include "platform/formats/color.h"

namespace zorvane {
namespace {

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

struct TChunk {
    std::string Type;
    std::vector<std::uint8_t> Body;
};

// Splits a PNG into its chunks, checking the signature and every check sum on the way.
std::vector<TChunk> Chunks(const std::vector<std::uint8_t>& png) {
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<TChunk> out;
    EXPECT_GE(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t len = Be32(&png[at]);
        EXPECT_LE(at + 12 + len, png.size());
        if (at + 12 + len > png.size()) break;
        EXPECT_EQ(Be32(&png[at + 8 + len]), crc32(0, &png[at + 4], 4 + len));
        out.push_back({std::string(reinterpret_cast<const char*>(&png[at + 4]), 4),
                       {png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + len)}});
        at += 12 + len;
    }
    return out;
}

TEST(Png, ThePixelsComeBackAsTheDisplayShowsThem) {
    constexpr int W = 5, H = 3;
    std::vector<std::uint16_t> pixels(W * H);
    for (int i = 0; i < W * H; ++i) pixels[i] = static_cast<std::uint16_t>(i * 4099 + 7);
    pixels[0] = ToRgb565(clWhite), pixels[1] = ToRgb565(clLime), pixels[2] = ToRgb565(clBlack);
    const std::vector<TChunk> chunks = Chunks(EncodePngRgb565(pixels.data(), W, H));
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].Type, "IHDR");
    EXPECT_EQ(chunks[1].Type, "IDAT");
    EXPECT_EQ(chunks[2].Type, "IEND");
    ASSERT_EQ(chunks[0].Body.size(), 13u);
    EXPECT_EQ(Be32(&chunks[0].Body[0]), std::uint32_t(W));
    EXPECT_EQ(Be32(&chunks[0].Body[4]), std::uint32_t(H));
    EXPECT_EQ(std::vector<std::uint8_t>(chunks[0].Body.begin() + 8, chunks[0].Body.end()),
              (std::vector<std::uint8_t>{8, 2, 0, 0, 0}));

    std::vector<std::uint8_t> raw(H * (1 + W * 3));
    uLongf rawSize = raw.size();
    ASSERT_EQ(uncompress(raw.data(), &rawSize, chunks[1].Body.data(), chunks[1].Body.size()), Z_OK);
    ASSERT_EQ(rawSize, raw.size());
    for (int y = 0; y < H; ++y) {
        const std::uint8_t* row = &raw[std::size_t(y) * (1 + W * 3)];
        EXPECT_EQ(row[0], 0) << "row " << y;  // no filter
        for (int x = 0; x < W; ++x) {
            const TColor want = FromRgb565(pixels[y * W + x]);
            EXPECT_EQ(RGB(row[1 + 3 * x], row[2 + 3 * x], row[3 + 3 * x]), want) << x << "," << y;
        }
    }
    EXPECT_EQ(FromRgb565(pixels[0]), clWhite);  // low bits filled: white stays white
}

TEST(Png, NothingForAnEmptyPicture) {
    const std::uint16_t p = 0;
    EXPECT_TRUE(EncodePngRgb565(&p, 0, 1).empty());
    EXPECT_TRUE(EncodePngRgb565(nullptr, 1, 1).empty());
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

// The window's icon as the generator wrote it, read as ImageMagick reads the same file (the corner clear,
// the middle the logo's opaque orange), and every cut-short copy refused without reading past it.
TEST(PngRead, TheIconDecodesAndEveryTruncationIsRefused) {
    const TEmbeddedFile& icon = WindowIcon;
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;
    std::string why;
    ASSERT_TRUE(DecodePngRgba(icon.Data, icon.Size, w, h, rgba, why)) << why;
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 64);
    EXPECT_EQ(rgba[3], 0) << "the top-left corner is see-through";
    const std::uint8_t* middle = rgba.data() + (32 * 64 + 32) * 4;
    EXPECT_EQ(std::vector<int>(middle, middle + 4), (std::vector<int>{204, 118, 14, 255}));
    for (std::size_t n = 0; n < icon.Size; n += 37) {
        const std::vector<std::uint8_t> cut(icon.Data, icon.Data + n);
        EXPECT_FALSE(DecodePngRgba(cut.data(), cut.size(), w, h, rgba, why)) << n;
    }
    std::vector<std::uint8_t> gray(icon.Data, icon.Data + icon.Size);
    gray[8 + 8 + 9] = 0;  // the header's colour type
    EXPECT_FALSE(DecodePngRgba(gray.data(), gray.size(), w, h, rgba, why));
    EXPECT_EQ(why, "not an 8-bit RGBA PNG");
}

}  // namespace
}  // namespace zorvane
