// Windows bitmaps: what the reader accepts, what it refuses without harm, and what the writer stores.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/formats/picture.h"

namespace zorvane {
namespace {

// A hand-made bitmap, so the reader is checked against the format rather than against our own writer.
std::vector<std::uint8_t> Bitmap(
    int w, int h, int bits, const std::vector<TColor>& palette,
    const std::vector<std::uint32_t>& values /* index or colour, top row first */, bool topDown = false) {
    // Rows are padded to whole 32-bit words: 3 pixels at 4 bits are 12 bits and take 4 bytes, 3
    // pixels at 24 bits are 72 bits and take 12.
    const std::size_t stride = ((std::size_t(w) * bits + 31) / 32) * 4;
    // The pixels follow the 14-byte file header, the 40-byte info header and four bytes per
    // palette entry, so a three-colour palette puts them at 66.
    const std::size_t off = 14 + 40 + palette.size() * 4;
    // The zero fill matters: the 4-bit and 1-bit branches only OR their pixels in, and header
    // fields not written below, such as the compression at 30, count as 0.
    std::vector<std::uint8_t> b(off + stride * h, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, std::uint32_t(b.size()));
    put32(10, std::uint32_t(off));
    put32(14, 40);
    put32(18, std::uint32_t(w));
    // A negative height marks rows stored top first; the cast keeps its two's complement bits.
    put32(22, std::uint32_t(topDown ? -h : h));
    b[26] = 1;
    b[28] = std::uint8_t(bits);
    put32(46, std::uint32_t(palette.size()));
    // Palette entries are stored blue, green, red, and the fourth byte stays 0.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        b[54 + 4 * i] = std::uint8_t(GetBValue(palette[i]));
        b[55 + 4 * i] = std::uint8_t(GetGValue(palette[i]));
        b[56 + 4 * i] = std::uint8_t(GetRValue(palette[i]));
    }
    for (int y = 0; y < h; ++y) {
        // Values come top row first, so a bottom-up file gets row 0 at the end: with h = 2, y = 0
        // lands in stored row 1.
        const std::size_t row = off + stride * std::size_t(topDown ? y : h - 1 - y);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = values[std::size_t(y) * w + x];
            if (bits == 24 || bits == 32) {
                b[row + x * (bits / 8)] = std::uint8_t(GetBValue(v));
                b[row + x * (bits / 8) + 1] = std::uint8_t(GetGValue(v));
                b[row + x * (bits / 8) + 2] = std::uint8_t(GetRValue(v));
            } else if (bits == 8) {
                b[row + x] = std::uint8_t(v);
            } else if (bits == 4) {
                // Two pixels share a byte, the left one in the high half: x = 0 shifts by 4, x = 1
                // by 0.
                b[row + x / 2] |= std::uint8_t(v << (x % 2 ? 0 : 4));
            } else {
                // Eight pixels share a byte with the leftmost in the top bit, so x = 0 shifts by
                // 7.
                b[row + x / 8] |= std::uint8_t(v << (7 - x % 8));
            }
        }
    }
    return b;
}

// StoredDepth is what BitCount() must report after reading, which can differ from the file's
// depth: 1 bit becomes 4 and 32 become 24.
struct TReadCase {
    const char* What;
    int Bits;
    bool TopDown;
    int StoredDepth;
};

// The two readers: one decodes at once, the other keeps the bitmap and decodes when asked.
struct TReader {
    const char* What;
    bool (*Read)(TPicture&, const std::uint8_t*, std::size_t, std::string&);
};
// A plain function around the member, so that both readers fit the one pointer type in TReader.
bool LoadWhole(TPicture& p, const std::uint8_t* data, std::size_t size, std::string& error) {
    return p.LoadFromBmp(data, size, error);
}
bool View(TPicture& p, const std::uint8_t* data, std::size_t size, std::string& error) {
    return p.ViewBmp(data, size, error);
}
const TReader Readers[] = {{"load", &LoadWhole}, {"view", &View}};

// Every row as ForEachRow hands it out, top down.
std::vector<TColor> Rows(const TPicture& p) {
    std::vector<TColor> all;
    // Counts the rows handed out, so one that is skipped or out of order fails here; rows missing
    // at the end show in the length of the result.
    int next = 0;
    p.ForEachRow([&](int y, const TColor* row) {
        EXPECT_EQ(y, next++);
        all.insert(all.end(), row, row + p.Width());
    });
    return all;
}

