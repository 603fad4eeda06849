// The real font engine: stand-in face sizes at 96 dpi, and drawing that stays inside the measured box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/font.h"
#include "platform/formats/text1251.h"

namespace zorvane {
namespace {

// Checks the font engine in two ways: Measure against known figures, and Draw against the box that
// Measure gives for the same font and text. The figures and the placements are parameters of two
// suites, while weight, empty text and antialiasing have single tests. A measured height of 0 is
// taken as a machine without a font file, and the tests that need glyphs then skip instead of
// failing.
struct TSizeCase {
    std::string_view Text;
    int Points;
    TFontStyle Style;
    int Width, Height;  // with DejaVu Sans Condensed, the stand-in for Tahoma
};

class FontEngineSizes : public ::testing::TestWithParam<TSizeCase> {};

TEST_P(FontEngineSizes, StandInMatchesLayoutFigures) {
    const TSizeCase& c = GetParam();
    TFont font;
    font.Size = c.Points;
    font.Style = c.Style;
    const TTextExtent e = FontEngine().Measure(font, c.Text);
    if (e.Height == 0) GTEST_SKIP() << "no font file on this machine";
    // A real Tahoma, if installed, is close to the stand-in but not equal: a few percent either way.
    EXPECT_NEAR(e.Width, c.Width, c.Width / 25 + 2);
    // The division is in whole numbers: a height of 311 allows 12 + 2 = 14 pixels either way, and
    // 38 allows 1 + 2 = 3. The added 2 keeps small figures from getting almost no slack.
    EXPECT_NEAR(e.Height, c.Height, c.Height / 25 + 2);
}

INSTANTIATE_TEST_SUITE_P(Figures, FontEngineSizes,
                         ::testing::Values(TSizeCase{"НАЧАТЬ ИГРУ"_w, 24, TFontStyle::Bold, 228, 38},
                                           TSizeCase{"ИГРА"_w, 200, TFontStyle::Bold, 716, 311},
                                           TSizeCase{"закончена"_w, 120, TFontStyle::Bold, 870, 187}));

TEST(FontEngine, BoldIsWiderThanRegular) {
    TFont regular, bold;
    // Size and text are the same for both fonts, so a difference in width can come only from the
    // style.
    regular.Size = bold.Size = 24;
    bold.Style = TFontStyle::Bold;
    const auto r = FontEngine().Measure(regular, "НАЧАТЬ ИГРУ"_w);
    const auto b = FontEngine().Measure(bold, "НАЧАТЬ ИГРУ"_w);
    if (r.Height == 0) GTEST_SKIP() << "no font file on this machine";
    EXPECT_GT(b.Width, r.Width);
}

// Each text is drawn in its own code: the same letters give the same pixels from Windows-1251 and from UTF-8,
// and UTF-8 carries letters that Windows-1251 lacks, each its own glyph rather than a replacement mark.
TEST(FontEngine, DrawsEachTextInItsOwnCode) {
    TFont font;
    font.Size = 24;
    font.Style = TFontStyle::Bold;
    font.Color = clWhite;
    const auto drawn = [&](TText text) {
        TSurface s(400, 60);
        FontEngine().Draw(s, 2, 2, font, text);
        return std::vector<std::uint16_t>(s.Pixels(), s.Pixels() + 400 * 60);
    };
    if (FontEngine().Measure(font, "A").Height == 0) GTEST_SKIP() << "no font file on this machine";
    EXPECT_EQ(drawn("ГЛАВНОЕ МЕНЮ"_w), drawn(TText("ГЛАВНОЕ МЕНЮ", TTextCode::Utf8)));
    const std::vector<std::uint16_t> umlauts = drawn(TText("ÄÖÜ ẞ É Ї Й Ñ", TTextCode::Utf8));
    EXPECT_NE(umlauts, drawn(TText("AOU ? E I И N", TTextCode::Utf8)));
    EXPECT_NE(drawn(TText("Ä", TTextCode::Utf8)), drawn(TText("Ö", TTextCode::Utf8)));
    EXPECT_EQ(FontEngine().Measure(font, TText("Ä", TTextCode::Utf8)).Width,
              FontEngine().Measure(font, "A").Width);
}

TEST(FontEngine, EmptyTextHasHeightButNoWidth) {
    TFont font;
    font.Size = 12;
    const auto e = FontEngine().Measure(font, "");
    EXPECT_EQ(e.Width, 0);
    TSurface s(50, 50);
    FontEngine().Draw(s, 10, 10, font, "");  // must not touch anything
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 50; ++x) ASSERT_EQ(s.Get(x, y), 0);
}

struct TDrawCase {
    int X, Y;  // where the text goes; some cases hang over the surface's edges
};

// Each placement runs as a test of its own, on a fresh surface of 300 by 120.
class FontEngineDraw : public ::testing::TestWithParam<TDrawCase> {};

TEST_P(FontEngineDraw, ChangesPixelsOnlyInsideMeasuredBox) {
    const TDrawCase c = GetParam();
    TFont font;
    font.Size = 24;
    font.Style = TFontStyle::Bold;
    font.Color = clWhite;
    const std::string_view text = "НАЧАТЬ ИГРУ"_w;
    const TTextExtent e = FontEngine().Measure(font, text);
    if (e.Height == 0) GTEST_SKIP() << "no font file on this machine";
    TSurface s(300, 120);
    const std::uint16_t background = ToRgb565(clMaroon);
    s.FillRect({0, 0, 300, 120}, background);
    FontEngine().Draw(s, c.X, c.Y, font, text);
    int inside = 0, white = 0;
    for (int y = 0; y < s.Height(); ++y) {
        for (int x = 0; x < s.Width(); ++x) {
            // The right and bottom edges are outside the box. It is not clipped to the surface, so
            // the same test serves text that starts at negative coordinates.
            const bool inBox = x >= c.X && x < c.X + e.Width && y >= c.Y && y < c.Y + e.Height;
            if (s.Get(x, y) == background) continue;
            ASSERT_TRUE(inBox) << "pixel changed outside the text box at " << x << "," << y;
            ++inside;
            if (s.Get(x, y) == ToRgb565(clWhite)) ++white;
        }
    }
    // Guards against a pass with nothing drawn: the part of the text still on the surface must
    // leave a visible number of pixels.
    EXPECT_GT(inside, 50);
    EXPECT_GT(white, 10);  // solid glyph cores in the font colour, not only antialiased edges
}

// With a box of about 228 by 38, the first placement fits, the second hangs over the left and top
// edges, and the third, reaching about (378, 138), over the right and bottom.
INSTANTIATE_TEST_SUITE_P(Placements, FontEngineDraw,
                         ::testing::Values(TDrawCase{20, 30}, TDrawCase{-40, -10}, TDrawCase{150, 100}));

TEST(FontEngine, AntialiasedEdgesBlendWithWhatIsUnder) {
    TFont font;
    font.Size = 24;
    font.Color = clWhite;
    TSurface s(300, 60);
    FontEngine().Draw(s, 0, 0, font, "ОБО"_w);
    bool partial = false;
    for (int y = 0; y < 60 && !partial; ++y)
        for (int x = 0; x < 300 && !partial; ++x) {
            const TColor c = s.ColorAt(x, y);
            // White text on a surface that starts at 0 gives red near 0 or near 255 unless an edge
            // was blended. The bound of 200 keeps nearly white pixels from counting.
            partial = GetRValue(c) > 0 && GetRValue(c) < 200;
        }
    if (FontEngine().Measure(font, "О"_w).Height == 0) GTEST_SKIP() << "no font file on this machine";
    EXPECT_TRUE(partial);
}

}  // namespace
}  // namespace zorvane
