// Windows bitmaps as paint programs write them: files another program made, colour masks, run-length data
// with every escape, v4 headers, and the damaged forms of each refused without reading past what was checked.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/formats/picture.h"
#include "tests/formats/ppm_read.h"

namespace zorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Opened in binary mode so that no byte is translated on the way in. A file that cannot be opened
// gives an empty vector, not an error here; the test then stops at its check that the load
// succeeded.
Bytes ReadSource(const std::string& name) {
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/tests/data/bmp/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The plain-text picture the fixtures were made from.
TPicture ReadFixturePpm(const std::string& name) {
    return test::ReadPpm(std::string(ZORVANE_SOURCE_DIR) + "/tests/data/bmp/" + name);
}

TEST(Bitmap, FilesAnotherProgramWroteReadAsTheirSource) {
    const TPicture source = ReadFixturePpm("source.ppm");
    // Thirteen is an odd width on purpose of the check below: at 24 bits a row is 39 bytes stored
    // as 40, at 8 bits 13 stored as 16, at 4 bits 7 stored as 8. A reader that ignored the padding
    // to four bytes would shift each following row and fail the pixel comparison.
    ASSERT_EQ(source.Width(), 13);
    struct TCase {
        const char* File;
        // The depth the loaded picture reports, not the file's own: the 16-bit and 32-bit files
        // are expected as 24, while the palette files keep 8 or 4.
        int StoredDepth;
    } cases[] = {
        {"rle8.bmp", 8},       {"rle8-v5.bmp", 8},    {"pal4-v5.bmp", 4}, {"rgb565-v5.bmp", 24},
        {"rgb555-v5.bmp", 24}, {"argb32-v5.bmp", 24}, {"bgra32.bmp", 24}, {"rgb24-v5.bmp", 24},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const Bytes b = ReadSource(c.File);
        TPicture p;
        std::string why;
        ASSERT_TRUE(p.LoadFromBmp(b.data(), b.size(), why)) << why;
        EXPECT_EQ(p.BitCount(), c.StoredDepth);
        ASSERT_EQ(p.Width(), source.Width());
        ASSERT_EQ(p.Height(), source.Height());
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) ASSERT_EQ(p.Pixel(x, y), source.Pixel(x, y)) << x << "," << y;
    }
}

TEST(Bitmap, Os2BitmapsReadAsTheProgramThatWroteThemReadsThem) {
    struct TCase {
        const char* File;
        const char* Reference;
        // The depth after loading again: the 1-bit file is expected to come out as a 4-bit
        // picture, so this column differs from the file's depth there.
        int StoredDepth;
    } cases[] = {
        {"os2-rgb24.bmp", "source.ppm", 24},
        {"os2-pal8.bmp", "many.ppm", 8},
        {"os2-pal4.bmp", "source.ppm", 4},
        {"os2-pal1.bmp", "os2-pal1.ppm", 4},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const TPicture reference = ReadFixturePpm(c.Reference);
        // Stops a reference that could not be read here, before its sides are compared with those
        // of the bitmap.
        ASSERT_FALSE(reference.Empty());
        const Bytes b = ReadSource(c.File);
        TPicture p;
        std::string why;
        ASSERT_TRUE(p.LoadFromBmp(b.data(), b.size(), why)) << why;
        EXPECT_EQ(p.BitCount(), c.StoredDepth);
        ASSERT_EQ(p.Width(), reference.Width());
        ASSERT_EQ(p.Height(), reference.Height());
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
                ASSERT_EQ(p.Pixel(x, y), reference.Pixel(x, y)) << x << "," << y;
    }
}