TEST(Picture, ReadsEveryDepthBottomUpAndTopDown) {
    const TColor a = RGB(10, 20, 30), c = RGB(200, 100, 50), d = RGB(1, 2, 3);
    const TReadCase cases[] = {
        {"1 bit", 1, false, 4},
        {"4 bits", 4, false, 4},
        {"4 bits top-down", 4, true, 4},
        {"8 bits", 8, false, 8},
        {"8 bits top-down", 8, true, 8},
        {"24 bits", 24, false, 24},
        {"24 bits top-down", 24, true, 24},
        {"32 bits", 32, false, 24},
    };
    // 3 x 2, odd width so row padding matters: a c a / c a d (d only where the depth has room for it)
    for (const TReader& r : Readers) {
        for (const TReadCase& k : cases) {
            SCOPED_TRACE(std::string(r.What) + ", " + k.What);
            const bool pal = k.Bits <= 8;
            // One bit can only name two colours, so the last pixel falls back to the first colour
            // there.
            const TColor third = k.Bits == 1 ? a : d;
            std::vector<TColor> palette = pal ? std::vector<TColor>{a, c, d} : std::vector<TColor>{};
            if (k.Bits == 1) palette.resize(2);
            std::vector<std::uint32_t> v =
                pal ? std::vector<std::uint32_t>{0, 1, 0, 1, 0, k.Bits == 1 ? 0u : 2u}
                    : std::vector<std::uint32_t>{a, c, a, c, a, d};
            const auto bytes = Bitmap(3, 2, k.Bits, palette, v, k.TopDown);
            TPicture p;
            std::string why;
            ASSERT_TRUE(r.Read(p, bytes.data(), bytes.size(), why)) << why;
            EXPECT_EQ(p.Width(), 3);
            EXPECT_EQ(p.Height(), 2);
            EXPECT_EQ(p.BitCount(), k.StoredDepth);
            // The row walk and the single-pixel lookup are checked separately, since both must
            // give the same picture.
            EXPECT_EQ(Rows(p), (std::vector<TColor>{a, c, a, c, a, third}));
            EXPECT_EQ(p.Pixel(0, 0), a);
            EXPECT_EQ(p.Pixel(1, 0), c);
            EXPECT_EQ(p.Pixel(0, 1), c);
            EXPECT_EQ(p.Pixel(2, 1), third);
        }
    }
}

TEST(Picture, IndexBeyondAShortPaletteReadsBlack) {
    // The palette holds one colour, so index 7 has no entry although 8 bits can express it.
    const auto bytes = Bitmap(2, 1, 8, {clRed}, {0, 7});
    TPicture p;
    std::string why;
    ASSERT_TRUE(p.LoadFromBmp(bytes.data(), bytes.size(), why)) << why;
    EXPECT_EQ(p.Pixel(0, 0), clRed);
    EXPECT_EQ(p.Pixel(1, 0), clBlack);
}

void Patch32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

