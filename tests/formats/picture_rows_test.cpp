// The picture readers players' photos go through: WebP in every kind (against the source it was made from),
// a JPEG's EXIF orientation in all eight cases, the DCT scale chosen for what the caller needs, and the
// refusals: a header that claims too much before anything is decoded, a file cut short.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/formats/face_picture.h"
#include "platform/formats/picture_orientation.h"
#include "platform/formats/picture_rows.h"
#include "tests/formats/jpeg_make.h"
#include "tests/formats/ppm_read.h"

namespace zorvane {
namespace {

using test::EncodeJpeg;
using test::ExifBlock;
using test::WithExif;
using Bytes = std::vector<std::uint8_t>;

// Reads the file whole and as bytes. One that cannot be opened gives an empty vector rather than
// an error, so a wrong path shows up later, as a failed check in the test that uses the bytes.
Bytes Fixture(const std::string& name) {
    std::ifstream in(std::string(ZORVANE_SOURCE_DIR) + "/tests/data/pictures/" + name, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TPicture Source() {
    return test::ReadPpm(std::string(ZORVANE_SOURCE_DIR) + "/tests/data/pictures/source.ppm");
}

// Holds what a reader hands on, and checks that it keeps to its word: one Begin, then each row once.
class THeld : public TRowSink {
  public:
    // A second Begin would start a fresh picture and drop the rows held so far. Begins counts the
    // calls so that a test can tell, since the picture alone would not show it.
    void Begin(int width, int height) override {
        ++Begins;
        Picture = TPicture(width, height, 24);
    }
    // The row is placed by its own y, so the order in which rows arrive does not matter. It must
    // hold as many pixels as the width given to Begin, which has to come first because it sizes
    // the picture written to here.
    void Row(int y, const TColor* row) override {
        ++Rows;
        for (int x = 0; x < Picture.Width(); ++x) Picture.SetPixel(x, y, row[x]);
    }
    // Rows counts calls, not distinct values of y; tests compare it with the height of the
    // finished picture.
    int Begins = 0, Rows = 0;
    TPicture Picture;
};

// The largest difference of a channel between the two pictures, each taken in blocks of block x block
// pixels averaged (1 for pixel by pixel).
int WorstDifference(const TPicture& a, const TPicture& b, int block = 1) {
    // Both pictures must be of one size, with sides that are multiples of block, because the inner
    // loops read whole blocks without checking the edge. The 16 x 16 fixtures meet this for blocks
    // of 1 and 4.
    int worst = 0;
    for (int y = 0; y < a.Height(); y += block)
        for (int x = 0; x < a.Width(); x += block) {
            // The differences are summed with their signs, so errors that go opposite ways inside
            // a block cancel and what remains is the shift of the block's average. With block 1
            // nothing can cancel.
            int sums[3] = {};
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx) {
                    const TColor p = a.Pixel(x + dx, y + dy), q = b.Pixel(x + dx, y + dy);
                    sums[0] += GetRValue(p) - GetRValue(q);
                    sums[1] += GetGValue(p) - GetGValue(q);
                    sums[2] += GetBValue(p) - GetBValue(q);
                }
            // The division drops the remainder: in a 4 x 4 block a sum of 655 gives 655 / 16 = 40
            // and passes a tolerance of 40, while 656 gives 41 and fails it.
            for (int d : sums) worst = std::max(worst, std::abs(d) / (block * block));
        }
    return worst;
}

TEST(WebpRows, EveryKindKeepsTheColoursOfItsSource) {
    // Lossless is exact, its transparent half included (the colour stored under the alpha). Lossy keeps its
    // colour at half the resolution, so it is compared in 4 x 4 blocks; a swapped or lost channel would be
    // off by far more on the red-to-blue gradient.
    struct TCase {
        const char* File;
        int Block, Tolerance;
    } cases[] = {{"rgb-lossless.webp", 1, 0}, {"alpha.webp", 1, 0}, {"rgb-lossy.webp", 4, 40}};
    const TPicture source = Source();
    // The source's size is checked first: a source that failed to load would otherwise leave
    // WorstDifference comparing against the wrong picture.
    ASSERT_EQ(source.Width(), 16);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const Bytes b = Fixture(c.File);
        THeld held;
        std::string why;
        ASSERT_TRUE(ReadWebpRows(b.data(), b.size(), held, why)) << why;
        EXPECT_EQ(why, "");
        EXPECT_EQ(held.Begins, 1);
        EXPECT_EQ(held.Rows, 16);
        ASSERT_EQ(held.Picture.Width(), 16);
        ASSERT_EQ(held.Picture.Height(), 16);
        EXPECT_LE(WorstDifference(held.Picture, source, c.Block), c.Tolerance);
    }
}

// Lowest byte first, as RIFF stores its numbers: 0x01020304 becomes 04 03 02 01. The casts drop
// the higher bits.
Bytes Le32(std::uint32_t v) {
    return {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
}

// A WebP of nothing but a header: a lossless one of width x height (at most 16384 a side), or an extended one
// whose canvas says so (up to 16 million a side).
Bytes WebpHeader(std::uint32_t width, std::uint32_t height, bool extended) {
    // Both forms store each side less one, so width and height must be at least 1; a zero would
    // wrap round to the largest unsigned number.
    Bytes chunk;
    if (extended) {
        // The chunk's name, its length of 10, then four bytes of flags and reserve left at zero.
        // The canvas sides follow in three bytes each, lowest first: 65500 is stored as 65499, or
        // DB FF 00.
        chunk = {'V', 'P', '8', 'X', 10, 0, 0, 0, 0, 0, 0, 0};
        for (std::uint32_t side : {width - 1, height - 1})
            chunk.insert(chunk.end(),
                         {std::uint8_t(side), std::uint8_t(side >> 8), std::uint8_t(side >> 16)});
    } else {
        // Each side takes 14 bits, the width lowest. 16384 x 16384 gives 16383 twice, so bits is
        // 0x0FFFFFFF and the top four bits stay zero. A wider picture would spill into the
        // height's bits.
        const std::uint32_t bits = (width - 1) | ((height - 1) << 14);
        // The length of 5 counts the signature byte 0x2F and the four bytes of bits, but not the
        // padding byte added after them.
        chunk = {'V', 'P', '8', 'L', 5, 0, 0, 0, 0x2F};
        const Bytes b = Le32(bits);
        chunk.insert(chunk.end(), b.begin(), b.end());
        chunk.push_back(0);  // padding to an even size
    }
    Bytes out = {'R', 'I', 'F', 'F'};
    // The RIFF length leaves out its own first eight bytes but counts the WEBP name and any
    // padding: 4 + 14 = 18 for the lossless header, 4 + 18 = 22 for the extended one.
    const Bytes size = Le32(std::uint32_t(4 + chunk.size()));
    out.insert(out.end(), size.begin(), size.end());
    out.insert(out.end(), {'W', 'E', 'B', 'P'});
    out.insert(out.end(), chunk.begin(), chunk.end());
    return out;
}

// The two oversized headers have no picture data behind them, so the size named in the reason can
// come from the header alone. 65500 x 65500 is 4,290,250,000 pixels, which fits 32 unsigned bits
// but not a signed int.
TEST(WebpRows, ABadOrOversizedPictureIsRefusedWithWhyAndNothingHandedOn) {
    const Bytes lossy = Fixture("rgb-lossy.webp");
    struct TCase {
        const char* What;
        Bytes File;
        const char* Says;
    } cases[] = {
        {"a lossless header of 16384 x 16384", WebpHeader(16384, 16384, false), "16384 x 16384 pixels"},
        {"an extended header of 65500 x 65500", WebpHeader(65500, 65500, true), "65500 x 65500 pixels"},
        {"a lossy picture cut short", Bytes(lossy.begin(), lossy.begin() + 60), "the file ends before"},
        {"RIFF of no picture", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'E', 'B', 'P'}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        THeld held;
        std::string why;
        EXPECT_FALSE(ReadWebpRows(c.File.data(), c.File.size(), held, why));
        EXPECT_NE(why, "");
        EXPECT_NE(why.find(c.Says), std::string::npos) << why;
        // Even the lossy picture, whose header is whole, must be found short before Begin, so a
        // sink never has to undo a half-delivered WebP.
        EXPECT_EQ(held.Begins, 0);
    }
}

// Lets the reader, which takes a stdio stream, read from memory. The stream does not own the
// bytes, so b must outlive the call; the cast is needed because fmemopen takes a non-const
// pointer, and mode "rb" writes nothing. If no stream can be opened the result is false and why is
// left as it was. A default shrink asks for the whole picture.
bool ReadJpeg(const Bytes& b, THeld& held, std::string& why, TShrinkTo shrink = {}) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        fmemopen(const_cast<std::uint8_t*>(b.data()), b.size(), "rb"), std::fclose);
    return file && ReadJpegRows(file.get(), held, why, FacePictureBound, shrink);
}

TEST(JpegRows, TheExifOrientationTurnsThePictureUprightInAllEightCases) {
    // Stored 24 x 16; for each orientation, where the stored pixel (sx, sy) shows upright.
    const Bytes plain = EncodeJpeg(24, 16);
    // The reference is the decoded JPEG, not the gradient it was made from. Both readings then
    // carry the same compression losses, and the pixels can be compared exactly.
    THeld stored;
    std::string why;
    ASSERT_TRUE(ReadJpeg(plain, stored, why)) << why;
    constexpr int W = 24, H = 16;
    struct TCase {
        int Orientation;
        int UprightWidth;
        int (*X)(int sx, int sy, int w, int h);
        int (*Y)(int sx, int sy, int w, int h);
    } cases[] = {
        {1, 24, [](int sx, int, int, int) { return sx; }, [](int, int sy, int, int) { return sy; }},
        {2, 24, [](int sx, int, int sw, int) { return sw - 1 - sx; },
         [](int, int sy, int, int) { return sy; }},
        {3, 24, [](int sx, int, int sw, int) { return sw - 1 - sx; },
         [](int, int sy, int, int sh) { return sh - 1 - sy; }},
        {4, 24, [](int sx, int, int, int) { return sx; },
         [](int, int sy, int, int sh) { return sh - 1 - sy; }},
        {5, 16, [](int, int sy, int, int) { return sy; }, [](int sx, int, int, int) { return sx; }},
        {6, 16, [](int, int sy, int, int sh) { return sh - 1 - sy; },
         [](int sx, int, int, int) { return sx; }},
        {7, 16, [](int, int sy, int, int sh) { return sh - 1 - sy; },
         [](int sx, int, int sw, int) { return sw - 1 - sx; }},
        {8, 16, [](int, int sy, int, int) { return sy; },
         [](int sx, int, int sw, int) { return sw - 1 - sx; }},
    };
    for (const TCase& c : cases) {
        // The two byte orders must give the same picture, since the order concerns the EXIF
        // numbers and not the image data.
        for (bool big : {false, true}) {
            SCOPED_TRACE(std::to_string(c.Orientation) + (big ? " big-endian" : " little-endian"));
            // The pointer and the size come from two separate blocks. They agree because equal
            // arguments build equal blocks, and both temporaries last until the end of the whole
            // expression.
            EXPECT_EQ(
                ExifOrientation(ExifBlock(c.Orientation, big).data(), ExifBlock(c.Orientation, big).size()),
                c.Orientation);
            THeld upright;
            ASSERT_TRUE(ReadJpeg(WithExif(plain, ExifBlock(c.Orientation, big)), upright, why)) << why;
            ASSERT_EQ(upright.Picture.Width(), c.UprightWidth);
            // Turning keeps the pixel count of 384, so an upright width of 16 must go with a
            // height of 24.
            ASSERT_EQ(upright.Picture.Height(), W * H / c.UprightWidth);
            // Each stored pixel has a place of its own upright, so the loop covers the whole
            // turned picture. For orientation 6, stored (0, 0) shows at (15, 0) and stored (23,
            // 15) at (0, 23). Counting gives one failure a case instead of hundreds.
            int mismatches = 0;
            for (int sy = 0; sy < H; ++sy)
                for (int sx = 0; sx < W; ++sx)
                    mismatches += upright.Picture.Pixel(c.X(sx, sy, W, H), c.Y(sx, sy, W, H)) !=
                                  stored.Picture.Pixel(sx, sy);
            EXPECT_EQ(mismatches, 0);
        }
    }
}

TEST(JpegRows, ExifThatIsNotWhatItClaimsIsOrientationOne) {
    // The block is 40 bytes: the six of the Exif name, an eight-byte TIFF header, a two-byte
    // count, two entries of 12 bytes and a four-byte link. The offsets below follow from that, and
    // the cut at 30 falls between the orientation's tag and its type.
    const Bytes good = ExifBlock(6, false);
    Bytes pointsOut = good;
    // Past the name and four bytes into the TIFF header lies the low byte of the directory's
    // offset, so 8 becomes 240, counted from the start of that header.
    pointsOut[6 + 4] = 0xF0;  // the first directory far beyond the block
    Bytes wrongType = good;
    // This lands on byte 30, the low byte of the second entry's type: 3, a short, becomes 4.
    wrongType[6 + 8 + 2 + 12 + 2] = 4;  // the orientation as a long
    Bytes nine = ExifBlock(9, false);
    struct TCase {
        const char* What;
        Bytes Block;
    } cases[] = {
        {"cut inside the entries", Bytes(good.begin(), good.begin() + 30)},
        {"a directory beyond the block", pointsOut},
        {"the tag of another type", wrongType},
        {"a value out of range", nine},
        {"no TIFF byte order", Bytes{'E', 'x', 'i', 'f', 0, 0, 'X', 'X', 0, 42, 0, 0, 0, 8}},
        {"no Exif name", Bytes(good.begin() + 6, good.end())},
        {"empty", Bytes{}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Orientation 1 means the picture is shown as stored, so damaged EXIF costs a photo its
        // turning and not its loading. The empty case may pass a null pointer with size 0.
        EXPECT_EQ(ExifOrientation(c.Block.data(), c.Block.size()), 1);
    }
}

TEST(JpegRows, APhotoIsDecodedAtTheSmallestDctScaleThatStillGivesWhatIsNeeded) {
    const Bytes photo = EncodeJpeg(800, 600);
    const Bytes turned = WithExif(photo, ExifBlock(6, false));
    struct TCase {
        const char* What;
        // A pointer, so the cases share the two encoded photos, which outlive the loop.
        const Bytes* File;
        TShrinkTo Shrink;
        int Width, Height;
    } cases[] = {
        {"whole", &photo, {}, 800, 600},
        // 1/8 would give 100 x 75, one row short of covering a face
        {"to cover a face", &photo, {83, 76, true}, 200, 150},
        {"to fit a thumbnail", &photo, {128, 128, false}, 200, 150},
        {"to fit a view larger than the photo", &photo, {1000, 1000, false}, 800, 600},
        // upright 600 x 800: 75 x 100 covers 83 x 76? no, 75 < 83: 150 x 200
        {"turned, to cover a face", &turned, {83, 76, true}, 150, 200},
        {"turned, to fit 300 x 400", &turned, {300, 400, false}, 300, 400},
    };
    // The scales go in eighths. Fitting 800 x 600 into 128 x 128 needs 128 x 96: 1/8 gives 100 x
    // 75, too small, and 2/8 gives 200 x 150. The turned photo is judged by its upright size of
    // 600 x 800, for which 4/8 gives exactly 300 x 400.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        THeld held;
        std::string why;
        ASSERT_TRUE(ReadJpeg(*c.File, held, why, c.Shrink)) << why;
        EXPECT_EQ(held.Picture.Width(), c.Width);
        EXPECT_EQ(held.Picture.Height(), c.Height);
        EXPECT_EQ(held.Rows, c.Height);
    }
}

// A flat colour the gradient does not have at its middle, so one pixel tells which of the two
// pictures was decoded.
TColor AllRed(int, int, int, int) { return RGB(255, 0, 0); }

TEST(JpegRows, AThumbnailComesFromTheCamerasOwnSmallCopyWhenItShowsTheWholePicture) {
    const Bytes photo = EncodeJpeg(800, 600);
    const Bytes small = test::EncodeJpeg(160, 120, AllRed);
    const Bytes square = test::EncodeJpeg(160, 160, AllRed);
    // Only the small JPEG is cut. ExifWithThumbnail writes the shortened length, so the EXIF block
    // still agrees with itself and the damage appears on decoding the copy.
    Bytes damaged = small;
    damaged.resize(damaged.size() / 2);
    struct TCase {
        const char* What;
        Bytes File;
        TShrinkTo Shrink;
        int Width, Height;
        bool FromCopy;
    } cases[] = {
        // The copy decoded at 7/8, the smallest DCT scale that still gives 128 pixels.
        {"a thumbnail from the copy",
         WithExif(photo, test::ExifWithThumbnail(1, small)),
         {128, 128, false},
         140,
         105,
         true},
        {"turned as the picture is",
         WithExif(photo, test::ExifWithThumbnail(6, small)),
         {128, 128, false},
         105,
         140,
         true},
        {"a face from the picture itself",
         WithExif(photo, test::ExifWithThumbnail(1, small)),
         {83, 76, true},
         200,
         150,
         false},
        {"a view larger than the copy",
         WithExif(photo, test::ExifWithThumbnail(1, small)),
         {720, 720, false},
         800,
         600,
         false},
        {"a copy with bars",
         WithExif(photo, test::ExifWithThumbnail(1, square)),
         {128, 128, false},
         200,
         150,
         false},
        {"a damaged copy",
         WithExif(photo, test::ExifWithThumbnail(1, damaged)),
         {128, 128, false},
         200,
         150,
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        THeld held;
        std::string why;
        ASSERT_TRUE(ReadJpeg(c.File, held, why, c.Shrink)) << why;
        // For the damaged copy this shows that the failed attempt never reached the sink before
        // the reader turned to the picture itself.
        EXPECT_EQ(held.Begins, 1);
        EXPECT_EQ(held.Picture.Width(), c.Width);
        EXPECT_EQ(held.Picture.Height(), c.Height);
        const TColor middle = held.Picture.Pixel(c.Width / 2, c.Height / 2);
        // The gradient's middle is about half red and half green (400 * 255 / 800 = 127), far from
        // both limits, while the limits leave pure red room for JPEG losses.
        EXPECT_EQ(GetRValue(middle) > 240 && GetGValue(middle) < 20, c.FromCopy);
    }
}

TEST(JpegRows, AFileCutShortIsRefusedNotFilledInGrey) {
    // On data that runs out libjpeg by default just warns, supplies an end marker and fills the
    // rest, so the reader has to turn that into a refusal itself.
    const Bytes photo = EncodeJpeg(300, 200);
    // Cut in the middle of the picture's data, and just after its tables (the first scan begun).
    for (std::size_t keep : {photo.size() / 2, std::size_t(700)}) {
        SCOPED_TRACE(keep);
        THeld held;
        std::string why;
        // Nothing is asked of held here: unlike the WebP refusals, this test does not rule out
        // that rows were handed on before the end was missed.
        EXPECT_FALSE(ReadJpeg(Bytes(photo.begin(), photo.begin() + std::ptrdiff_t(keep)), held, why));
        EXPECT_EQ(why, "the file ends before the picture does");
    }
}

TEST(PictureFiles, EachKindIsToldByItsFirstBytesAndFittedOrMadeAFace) {
    struct TCase {
        const char* File;
        TPictureKind Kind;
    } cases[] = {{"rgb-lossless.webp", TPictureKind::WebP},
                 {"rgb.jpg", TPictureKind::Jpeg},
                 {"grey.png", TPictureKind::Png},
                 {"rgb24.bmp", TPictureKind::Bmp}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        const Bytes b = Fixture(c.File);
        // The kind is judged from the bytes alone; the file's name is not passed.
        EXPECT_EQ(PictureKindOf(b.data(), b.size()), c.Kind);
        const std::string path = std::string(ZORVANE_SOURCE_DIR) + "/tests/data/pictures/" + c.File;
        TPicture picture;
        std::string why;
        // A square picture fitted into 8 x 4 is bound by the height and keeps its shape, hence 4 x
        // 4.
        ASSERT_TRUE(LoadFittedPicture(path, 8, 4, picture, why)) << why;
        EXPECT_EQ(picture.Width(), 4);
        EXPECT_EQ(picture.Height(), 4);
        // The same picture object is loaded again, so the face must replace the fitted picture,
        // size included. A face comes out at 83 x 76 whatever the shape of its source.
        ASSERT_TRUE(LoadFacePicture(path, picture, why)) << why;
        EXPECT_EQ(picture.Width(), 83);
        EXPECT_EQ(picture.Height(), 76);
    }
    const Bytes text = {'h', 'e', 'l', 'l', 'o'};
    EXPECT_EQ(PictureKindOf(text.data(), text.size()), TPictureKind::None);
}

}  // namespace
}  // namespace zorvane