// Low byte first, as bitmap files store numbers: 0x1234 becomes 34 12. Bits above the lowest 16
// are dropped.
void Put16(Bytes& b, std::uint32_t v) {
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// The letters of the pictures below: a palette, in this order, and the colours the letters stand for.
const std::vector<TColor> Palette = {clBlack, clRed, clLime, RGB(0, 0, 255), clWhite};
// The palette index of each letter is K 0, R 1, G 2, B 3, W 4, which is how the pixel bytes in the
// cases are read against their rows. K has no case of its own: it and every unlisted letter give
// black, so a mistyped letter in an expected row passes for black.
TColor Letter(char c) {
    switch (c) {
        case 'R':
            return clRed;
        case 'G':
            return clLime;
        case 'B':
            return RGB(0, 0, 255);
        case 'W':
            return clWhite;
        default:
            return clBlack;
    }
}

// A bitmap file made by hand from the format's own rules: header of headerSize bytes; masks inside it
// (at 40) when it is 52 bytes or more, else straight after it; then the palette, then the pixel bytes.
struct TBmp {
    // The cases fill this struct by position, so the order of the fields is part of every table
    // below; a new field belongs at the end, with a default.
    int Width, Height, Bits;
    std::uint32_t Compression = 0;
    std::vector<std::uint32_t> Masks = {};
    // Written to the file exactly as given: a case supplies its own row padding, and its rows run
    // from the bottom up unless TopDown is set.
    Bytes Pixels = {};
    std::uint32_t HeaderSize = 40;
    bool WithPalette = false;
    bool TopDown = false;

    Bytes File() const {
        Bytes header;
        Put32(header, HeaderSize);
        Put32(header, std::uint32_t(Width));
        // A negative height marks rows stored from the top down; the cast keeps its two's
        // complement bits, so -2 is written as 0xFFFFFFFE.
        Put32(header, std::uint32_t(TopDown ? -Height : Height));
        Put16(header, 1);
        Put16(header, std::uint32_t(Bits));
        Put32(header, Compression);
        Put32(header, std::uint32_t(Pixels.size()));
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, WithPalette ? std::uint32_t(Palette.size()) : 0);
        Put32(header, 0);
        Bytes table;
        // The header holds exactly 40 bytes at this point, so masks added to it land at offset 40.
        // For a shorter header they open the table instead, ahead of any palette.
        for (std::uint32_t m : Masks) Put32(HeaderSize >= 52 ? header : table, m);
        // Has to follow the masks: padding first would push them to the end of the header. A
        // 108-byte header with three masks is at 52 bytes here and gains 56 zeros, so its alpha
        // mask is zero too.
        header.resize(HeaderSize, 0);
        if (WithPalette)
            for (TColor c : Palette)
                Put32(table, std::uint32_t(GetBValue(c) | GetGValue(c) << 8 | GetRValue(c) << 16));
        Bytes b = {'B', 'M'};
        // Where the pixels begin: 14 bytes of file header, the info header, then masks and
        // palette. A 40-byte header with the five colours gives 14 + 40 + 20 = 74.
        const std::uint32_t off = 14 + HeaderSize + std::uint32_t(table.size());
        Put32(b, off + std::uint32_t(Pixels.size()));
        Put32(b, 0);
        Put32(b, off);
        b.insert(b.end(), header.begin(), header.end());
        b.insert(b.end(), table.begin(), table.end());
        b.insert(b.end(), Pixels.begin(), Pixels.end());
        return b;
    }
};

