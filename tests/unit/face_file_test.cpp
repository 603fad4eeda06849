// face.dxg: faces come back as they were written, and every damaged or hostile file is refused with a reason.
#include <gtest/gtest.h>

#include <functional>

#include "platform/formats/face_file.h"
#include "platform/formats/text1251.h"

namespace zorvane {
namespace {

// The colour carries the coordinates, so a picture that comes back shifted or mirrored differs
// from this one. Both sides must stay within 256 for RGB to hold them, as 83 and 76 do.
TPicture Checker(int w, int h) {
    TPicture p(w, h, 24);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.SetPixel(x, y, (x + y) % 2 ? RGB(x, y, 99) : clBlack);
    return p;
}

// The pictures are 83 x 76, the size the reader hands back, so no scaling blurs them and they can
// be compared pixel for pixel. The names cover Cyrillic, plain ASCII and none at all, and the
// opaque face has a key of its own to show that the key is kept there too.
std::vector<TFaceEntry> SampleFaces() {
    return {{std::string("ТЁТЯ МОТЯ"_w), Checker(83, 76), true, clBlack},
            {"BOSS", Checker(83, 76), false, RGB(1, 2, 3)},
            {"", Checker(83, 76), true, clFuchsia}};
}

// A picture of vertical bands, left to right, each the given number of columns wide.
TPicture Bands(int h, const std::vector<std::pair<int, TColor>>& bands) {
    int w = 0;
    for (const auto& b : bands) w += b.first;
    TPicture p(w, h, 24);
    int x0 = 0;
    for (const auto& [width, colour] : bands) {
        for (int x = x0; x < x0 + width; ++x)
            for (int y = 0; y < h; ++y) p.SetPixel(x, y, colour);
        x0 += width;
    }
    return p;
}

// EXPECT rather than ASSERT, since gtest's ASSERT can only return from void functions. A failed
// write is reported with its reason and the caller goes on with whatever bytes there are.
std::vector<std::uint8_t> Written(const std::vector<TFaceEntry>& faces) {
    std::vector<std::uint8_t> out;
    std::string why;
    EXPECT_TRUE(WriteFaceFile(faces, out, why)) << why;
    return out;
}

TEST(FaceFile, FacesComeBackWithNamePictureTransparencyAndKey) {
    const auto faces = SampleFaces();
    const auto bytes = Written(faces);
    std::vector<TFaceEntry> back;
    std::string why;
    ASSERT_TRUE(ReadFaceFile(bytes.data(), bytes.size(), back, why)) << why;
    ASSERT_EQ(back.size(), faces.size());
    for (std::size_t i = 0; i < faces.size(); ++i) {
        EXPECT_EQ(back[i].Name, faces[i].Name);
        EXPECT_EQ(back[i].Transparent, faces[i].Transparent);
        EXPECT_EQ(back[i].Key, faces[i].Key);
        // The sides are asserted first, so that the loop below asks for no pixel outside the
        // picture that came back.
        ASSERT_EQ(back[i].Picture.Width(), faces[i].Picture.Width());
        ASSERT_EQ(back[i].Picture.Height(), faces[i].Picture.Height());
        for (int y = 0; y < faces[i].Picture.Height(); ++y)
            for (int x = 0; x < faces[i].Picture.Width(); ++x)
                ASSERT_EQ(back[i].Picture.Pixel(x, y), faces[i].Picture.Pixel(x, y));
    }
}

TEST(FaceFile, AFaceOfAnotherSizeIsScaledToCoverTheWindowAndCroppedAboutItsCentre) {
    struct TPoint {
        int X, Y;
        TColor Colour;
    };
    // Exactly twice 83 x 76, so each pixel of the result comes from a block of 2 x 2. Column 41
    // takes source columns 82 and 83, one red and one lime, hence RGB(127, 127, 0): 255 / 2
    // rounded down.
    TPicture quarters(166, 152, 24);
    for (int y = 0; y < 152; ++y)
        for (int x = 0; x < 166; ++x)
            quarters.SetPixel(x, y, y < 76 ? (x < 83 ? clRed : clLime) : (x < 83 ? RGB(0, 0, 255) : clWhite));
    // The larger of the two ratios is the scale. 5 x 4 grows by 76 / 4 = 19 to 95 x 76 and loses 6
    // columns at each side, which leaves lime at about columns 32 to 50, around the 41 tested. 249
    // x 76 keeps its scale and loses 83 columns at each side, so only lime remains.
    struct TCase {
        const char* What;
        TPicture Picture;
        std::vector<TPoint> Points;
    } cases[] = {
        {"5 x 4 grows",
         Bands(4, {{2, clRed}, {1, clLime}, {2, clWhite}}),
         {{0, 0, clRed}, {41, 38, clLime}, {82, 75, clWhite}}},
        {"twice the size halves, averaging",
         quarters,
         {{0, 0, clRed},
          {82, 0, clLime},
          {0, 75, RGB(0, 0, 255)},
          {82, 75, clWhite},
          {41, 0, RGB(127, 127, 0)}}},
        {"three times as wide keeps the middle",
         Bands(76, {{83, clRed}, {83, clLime}, {83, clWhite}}),
         {{0, 0, clLime}, {82, 75, clLime}}},
        {"the largest side", Bands(1024, {{512, clRed}, {512, clWhite}}), {{0, 0, clRed}, {82, 75, clWhite}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const auto bytes = Written({{"A", c.Picture, false, clBlack}});
        std::vector<TFaceEntry> back;
        std::string why;
        ASSERT_TRUE(ReadFaceFile(bytes.data(), bytes.size(), back, why)) << why;
        ASSERT_EQ(back.size(), 1u);
        ASSERT_EQ(back[0].Picture.Width(), 83);
        ASSERT_EQ(back[0].Picture.Height(), 76);
        for (const TPoint& p : c.Points)
            EXPECT_EQ(back[0].Picture.Pixel(p.X, p.Y), p.Colour) << p.X << "," << p.Y;
    }
}

TEST(FaceFile, AFileOfNoFacesIsReadAsNone) {
    const auto bytes = Written({});
    // The entry already in the list shows that the reader empties it rather than adding to it.
    std::vector<TFaceEntry> back{{"x", Checker(1, 1), false, 0}};
    std::string why;
    EXPECT_TRUE(ReadFaceFile(bytes.data(), bytes.size(), back, why));
    EXPECT_TRUE(back.empty());
}

// Writes v lowest byte first, over four bytes that must already exist: 1025 becomes 01 04 00 00.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}

TEST(FaceFile, DamagedFilesAreRefusedWithAReason) {
    const auto good = Written({{"AB", Checker(3, 2), true, clBlack}});
    // Offsets in the one-face file: header 0..7, nameLen 8, name 9..10, flag 11, key 12..15, bmpLen 16..19.
    struct TCase {
        const char* What;
        // Edits a copy of the good file, and may change its length. The bitmap starts at 20, so
        // its true length is b.size() - 20: one less leaves a byte over, and b.size() asks for 20
        // too many. 20 + 18 is the width field of the BMP header.
        std::function<void(std::vector<std::uint8_t>&)> Spoil;
    } cases[] = {
        {"magic", [](auto& b) { b[0] = 'X'; }},
        {"version 2", [](auto& b) { b[4] = 2; }},
        {"more faces than stored", [](auto& b) { b[6] = 2; }},
        {"257 faces", [](auto& b) { b[6] = 1, b[7] = 1; }},
        {"name of 65 bytes", [](auto& b) { b[8] = 65; }},
        {"name with a control character", [](auto& b) { b[9] = '\n'; }},
        {"transparency 2", [](auto& b) { b[11] = 2; }},
        {"key with a top byte", [](auto& b) { b[15] = 1; }},
        {"bitmap longer than allowed", [](auto& b) { Put32(b, 16, (4u << 20) + 1); }},
        {"bitmap longer than the file", [](auto& b) { Put32(b, 16, std::uint32_t(b.size())); }},
        {"bitmap shorter than stored", [](auto& b) { Put32(b, 16, std::uint32_t(b.size() - 21)); }},
        {"not a bitmap inside", [](auto& b) { b[20] = 'X'; }},
        {"bytes after the last face", [](auto& b) { b.push_back(0); }},
        {"a face wider than 1024 inside", [](auto& b) { Put32(b, 20 + 18, 1025); }},
        {"larger than a whole face file may be", [](auto& b) { b.resize(MaxFaceFileBytes + 1); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        auto b = good;
        c.Spoil(b);
        std::vector<TFaceEntry> back;
        std::string why;
        EXPECT_FALSE(ReadFaceFile(b.data(), b.size(), back, why));
        EXPECT_FALSE(why.empty());
        // Holds even where the fault comes after a face that is itself whole, as with the extra
        // byte at the end.
        EXPECT_TRUE(back.empty());
    }
}

TEST(FaceFile, EveryTruncationIsRefused) {
    const auto b = Written(SampleFaces());
    // From the empty file to one byte short of the whole. A cut exactly between two faces must
    // fail too, because the header still promises three.
    for (std::size_t n = 0; n < b.size(); ++n) {
        std::vector<TFaceEntry> back;
        std::string why;
        ASSERT_FALSE(ReadFaceFile(b.data(), n, back, why)) << n;
        ASSERT_TRUE(back.empty());
    }
}

TEST(FaceFile, WriterRefusesWhatTheReaderWouldRefuse) {
    struct TCase {
        const char* What;
        // Each list breaks one limit and keeps the others: the wide picture is one pixel high, and
        // the 257 faces are 1 x 1 with a valid name.
        std::vector<TFaceEntry> Faces;
    } cases[] = {
        {"name of 65 bytes", {{std::string(65, 'A'), Checker(2, 2), false, 0}}},
        {"name with a tab", {{"A\tB", Checker(2, 2), false, 0}}},
        {"empty picture", {{"A", TPicture(), false, 0}}},
        {"picture too wide", {{"A", TPicture(1025, 1, 24), false, 0}}},
        {"257 faces", std::vector<TFaceEntry>(257, {"A", Checker(1, 1), false, 0})},
    };
    for (const TCase& c : cases) {
        std::vector<std::uint8_t> out;
        std::string why;
        EXPECT_FALSE(WriteFaceFile(c.Faces, out, why)) << c.What;
        EXPECT_FALSE(why.empty()) << c.What;
    }
}

}  // namespace
}  // namespace zorvane
