// The hatched button, pixel by pixel against an independent model of its stripes, box and caption.
#include <gtest/gtest.h>

#include <string>

#include "platform/display.h"
#include "platform/formats/text1251.h"
#include "screens/iface.h"
#include "tests/unit/test_fixture.h"

namespace zorvane {
namespace {

constexpr TColor Background = RGB(0, 0, 255);  // a colour the button never uses, so untouched pixels show

struct TButtonCase {
    int X, Y, Width;
    bool Active, Phase;
    std::string_view Caption;
};

void PrintTo(const TButtonCase& c, std::ostream* os) {
    *os << "x" << c.X << " y" << c.Y << " w" << c.Width << (c.Active ? " active" : " inactive")
        << (c.Phase ? " phase" : " no-phase") << " \"" << Cp1251ToUtf8(c.Caption) << "\"";
}

TFont CaptionFont(TColor colour) { return test::TahomaFont(24, TFontStyle::Bold, colour); }

// What the button must look like, built from the stripe rule and the box geometry, not from line drawing.
TSurface Expected(const TButtonCase& c) {
    TSurface s(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight);
    s.Fill(Background);
    const std::uint16_t stripe = ToRgb565(c.Active ? clYellow : clOlive);
    for (int y = c.Y + 1; y <= c.Y + 60; ++y)
        for (int x = c.X; x < c.X + c.Width; ++x) {
            const bool even = (((x - c.X) + (y - c.Y)) / 20) % 2 == 0;
            if (even != c.Phase) s.Set(x, y, stripe);
        }
    TCanvas canvas(s);
    canvas.Pen.Color = c.Active ? clWhite : clGray;
    canvas.Brush.Color = clBlack;
    canvas.Rectangle(c.X + 13, c.Y + 13, c.X + c.Width - 13, c.Y + 47);
    canvas.Brush.Style = TBrushStyle::Clear;
    canvas.Font = CaptionFont(c.Active ? clRed : clMaroon);
    const TTextExtent e = canvas.TextExtent(c.Caption);
    canvas.TextOut(c.X + (c.Width - e.Width) / 2, c.Y + 28 - e.Height / 2, c.Caption);
    return s;
}

TSurface Drawn(const TButtonCase& c) {
    TDXDraw draw(nullptr);
    draw.Surface.Fill(Background);
    DrawButton(draw, c.X, c.Y, c.Width, c.Active, c.Phase, c.Caption);
    return draw.Surface;
}

// The first differing pixel, or an empty string when the surfaces match.
std::string FirstDifference(const TSurface& a, const TSurface& b) {
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Get(x, y) != b.Get(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): drawn " +
                       std::to_string(a.Get(x, y)) + ", expected " + std::to_string(b.Get(x, y));
    return {};
}

class ButtonPixels : public ::testing::TestWithParam<TButtonCase> {};

TEST_P(ButtonPixels, MatchTheStripeRuleTheBoxAndTheCentredCaption) {
    const TButtonCase& c = GetParam();
    EXPECT_EQ(FirstDifference(Drawn(c), Expected(c)), "");
}

INSTANTIATE_TEST_SUITE_P(
    WidthsAndPhases, ButtonPixels,
    ::testing::Values(
        TButtonCase{242, 375, 540, false, false, "НАЧАТЬ ИГРУ"_w},
        TButtonCase{242, 435, 540, true, true, "ЛУЧШАЯ ПЯТЕРКА"_w},
        TButtonCase{242, 495, 540, true, false, "ОПЦИИ"_w},
        TButtonCase{242, 555, 540, false, true, "ПОМОЩЬ"_w}, TButtonCase{574, 670, 400, false, false, "OK"_w},
        TButtonCase{50, 670, 400, true, false, "ГЛАВНОЕ МЕНЮ"_w},
        TButtonCase{347, 440, 60, false, false, "<"_w}, TButtonCase{590, 440, 60, true, true, ">"_w},
        TButtonCase{101, 7, 140, true, false, "ЗВУКИ"_w}, TButtonCase{101, 7, 140, false, true, "ЗВУКИ"_w},
        TButtonCase{300, 300, 20, false, false, ""},
        // wider than the button: the caption starts left of X and runs past its right edge
        TButtonCase{480, 200, 60, true, false, "ВЫБОР СЛОЖНОСТИ"_w},
        TButtonCase{480, 200, 140, false, true, "ЛУЧШАЯ ПЯТЕРКА"_w}));

class ButtonGuard : public ::testing::TestWithParam<int> {};

TEST_P(ButtonGuard, WidthNotAMultipleOfTwentyDrawsNothing) {
    const TButtonCase c{242, 375, GetParam(), true, false, "НАЧАТЬ ИГРУ"_w};
    TSurface untouched(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight);
    untouched.Fill(Background);
    EXPECT_EQ(FirstDifference(Drawn(c), untouched), "");
}

INSTANTIATE_TEST_SUITE_P(Widths, ButtonGuard, ::testing::Values(50, 1, 19, 21, 59, 61, 399, 530, 545, -7));

// Adjacent buttons of opposite phase, 60 rows apart, run their stripes on without a break.
TEST(Button, StackedButtonsOfAlternatingPhaseJoin) {
    TDXDraw draw(nullptr);
    draw.Surface.Fill(Background);
    DrawButton(draw, 242, 375, 540, false, false, "");
    DrawButton(draw, 242, 435, 540, false, true, "");
    const std::uint16_t olive = ToRgb565(clOlive);
    for (int y = 376; y <= 495; ++y)
        for (int x = 242; x < 782; ++x) {
            const bool inBox = (x >= 255 && x < 769) && ((y >= 388 && y < 422) || (y >= 448 && y < 482));
            if (inBox) continue;
            const bool painted = draw.Surface.Get(x, y) == olive;
            ASSERT_EQ(painted, (((x - 242) + (y - 375)) / 20) % 2 == 0) << x << ", " << y;
        }
}

// (Width - w) div 2 truncates toward zero: for an odd negative difference the caption sits one pixel right of
// where a floor would put it. The pixels outside the button show only the caption, so compare them there.
TEST(Button, WideCaptionOffsetTruncatesTowardZero) {
    TSurface probe(10, 10);
    TCanvas canvas(probe);
    canvas.Font = CaptionFont(clRed);
    std::string_view caption;
    int w = 0;
    for (std::string_view candidate :
         {"ВЫБОР СЛОЖНОСТИ"_w, "ЛУЧШАЯ ПЯТЕРКА"_w, "НАЧАТЬ ИГРУ"_w, "ГЛАВНОЕ МЕНЮ"_w, "СЛОЖНОСТЬ"_w,
          "О ПРОГРАММЕ"_w, "ЦЕЛЬ ИГРЫ"_w, "ПОМОЩЬ"_w, "ЖЕРТВА"_w}) {
        w = canvas.TextWidth(candidate);
        if (w > 60 && w % 2 == 1) {
            caption = candidate;
            break;
        }
    }
    if (caption.empty()) GTEST_SKIP() << "no caption of odd width in this font";
    const int x0 = 480, y0 = 200;
    const TSurface drawn = Drawn({x0, y0, 60, true, false, caption});
    ASSERT_LT((60 - w) / 2, 0);
    const int h = canvas.TextHeight(caption);
    for (int shift : {0, -1}) {
        TSurface ref(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight);
        ref.Fill(Background);
        TCanvas rc(ref);
        rc.Brush.Style = TBrushStyle::Clear;
        rc.Font = CaptionFont(clRed);
        rc.TextOut(x0 + (60 - w) / 2 + shift, y0 + 28 - h / 2, caption);
        bool same = true;
        for (int y = y0; y < y0 + 62 && same; ++y)
            for (int x = 0; x < x0 && same; ++x) same = drawn.Get(x, y) == ref.Get(x, y);
        EXPECT_EQ(same, shift == 0) << "shift " << shift << ", width " << w;
    }
}

TEST(Button, LeavesTheCanvasWithClearBrushAndTheCaptionFont) {
    TDXDraw draw(nullptr);
    DrawButton(draw, 242, 375, 540, true, false, "ОПЦИИ"_w);
    EXPECT_EQ(draw.Canvas.Brush.Style, TBrushStyle::Clear);
    EXPECT_EQ(draw.Canvas.Font.Name, "Tahoma");
    EXPECT_EQ(draw.Canvas.Font.Size, 24);
    EXPECT_EQ(draw.Canvas.Font.Style, TFontStyle::Bold);
    EXPECT_EQ(draw.Canvas.Font.Color, clRed);
}

}  // namespace
}  // namespace zorvane