enum : std::uint32_t { Rgb = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

struct TDecodeCase {
    const char* What;
    TBmp Bmp;
    // The opposite order to the stored pixels of a bottom-up bitmap. In the first case below the
    // opening run 3, 1 paints RRR on the bottom row, the last string; 0, 3 then copies G, B, W and
    // skips a pad byte; and the delta 0, 2, 2, 0 moves two pixels right, so that B lands in the
    // middle of the top row.
    std::vector<const char*> Rows;  // top row first, one letter a pixel
};

TEST(Bitmap, EveryLayoutDecodesToItsPixels) {
    const TDecodeCase cases[] = {
        {"RLE8: run, end of line, literal with its pad byte, delta, end of bitmap",
         {5, 3, 8, Rle8, {}, {3, 1, 0, 0, 0, 3, 2, 3, 4, 0, 2, 1, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1}, 40, true},
         {"KKBKK", "GBWRR", "RRRKK"}},
        {"RLE8: delta up a row; what the data skips stays the first colour",
         {5, 3, 8, Rle8, {}, {1, 1, 0, 2, 1, 1, 1, 2, 0, 1}, 40, true},
         {"KKKKK", "KKGKK", "RKKKK"}},
        {"RLE8: a run past the right edge is cut there, not carried to the next row",
         {3, 2, 8, Rle8, {}, {9, 2, 0, 0, 1, 4, 0, 1}, 40, true},
         {"WKK", "GGG"}},
        {"RLE8: an end of bitmap before the last row leaves the rest unset",
         {2, 2, 8, Rle8, {}, {2, 1, 0, 1}, 40, true},
         {"KK", "RR"}},
        {"RLE4: a run alternates its two nibbles; an odd literal is padded to a word",
         {5, 2, 4, Rle4, {}, {5, 0x12, 0, 0, 0, 5, 0x12, 0x34, 0x10, 0, 0, 1}, 40, true},
         {"RGBWR", "RGRGR"}},
        {"RLE4: delta and an even literal",
         {4, 2, 4, Rle4, {}, {0, 2, 1, 1, 0, 3, 0x34, 0x10, 0, 1}, 40, true},
         {"KBWR", "KKKK"}},
        {"16 bits plain, 5-5-5", {3, 1, 16, Rgb, {}, {0x00, 0x7C, 0xE0, 0x03, 0xFF, 0x7F, 0, 0}}, {"RGW"}},
        {"16 bits, 5-6-5 masks after an info header",
         {3, 1, 16, BitFields, {0xF800, 0x07E0, 0x001F}, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0, 0}},
         {"RGB"}},
        {"16 bits, 5-5-5 masks in a v4 header",
         {2, 1, 16, BitFields, {0x7C00, 0x03E0, 0x001F}, {0x1F, 0x00, 0xFF, 0x7F}, 108},
         {"BW"}},
        {"32 bits, red in the top byte, in a v5 header",
         {2, 1, 32, BitFields, {0xFF000000, 0x00FF0000, 0x0000FF00}, {0, 0, 0, 0xFF, 0, 0, 0xFF, 0}, 124},
         {"RG"}},
        {"32 bits plain, top-down",
         {1, 2, 32, Rgb, {}, {0, 0, 0xFF, 0, 0, 0xFF, 0, 0}, 40, false, true},
         {"R", "G"}},
        {"a 44-byte header: its masks come after it",
         {1, 1, 32, BitFields, {0xFF0000, 0xFF00, 0xFF}, {0xFF, 0, 0, 0}, 44},
         {"B"}},
        {"a v4 header with 8-bit pixels", {2, 1, 8, Rgb, {}, {4, 2, 0, 0}, 108, true}, {"WG"}},
    };
    for (const TDecodeCase& c : cases) {
        SCOPED_TRACE(c.What);
        const Bytes b = c.Bmp.File();
        TPicture p;
        std::string why;
        ASSERT_TRUE(p.LoadFromBmp(b.data(), b.size(), why)) << why;
        // Both sides must match before the loop, because the picture's own size is what indexes
        // the case's rows and letters.
        ASSERT_EQ(p.Width(), c.Bmp.Width);
        ASSERT_EQ(p.Height(), c.Bmp.Height);
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x)
                EXPECT_EQ(p.Pixel(x, y), Letter(c.Rows[y][x])) << x << "," << y;
    }
}

TEST(Bitmap, ShortColourFieldsWidenSoThatFullIsFull) {
    // 5-bit 16 of 31 is a middle grey; 31 is 255 and 0 is 0 in every channel.
    const Bytes b = TBmp{2, 1, 16, Rgb, {}, {0x10, 0x42, 0xFF, 0x7F}}.File();
    TPicture p;
    std::string why;
    ASSERT_TRUE(p.LoadFromBmp(b.data(), b.size(), why)) << why;
    // Rules out widening by a bare shift, which would turn 31 into 248 and leave white slightly
    // grey.
    EXPECT_EQ(p.Pixel(1, 0), clWhite);
    // The first pixel is 0x4210, 16 in each channel. Scaling by 255/31 and repeating the top bits
    // both give about 132, so the tolerance accepts either way of widening.
    for (int channel : {GetRValue(p.Pixel(0, 0)), GetGValue(p.Pixel(0, 0)), GetBValue(p.Pixel(0, 0))})
        EXPECT_NEAR(channel, 128, 8);
}

