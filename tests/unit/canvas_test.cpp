// The canvas's drawing rules: exclusive rectangle edges, lines without their end point, text boxes.
#include <gtest/gtest.h>

#include <vector>

#include "platform/canvas.h"
#include "platform/formats/text1251.h"
#include "platform/image_list.h"

namespace zorvane::test {
namespace {

// Checks drawing by reading pixels back from a TSurface in memory, against counts and positions
// worked out by hand. The canvas tests share a fixture that starts each one on a black 64 x 48
// surface, so a pixel of another colour was put there by the test. The image list tests draw one
// small keyed picture at positions inside, across and beyond the edges of a 1024 x 768 surface and
// compare the whole surface. The last test covers text conversion between UTF-8 and Windows-1251.
struct TCanvasFixture : ::testing::Test {
    TSurface Surface{64, 48};
    // Declared after Surface because it is constructed from it, and members are initialised in
    // declaration order.
    TCanvas Canvas{Surface};
    void SetUp() override { Surface.Fill(clBlack); }
    // Colours are compared as stored, in 16 bits, so two that round to the same value count as
    // equal.
    bool Is(int x, int y, TColor c) const { return Surface.Get(x, y) == ToRgb565(c); }
    int Count(TColor c) const {
        int n = 0;
        for (int y = 0; y < Surface.Height(); ++y)
            for (int x = 0; x < Surface.Width(); ++x) n += Is(x, y, c);
        return n;
    }
};

TEST_F(TCanvasFixture, RectangleCoversUpToButNotIncludingItsSecondCorner) {
    Canvas.Pen.Color = clWhite;
    Canvas.Brush.Color = clRed;
    Canvas.Rectangle(10, 5, 20, 9);
    EXPECT_TRUE(Is(10, 5, clWhite));
    EXPECT_TRUE(Is(19, 8, clWhite));
    EXPECT_TRUE(Is(20, 8, clBlack));
    EXPECT_TRUE(Is(19, 9, clBlack));
    EXPECT_TRUE(Is(15, 6, clRed));
    // The box is 10 x 4 pixels: two full rows of 10, then two more pixels in each side column; the
    // inside is 8 x 2.
    EXPECT_EQ(Count(clWhite), 2 * 10 + 2 * 2);
    EXPECT_EQ(Count(clRed), 8 * 2);
}

TEST_F(TCanvasFixture, CornersInEitherOrderCoverTheSamePixels) {
    Canvas.Pen.Color = clWhite;
    Canvas.Brush.Color = clRed;
    Canvas.Rectangle(20, 9, 10, 5);
    const TSurface swapped = Surface;
    Surface.Fill(clBlack);
    Canvas.Rectangle(10, 5, 20, 9);
    // 64 * 48 must stay the size of the fixture's surface, since raw pointers carry no bound.
    EXPECT_EQ(std::vector<std::uint16_t>(swapped.Pixels(), swapped.Pixels() + 64 * 48),
              std::vector<std::uint16_t>(Surface.Pixels(), Surface.Pixels() + 64 * 48));
}

TEST_F(TCanvasFixture, ClearBrushLeavesTheInsideUntouched) {
    // The lime pixel shows that the inside is skipped; on black alone, a black fill would go
    // unseen.
    Surface.Set(15, 6, ToRgb565(clLime));
    Canvas.Pen.Color = clWhite;
    Canvas.Brush.Style = TBrushStyle::Clear;
    Canvas.Rectangle(10, 5, 20, 9);
    EXPECT_TRUE(Is(15, 6, clLime));
    EXPECT_TRUE(Is(16, 6, clBlack));
}

TEST_F(TCanvasFixture, RectangleIsClippedToTheSurface) {
    Canvas.Pen.Color = clWhite;
    Canvas.Brush.Color = clRed;
    Canvas.Rectangle(-5, -5, 1000, 1000);
    EXPECT_EQ(Count(clWhite), 0) << "its outline lies outside";
    EXPECT_EQ(Count(clRed), 64 * 48) << "the inside is the brush";
}

struct TLineCase {
    int X1, Y1, X2, Y2, Pixels;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class LineCoverage : public TCanvasFixture, public ::testing::WithParamInterface<TLineCase> {};

TEST_P(LineCoverage, IncludesTheStartAndLeavesOutTheEnd) {
    const TLineCase c = GetParam();
    Canvas.Pen.Color = clYellow;
    Canvas.MoveTo(c.X1, c.Y1);
    Canvas.LineTo(c.X2, c.Y2);
    EXPECT_EQ(Count(clYellow), c.Pixels);
    // A line of no length paints nothing, not even its start.
    if (c.Pixels > 0) {
        EXPECT_TRUE(Is(c.X1, c.Y1, clYellow));
    }
    EXPECT_TRUE(Is(c.X2, c.Y2, clBlack));
    // The pen moves to the end although that pixel is left unpainted, so a following LineTo starts
    // by painting it.
    EXPECT_EQ(Canvas.PenX(), c.X2);
    EXPECT_EQ(Canvas.PenY(), c.Y2);
}

// Pixels is the larger of the two distances: 20 across and 7 down give 20. Both ends of each line
// lie on the surface, so clipping cannot lower a count.
INSTANTIATE_TEST_SUITE_P(Lines, LineCoverage,
                         ::testing::Values(TLineCase{5, 40, 5, 29, 11},   // a grass blade: upwards
                                           TLineCase{3, 3, 13, 3, 10},    // horizontal
                                           TLineCase{2, 30, 32, 0, 30},   // 45 degrees, rising
                                           TLineCase{7, 7, 7, 7, 0},      // nothing at all
                                           TLineCase{0, 0, 20, 7, 20}));  // shallow: one pixel a column

TEST_F(TCanvasFixture, SolidBrushPutsABoxBehindTextClearBrushDoesNot) {
    Canvas.Font.Size = 12;
    Canvas.Font.Color = clWhite;
    const std::string_view text = "Жж"_w;
    const TTextExtent e = Canvas.TextExtent(text);
    ASSERT_GT(e.Width, 0);
    ASSERT_GT(e.Height, 0);
    Canvas.Brush.Color = clRed;
    Canvas.Brush.Style = TBrushStyle::Solid;
    Canvas.TextOut(2, 2, text);
    EXPECT_TRUE(Is(2, 2, clRed)) << "top-left corner of the box";
    // A glyph may reach this corner, so any colour but black passes.
    EXPECT_TRUE(Is(2 + e.Width - 1, 2 + e.Height - 1, clRed) ||
                !Is(2 + e.Width - 1, 2 + e.Height - 1, clBlack));
    EXPECT_TRUE(Is(2 + e.Width, 2, clBlack));
    EXPECT_TRUE(Is(1, 2, clBlack));

    Surface.Fill(clBlack);
    Canvas.Brush.Style = TBrushStyle::Clear;
    Canvas.TextOut(2, 2, text);
    EXPECT_EQ(Count(clRed), 0);
    EXPECT_GT(Count(clWhite), 0);
}

// A 4 x 3 picture of distinct colours, one of them the key, as the image lists draw it on the full back
// surface.
struct TClipCase {
    // Becomes part of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* Name;
    int X, Y;
};

class ImageListClipping : public ::testing::TestWithParam<TClipCase> {
  protected:
    static constexpr int W = 1024, H = 768;
    TDXImageList List;
    void SetUp() override {
        TPicture p(4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) p.SetPixel(x, y, RGB(40 * x + 8, 60 * y + 8, 200));
        p.SetPixel(1, 1, clFuchsia);
        List.Add("dots", p, true, clFuchsia);
    }
    // Every pixel of the surface: the picture's where it lands (the key left out), grey everywhere else.
    static void ExpectOnly(const TSurface& s, int x0, int y0, const TPicture& p, bool keyed) {
        int wrong = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                std::uint16_t want = ToRgb565(clGray);
                const int sx = x - x0, sy = y - y0;
                // The loops walk the surface, so parts of the picture beyond it are not looked up:
                // at X 1022 only its columns 0 and 1 are compared.
                if (sx >= 0 && sy >= 0 && sx < p.Width() && sy < p.Height() &&
                    !(keyed && p.Pixel(sx, sy) == clFuchsia))
                    want = ToRgb565(p.Pixel(sx, sy));
                wrong += s.Get(x, y) != want;
            }
        EXPECT_EQ(wrong, 0);
    }
};

TEST_P(ImageListClipping, DrawKeepsToTheSurfaceAtEveryEdge) {
    TSurface s(W, H);
    s.Fill(clGray);
    List.Draw(s, GetParam().X, GetParam().Y, 0);
    ExpectOnly(s, GetParam().X, GetParam().Y, List.Items[0].Picture, true);
}

TEST_P(ImageListClipping, StretchDrawKeepsToTheSurfaceAtEveryEdge) {
    // Stretched to twice its size: each picture pixel covers 2 x 2.
    TSurface s(W, H);
    s.Fill(clGray);
    const int x = GetParam().X, y = GetParam().Y;
    List.StretchDraw(s, {x, y, x + 8, y + 6}, 0);
    TPicture twice(8, 6);
    for (int py = 0; py < 6; ++py)
        for (int px = 0; px < 8; ++px) twice.SetPixel(px, py, List.Items[0].Picture.Pixel(px / 2, py / 2));
    // keyed is false because stretching paints the key colour too: the 2 x 2 fuchsia block at (2,
    // 2) of the doubled picture is expected on the surface.
    ExpectOnly(s, x, y, twice, false);
}

// The offsets suit both sizes: -8 and -6 put even the doubled 8 x 6 picture just outside, and
// (1021, 766) leaves 3 columns and 2 rows of either in view.
INSTANTIATE_TEST_SUITE_P(
    Edges, ImageListClipping,
    ::testing::Values(TClipCase{"Inside", 10, 10}, TClipCase{"TopLeftCorner", -2, -1},
                      TClipCase{"LeftEdge", -3, 300}, TClipCase{"TopEdge", 500, -2},
                      TClipCase{"RightEdge", 1022, 300}, TClipCase{"BottomEdge", 500, 766},
                      TClipCase{"BottomRightCorner", 1021, 766}, TClipCase{"WhollyLeft", -8, 10},
                      TClipCase{"WhollyAbove", 10, -6}, TClipCase{"WhollyRight", 1024, 10},
                      TClipCase{"WhollyBelow", 10, 768}, TClipCase{"FarAway", -100000, 100000}),
    [](const auto& param) { return std::string(param.param.Name); });

// An empty source leaves nothing to scale from, so even a StretchDraw over the whole surface must
// change no pixel.
TEST(ImageList, PicturesWithoutRowsOrColumnsDrawNothing) {
    TDXImageList list;
    list.Add("no rows", TPicture(5, 0), false, clBlack);
    list.Add("no columns", TPicture(0, 5), false, clBlack);
    TSurface s(16, 16);
    s.Fill(clGray);
    for (int i = 0; i < 2; ++i) {
        list.Draw(s, 2, 2, i);
        list.StretchDraw(s, {0, 0, 16, 16}, i);
    }
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(s.Get(x, y), ToRgb565(clGray)) << x << "," << y;
}

TEST(Text1251, LiteralsAndConversionsRoundTrip) {
    EXPECT_EQ("ИГРА"_w, std::string_view("\xC8\xC3\xD0\xC0"));
    EXPECT_EQ("Ёё"_w, std::string_view("\xA8\xB8"));
    EXPECT_EQ(Cp1251ToUtf8("\xCF\xF3\xF1\xF2\xEE"), "Пусто");
    // The expected literal is split because a 5 right after \xB9 would be read as part of the hex
    // escape.
    EXPECT_EQ(Utf8ToCp1251("Жук №5"),
              "\xC6\xF3\xEA \xB9"
              "5");
    // A well-formed character outside the set gives one question mark whatever its length: these
    // six bytes give two.
    EXPECT_EQ(Utf8ToCp1251("日本"), "??") << "characters outside the set";
    EXPECT_EQ(Utf8ToCp1251("\xE2\x82"), "??") << "each byte of a cut-off sequence";
    // Forms that well-made UTF-8 never holds are malformed, byte by byte, not the characters they spell.
    const std::pair<std::string_view, std::string_view> illFormed[] = {
        {"\xC0\x80", "??"},                 // an overlong zero
        {"\xC0\xA2", "??"},                 // an overlong quote
        {"\xE0\x80\x8A", "???"},            // an overlong line end
        {"\xF0\x80\x81\x81", "????"},       // an overlong letter
        {"\xED\xA0\x80", "???"},            // half of a surrogate pair
        {"\xF4\x90\x80\x80", "????"},       // beyond the last code point
        {"\xC2\xA0\xE0\xA0\x80", "\xA0?"},  // the shortest forms themselves are fine
    };
    for (const auto& [in, want] : illFormed) EXPECT_EQ(Utf8ToCp1251(in), want) << testing::PrintToString(in);
    for (int b = 0; b < 256; ++b) {
        if (b == 0x98) continue;  // the one unassigned byte
        // The count form keeps byte 0 as a one-byte string.
        const std::string one(1, static_cast<char>(b));
        EXPECT_EQ(Utf8ToCp1251(Cp1251ToUtf8(one)), one) << b;
    }
}

}  // namespace
}  // namespace zorvane::test