TEST(Picture, RefusesBadHeadersWithAReason) {
    // 78 bytes in all: 54 of headers, 8 of palette, 16 of pixels. The cases build on that: 256
    // palette entries would need 1078 bytes, and 16 bits a pixel would need 32 bytes of pixels
    // where 16 exist.
    const auto good = Bitmap(4, 4, 8, {clRed, RGB(0, 0, 255)}, std::vector<std::uint32_t>(16, 1));
    struct TCase {
        const char* What;
        std::function<void(std::vector<std::uint8_t>&)> Spoil;
    } cases[] = {
        {"not BM", [](auto& b) { b[0] = 'X'; }},
        {"core header", [](auto& b) { Patch32(b, 14, 12); }},
        {"zero width", [](auto& b) { Patch32(b, 18, 0); }},
        {"negative width", [](auto& b) { Patch32(b, 18, std::uint32_t(-4)); }},
        {"zero height", [](auto& b) { Patch32(b, 22, 0); }},
        {"most negative height", [](auto& b) { Patch32(b, 22, 0x80000000u); }},
        {"huge width, small file", [](auto& b) { Patch32(b, 18, 8000); }},
        {"huge picture", [](auto& b) { Patch32(b, 18, 8192), Patch32(b, 22, 8192); }},
        {"16 bits without the bytes for them", [](auto& b) { b[28] = 16; }},
        {"two planes", [](auto& b) { b[26] = 2; }},
        {"run-length without an end", [](auto& b) { Patch32(b, 30, 1); }},
        {"palette larger than the depth", [](auto& b) { Patch32(b, 46, 257); }},
        {"palette past the end", [](auto& b) { Patch32(b, 46, 256); }},
        {"pixels past the end", [](auto& b) { Patch32(b, 10, std::uint32_t(b.size() - 4)); }},
        {"pixels inside the header", [](auto& b) { Patch32(b, 10, 20); }},
    };
    for (const TReader& r : Readers) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(std::string(r.What) + ", " + c.What);
            // A new copy for each case, so that one case's damage doesn't carry over and hide what
            // the next one tests.
            auto b = good;
            c.Spoil(b);
            TPicture p;
            std::string why;
            EXPECT_FALSE(r.Read(p, b.data(), b.size(), why));
            EXPECT_FALSE(why.empty());
            // A refusal must leave no half-read picture behind, besides giving its reason.
            EXPECT_TRUE(p.Empty());
        }
    }
}

TEST(Picture, EveryTruncationIsRefused) {
    // 74 bytes: 62 before the pixels, then three rows of 4. Five pixels fill only 3 bytes of a
    // row, so the longest cut, 73 bytes, loses mere padding and must still be refused.
    const auto b = Bitmap(5, 3, 4, {clRed, clWhite}, std::vector<std::uint32_t>(15, 1));
    TPicture p;
    std::string why;
    // The whole file must load first, or the refusals below would prove nothing. It also leaves p
    // filled, so the first refused read has to empty it.
    ASSERT_TRUE(p.LoadFromBmp(b.data(), b.size(), why));
    for (const TReader& r : Readers)
        for (std::size_t n = 0; n < b.size(); ++n) {
            EXPECT_FALSE(r.Read(p, b.data(), n, why)) << r.What << " " << n;
            EXPECT_TRUE(p.Empty());
        }
}

TEST(Picture, WritesItsOwnDepthWhenTheColoursFitElse24Bits) {
    // Colours is also the picture's width, as each column gets a colour of its own. The pairs sit
    // on either side of what 4 and 8 bits can index; the last shows that 24 bits stay 24 even with
    // three colours.
    struct TCase {
        int Depth, Colours, Written;
    } cases[] = {{4, 16, 4}, {4, 17, 24}, {8, 256, 8}, {8, 257, 24}, {24, 3, 24}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Depth) + " bits, " + std::to_string(c.Colours) + " colours");
        TPicture p(c.Colours, 3, c.Depth);
        // The green part keeps columns apart once red and blue repeat: x = 0 gives (0, 0, 0) and x
        // = 256 gives (0, 40, 0), so 257 columns really are 257 colours.
        for (int x = 0; x < c.Colours; ++x)
            for (int y = 0; y < 3; ++y) p.SetPixel(x, y, RGB(x % 256, x / 256 * 40, (x * 7) % 256));
        const auto bytes = p.SaveToBmp();
        // Both headers must be there before the depth is read from byte 28.
        ASSERT_GE(bytes.size(), 54u);
        EXPECT_EQ(bytes[28], c.Written);
        TPicture back;
        std::string why;
        // Reading the bytes back shows that the pixels survive the change of depth as well as the
        // header being right.
        ASSERT_TRUE(back.LoadFromBmp(bytes.data(), bytes.size(), why)) << why;
        EXPECT_EQ(back.BitCount(), c.Written);
        for (int x = 0; x < c.Colours; ++x)
            for (int y = 0; y < 3; ++y) ASSERT_EQ(back.Pixel(x, y), p.Pixel(x, y)) << x << "," << y;
    }
}

TEST(Picture, LoadFromFileReportsMissingFiles) {
    TPicture p;
    std::string why;
    EXPECT_FALSE(p.LoadFromFile("/nonexistent/face.bmp", why));
    EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace zorvane