TEST(Bitmap, RefusesWhatCannotBeReadWithAReasonAndNothingBeyondTheBytes) {
    struct TCase {
        const char* What;
        TBmp Bmp;
    } cases[] = {
        {"RLE8 without an end", {2, 2, 8, Rle8, {}, {2, 1, 0, 0, 2, 1}, 40, true}},
        {"RLE8 literal past the data", {4, 1, 8, Rle8, {}, {0, 4, 1, 1}, 40, true}},
        {"RLE8 delta past the data", {4, 2, 8, Rle8, {}, {0, 2, 1}, 40, true}},
        {"RLE4 literal past the data", {4, 1, 4, Rle4, {}, {0, 6, 0x12, 0x34}, 40, true}},
        {"run-length top-down", {2, 1, 8, Rle8, {}, {2, 1, 0, 1}, 40, true, true}},
        {"RLE8 at 4 bits", {2, 1, 4, Rle8, {}, {2, 1, 0, 1}, 40, true}},
        {"RLE4 at 8 bits", {2, 1, 8, Rle4, {}, {2, 1, 0, 1}, 40, true}},
        {"colour masks at 24 bits", {1, 1, 24, BitFields, {0xFF0000, 0xFF00, 0xFF}, {0, 0, 0, 0}}},
        {"colour masks at 8 bits", {1, 1, 8, BitFields, {0xFF0000, 0xFF00, 0xFF}, {0, 0, 0, 0}, 40, true}},
        {"JPEG inside", {1, 1, 24, 4, {}, {0, 0, 0, 0}}},
        {"PNG inside", {1, 1, 24, 5, {}, {0, 0, 0, 0}}},
        {"16 bits, pixels short", {3, 2, 16, Rgb, {}, {0, 0, 0, 0, 0, 0, 0, 0}}},
        {"wider than the caller allows", {1025, 1, 8, Rle8, {}, {0, 1}, 40, true}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const Bytes b = c.Bmp.File();
        TPicture p;
        std::string why;
        // The last argument is the longest side accepted, so 1025 is one too many. That case's
        // data is a bare end of bitmap, which is valid by itself, leaving the width as the reason
        // to refuse. Likewise the first case paints both its rows and fails only for its missing
        // end marker.
        EXPECT_FALSE(p.LoadFromBmp(b.data(), b.size(), why, 1024));
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(p.Empty());
    }
}

TEST(Bitmap, MasksAfterAShortHeaderMustBeInsideTheFile) {
    // A 32-bit bit-field bitmap whose header is 41 to 51 bytes keeps its masks after the header; a file that
    // ends first is refused, and nothing past its end is read (the sanitizer build checks that).
    for (std::uint32_t header = 40; header <= 51; ++header) {
        SCOPED_TRACE(header);
        const Bytes whole =
            TBmp{1, 1, 32, BitFields, {0xFF0000, 0xFF00, 0xFF}, {0xFF, 0, 0, 0}, header}.File();
        TPicture p;
        std::string why;
        ASSERT_TRUE(p.LoadFromBmp(whole.data(), whole.size(), why)) << why;
        EXPECT_EQ(p.Pixel(0, 0), RGB(0, 0, 255));
        // The first cut keeps the whole header and none of the 12 mask bytes; the last one lacks a
        // single pixel byte. Each header size therefore gets 16 cuts.
        for (std::size_t cut = 14 + header; cut < whole.size(); ++cut) {
            const Bytes part(whole.begin(), whole.begin() + std::ptrdiff_t(cut));
            EXPECT_FALSE(p.LoadFromBmp(part.data(), part.size(), why)) << cut;
        }
    }
}

TEST(Bitmap, EveryTruncationOfRunLengthDataIsRefused) {
    for (const TBmp& bmp :
         {TBmp{5,
               3,
               8,
               Rle8,
               {},
               {3, 1, 0, 0, 0, 3, 2, 3, 4, 0, 2, 1, 0, 0, 0, 2, 2, 0, 1, 3, 0, 1},
               40,
               true},
          TBmp{5, 2, 4, Rle4, {}, {5, 0x12, 0, 0, 0, 5, 0x12, 0x34, 0x10, 0, 0, 1}, 40, true}}) {
        const Bytes b = bmp.File();
        TPicture p;
        std::string why;
        ASSERT_TRUE(p.LoadFromBmp(b.data(), b.size(), why)) << why;
        for (std::size_t n = 0; n < b.size(); ++n) {
            const Bytes part(b.begin(), b.begin() + std::ptrdiff_t(n));
            EXPECT_FALSE(p.LoadFromBmp(part.data(), part.size(), why)) << n;
            // The picture held a good image before the first cut, so this also shows that a failed
            // load empties it instead of leaving the old pixels.
            EXPECT_TRUE(p.Empty());
        }
    }
}

// An OS/2 1.x bitmap made by hand: the 12-byte core header (16-bit sides), then `colors` palette entries of
// three bytes, then the rows.
Bytes CoreBmp(std::uint32_t width, std::uint32_t height, std::uint32_t bits, std::size_t colors,
              const Bytes& pixels) {
    Bytes b = {'B', 'M'};
    // Palette entries take three bytes here, without the fourth of the later headers: three
    // colours put the pixels at 14 + 12 + 9 = 35.
    const std::uint32_t off = 14 + 12 + std::uint32_t(3 * colors);
    Put32(b, off + std::uint32_t(pixels.size()));
    Put32(b, 0);
    Put32(b, off);
    Put32(b, 12);
    Put16(b, width);
    Put16(b, height);
    Put16(b, 1);
    Put16(b, bits);
    for (std::size_t i = 0; i < colors; ++i) {
        // Wraps round the five colours, so a 16-entry palette has black again at index 5.
        const TColor c = Palette[i % Palette.size()];
        b.insert(b.end(),
                 {std::uint8_t(GetBValue(c)), std::uint8_t(GetGValue(c)), std::uint8_t(GetRValue(c))});
    }
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

TEST(Bitmap, Os2BitmapsAreBoundedLikeTheRest) {
    // Three of 256 entries: the palette ends where the pixels begin, and an index past it shows black.
    const Bytes shortPalette = CoreBmp(3, 1, 8, 3, {2, 1, 7, 0});
    TPicture p;
    std::string why;
    ASSERT_TRUE(p.LoadFromBmp(shortPalette.data(), shortPalette.size(), why)) << why;
    EXPECT_EQ(p.Pixel(0, 0), Letter('G'));
    EXPECT_EQ(p.Pixel(1, 0), Letter('R'));
    EXPECT_EQ(p.Pixel(2, 0), clBlack);

    struct TCase {
        const char* What;
        Bytes File;
    } cases[] = {
        {"16 bits", CoreBmp(1, 1, 16, 0, {0, 0, 0, 0})},
        {"32 bits", CoreBmp(1, 1, 32, 0, {0, 0, 0, 0})},
        {"no width", CoreBmp(0, 1, 24, 0, {0, 0, 0, 0})},
        {"no height", CoreBmp(1, 0, 24, 0, {})},
        {"wider than the caller allows", CoreBmp(65535, 1, 1, 2, Bytes(8192, 0))},
        {"pixels short", CoreBmp(4, 2, 24, 0, Bytes(12 + 11, 0))},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Only the width can refuse the 65535-pixel case: its single 1-bit row needs 8192 bytes
        // and has them. The last case needs two rows of 12 bytes and has 23, one too few.
        EXPECT_FALSE(p.LoadFromBmp(c.File.data(), c.File.size(), why, 1024));
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(p.Empty());
    }
    // Cut anywhere, a whole one is refused, and nothing past the cut is read (the sanitizer build checks).
    const Bytes whole = CoreBmp(2, 2, 4, 16, {0x12, 0, 0, 0, 0x34, 0, 0, 0});
    ASSERT_TRUE(p.LoadFromBmp(whole.data(), whole.size(), why)) << why;
    // The file is 82 bytes: 26 of headers, 48 of palette and two rows of 4. The longest cut loses
    // only a padding byte of the last row, and even that is refused.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const Bytes part(whole.begin(), whole.begin() + std::ptrdiff_t(n));
        EXPECT_FALSE(p.LoadFromBmp(part.data(), part.size(), why)) << n;
    }
}

}  // namespace
}  // namespace zorvane
