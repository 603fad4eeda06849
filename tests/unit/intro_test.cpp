// The opening sequence: the dedication, the intro and its notice, and every frame of the zoom into the menu.
#include "screens/intro.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>

#include "platform/formats/text1251.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

// The frame formulas as floating point, rounded by the current mode: to nearest, halves to even.
TZoomFrame FrameByFormula(int k) {
    // Worked for k = 1: n is 918, left is 106 / 2 = 53, top is 15 + 112 = 127, height rounds
    // 503.07 to 503, and grey is 255 - 6 = 249.
    const int n = 927 - 9 * k;
    // Integer division drops the half when n is odd: 927 leaves 97, so the picture has 48 pixels
    // on its left and 49 on its right.
    const int left = (1024 - n) / 2;
    const int top = 15 + static_cast<int>(std::nearbyint((n - 547) * 115.0 / 380.0));
    const int height = static_cast<int>(std::nearbyint(n * 508.0 / 927.0));
    // 927 - n is 9 * k, so grey falls by exactly 6 a frame and the cast has no fraction to cut
    // off.
    const int grey = static_cast<int>(255 - (927 - n) / 1.5);
    return {n, {left, top, left + n, top + height}, grey};
}

TEST(ZoomFrames, EveryFrameFollowsTheFormulas) {
    // nearbyint follows the current rounding mode. In another mode the expected figures themselves
    // would shift, so the mode is checked before they are used.
    ASSERT_EQ(std::fegetround(), FE_TONEAREST);
    for (int k = 0; k < ZoomFrames; ++k) {
        const TZoomFrame want = FrameByFormula(k), got = ZoomFrame(k);
        EXPECT_EQ(got.N, want.N) << k;
        EXPECT_EQ(got.Picture.Left, want.Picture.Left) << k;
        EXPECT_EQ(got.Picture.Top, want.Picture.Top) << k;
        EXPECT_EQ(got.Picture.Right, want.Picture.Right) << k;
        EXPECT_EQ(got.Picture.Bottom, want.Picture.Bottom) << k;
        EXPECT_EQ(got.Grey, want.Grey) << k;
        EXPECT_EQ(got.N % 9, 0) << k;
    }
    // 927 - 9 * 42 is 549, which makes 43 frames. One more would give 540, below the 547 at which
    // the formula for the top reaches its final 15.
    EXPECT_EQ(ZoomFrame(ZoomFrames - 1).N, 549) << "the last multiple of 9 above 547";
}

// Figures for one frame written out as numbers, a check that does not lean on FrameByFormula: a
// mistake shared by both formulas would still show here.
struct TFrameRow {
    int K, N, Left, Top, Right, Bottom, Height, Grey;
};

class ZoomFrameRows : public ::testing::TestWithParam<TFrameRow> {};

TEST_P(ZoomFrameRows, MatchTheWorkedRows) {
    const TFrameRow& r = GetParam();
    const TZoomFrame f = ZoomFrame(r.K);
    EXPECT_EQ(f.N, r.N);
    EXPECT_EQ(f.Picture.Left, r.Left);
    EXPECT_EQ(f.Picture.Top, r.Top);
    EXPECT_EQ(f.Picture.Right, r.Right);
    EXPECT_EQ(f.Picture.Bottom, r.Bottom);
    // Height is stored beside Top and Bottom so that a row which contradicts itself fails too.
    EXPECT_EQ(f.Picture.Bottom - f.Picture.Top, r.Height);
    EXPECT_EQ(f.Grey, r.Grey);
}

// The first three frames, the one frame picked for its tie, and the last two, where the top is
// closest to 15 and the grey closest to black.
INSTANTIATE_TEST_SUITE_P(Rows, ZoomFrameRows,
                         ::testing::Values(TFrameRow{0, 927, 48, 130, 975, 638, 508, 255},
                                           TFrameRow{1, 918, 53, 127, 971, 630, 503, 249},
                                           TFrameRow{2, 909, 57, 125, 966, 623, 498, 243},
                                           // (585 - 547) * 115 / 380 is exactly 11.5: the half goes to 12
                                           TFrameRow{38, 585, 219, 27, 804, 348, 321, 27},
                                           TFrameRow{41, 558, 233, 18, 791, 324, 306, 9},
                                           TFrameRow{42, 549, 237, 16, 786, 317, 301, 3}));

// A smaller Top is higher on the screen. From frame to frame the width falls by 9, the height by 4
// or 5 and the top by 2 or 3, rounding deciding between the two.
TEST(ZoomFrames, ShrinkAndRiseMonotonically) {
    for (int k = 1; k < ZoomFrames; ++k) {
        const TRect a = ZoomFrame(k - 1).Picture, b = ZoomFrame(k).Picture;
        EXPECT_LT(b.Right - b.Left, a.Right - a.Left) << k;
        EXPECT_LT(b.Bottom - b.Top, a.Bottom - a.Top) << k;
        EXPECT_LE(b.Top, a.Top) << k;
    }
}

// 1/2, 3/2 and 5/2 are ties and go to 0, 2 and 2, where rounding halves up would give 1, 2 and 3.
// 23/2 is the 11.5 met in frame 38. The thirds are no ties and go to the nearer side.
TEST(NearestDiv, HalvesGoToEven) {
    EXPECT_EQ(NearestDiv(1, 2), 0);
    EXPECT_EQ(NearestDiv(3, 2), 2);
    EXPECT_EQ(NearestDiv(5, 2), 2);
    EXPECT_EQ(NearestDiv(23, 2), 12);
    EXPECT_EQ(NearestDiv(7, 3), 2);
    EXPECT_EQ(NearestDiv(8, 3), 3);
}

// Shared by the width check and the reference pictures, so both use the same face and size; the
// colour is left open because the zoom fades the notice.
TFont NoticeFont(TColor colour) { return TahomaFont(7, TFontStyle::Regular, colour); }

TEST(LegalNotice, OneLineOfAboutTwoHundredCharactersThatFitsTheScreen) {
    EXPECT_GE(LegalNotice.Bytes.size(), 170u);
    EXPECT_LE(LegalNotice.Bytes.size(), 230u);
    EXPECT_EQ(LegalNotice.Bytes.find('\n'), std::string_view::npos);
    // The words searched for are UTF-8 literals, so the notice is converted before the search.
    const std::string utf8 = LegalNotice.Utf8();
    EXPECT_NE(utf8.find("© Команда Zorvane"), std::string::npos) << "the rights holder, as in AUTHORS";
    EXPECT_NE(utf8.find("2026"), std::string::npos);
    EXPECT_NE(utf8.find("бесплатно"), std::string::npos);
    EXPECT_NE(utf8.find("прямые или косвенные"), std::string::npos);
    // Free software under the MIT licence (COPYING): the notice names it and reserves nothing.
    EXPECT_NE(utf8.find("лицензии MIT"), std::string::npos);
    EXPECT_EQ(utf8.find("права защищены"), std::string::npos);
    const TTextExtent e = FontEngine().Measure(NoticeFont(clWhite), LegalNotice);
    if (e.Height == 0) GTEST_SKIP() << "no font file on this machine";
    // 55 and 754 are the notice's position in Reference below. That leaves 969 pixels of width,
    // and a text box of up to 16 rows, two of which may hang below the screen.
    EXPECT_LE(55 + e.Width, 1024) << "width " << e.Width;
    EXPECT_LE(754 + e.Height, 768 + 2) << "the line ends at the foot of the screen";
}

class IntroTest : public TGameFixture {
  protected:
    // Black, then what the intro or a zoom frame puts on it.
    TSurface Reference(const TRect* zoom, TColor noticeColour, bool solidBrush) {
        // Builds the expected screen from the pictures and the notice without calling the intro's
        // code. A null zoom means the still intro, with the picture in its own size at (48, 130),
        // the corner that frame 0 starts from.
        TSurface s(1024, 768);
        s.Fill(clBlack);
        if (zoom) {
            Form->DXList.StretchDraw(s, *zoom, 0);
        } else {
            Form->DXList.Draw(s, 48, 130, 0);
        }
        TCanvas c(s);
        c.Font = NoticeFont(noticeColour);
        c.Brush.Color = clBlack;
        // A solid brush fills the box behind the letters with black, a clear one leaves what is
        // there. The still intro is compared with the clear one, the zoom frames with the solid
        // one.
        c.Brush.Style = solidBrush ? TBrushStyle::Solid : TBrushStyle::Clear;
        c.TextOut(55, 754, LegalNotice);
        return s;
    }

    // Walks a's size, so b must be at least as large. Zero means that the surfaces agree in each
    // pixel of a.
    static int Differences(const TSurface& a, const TSurface& b) {
        int n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) n += a.Get(x, y) != b.Get(x, y);
        return n;
    }

    // Runs the clock to 5000, where the dedication has given way to screen 0, then empties the
    // list of sounds so that the tests count from nothing.
    void ToIntro() {
        Start();
        RunUntil(5000);
        ASSERT_EQ(Screen, 0);
        Sounds();
    }
};

TEST_F(IntroTest, DedicationStandsAloneOnBlack) {
    Start();
    TSurface want(1024, 768);
    want.Fill(clBlack);
    // The whole screen is compared, so anything drawn besides picture 22 would count as a
    // difference.
    Form->DXList.Draw(want, 600, 50, 22);
    EXPECT_EQ(Differences(Form->DXDraw.Surface, want), 0);
    EXPECT_EQ(Presents(), 1);
}

TEST_F(IntroTest, IntroShowsTheLogoAndTheNoticeInWhite) {
    ToIntro();
    EXPECT_EQ(Differences(Form->DXDraw.Surface, Reference(nullptr, clWhite, false)), 0);
    // One present for the dedication and one for the intro.
    EXPECT_EQ(Presents(), 2);
    EXPECT_EQ(Form->DXDraw.Canvas.Brush.Style, TBrushStyle::Clear);
}

TEST_F(IntroTest, MovesOnTheIntroChangeNothing) {
    ToIntro();
    const long before = Presents();
    Move(500, 400);
    Move(10, 760);
    EXPECT_EQ(Presents(), before);
    EXPECT_EQ(Screen, 0);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(IntroTest, ZoomPresentsFortyThreeFramesOfTheFormulasThenTheMenu) {
    ToIntro();
    // Press returns when the zoom is already over, so the frames are kept for comparing
    // afterwards, while the screen number and the sound count have to be noted at each present.
    Display.KeepFrames = true;
    std::vector<int> screensSeen;
    std::vector<std::size_t> soundsSeen;
    Display.OnPresent = [&](const TSurface&) {
        screensSeen.push_back(Screen);
        soundsSeen.push_back(Sound.Played.size());
    };
    Press(1000, 760);  // on the notice's row, outside every menu slot
    ASSERT_EQ(Display.Frames.size(), 44u) << "43 zoom frames and the main menu's one present";
    for (int k = 0; k < ZoomFrames; ++k) {
        const TZoomFrame f = ZoomFrame(k);
        const TColor grey = RGB(f.Grey, f.Grey, f.Grey);
        // The comparison takes in the full screen, so a trace of the previous, larger picture or
        // of the notice in its brighter grey fails as well.
        EXPECT_EQ(Differences(Display.Frames[k], Reference(&f.Picture, grey, true)), 0) << "frame " << k;
        EXPECT_EQ(screensSeen[k], 0) << "the screen stays 0 until the zoom is over";
        EXPECT_EQ(soundsSeen[k], 1u) << "the click sound starts before the first frame";
    }
    EXPECT_EQ(Screen, 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"DIAL1"});
}

// Each frame's erasing rectangle takes the frame away with a margin, so nothing is left behind it.
TEST_F(IntroTest, AfterTheZoomOnlyTheMenuIsLeft) {
    ToIntro();
    Display.KeepFrames = true;
    Press(5, 5);
    ASSERT_EQ(Display.Frames.size(), 44u);
    // Frame 42 is the last of the zoom; index 43 is the main menu.
    const TSurface& last = Display.Frames[42];
    const TRect r = ZoomFrame(42).Picture;
    // Rows from 744 down are left out, since the notice stands at the foot of the screen from 754.
    for (int y = 0; y < 744; ++y)
        for (int x = 0; x < 1024; ++x)
            if (x < r.Left || x >= r.Right || y < r.Top || y >= r.Bottom) {
                ASSERT_EQ(last.Get(x, y), 0) << x << "," << y;
            }
}

// Each frame, once shown, is erased by the black rectangle 10 pixels beyond the picture on every side: the
// rectangle covers the picture's left - 10 to its right + 9, top - 10 to bottom + 9, and not a pixel more.
// Drawn on white, so that every erased pixel shows.
TEST_F(IntroTest, EachFrameIsErasedTenPixelsBeyondThePictureToThePixel) {
    ToIntro();
    TCanvas& c = Form->DXDraw.Canvas;
    // DrawZoomFrame is called directly here and the intro leaves the brush clear, so brush and pen
    // are set by the test. With a clear brush the rectangle would not be filled.
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = clBlack;
    c.Pen.Color = clBlack;
    for (int k = 0; k < ZoomFrames; ++k) {
        SCOPED_TRACE("frame " + std::to_string(k));
        Form->DXDraw.Surface.Fill(clWhite);
        DrawZoomFrame(k);
        const TRect p = ZoomFrame(k).Picture;
        // Half-open like the picture's own box. For frame 0 it is 38, 120, 985, 648; for frame 42
        // it is 227, 6, 796, 327, so the ring checked around it stays on the screen.
        const TRect erased{p.Left - 10, p.Top - 10, p.Right + 10, p.Bottom + 10};
        const TSurface& s = Form->DXDraw.Surface;
        const TColor white = s.Get(0, 0);  // as the surface keeps it
        int wrong = 0;
        std::string first;
        // The rectangle and a ring of one pixel around it.
        for (int y = erased.Top - 1; y <= erased.Bottom; ++y)
            for (int x = erased.Left - 1; x <= erased.Right; ++x) {
                const bool inside =
                    x >= erased.Left && x < erased.Right && y >= erased.Top && y < erased.Bottom;
                // The counter goes up for a wrong pixel alone, because && stops before it
                // otherwise, and the test against 0 keeps the position of the first one.
                if (s.Get(x, y) != (inside ? clBlack : white) && wrong++ == 0)
                    first = std::to_string(x) + "," + std::to_string(y) + (inside ? " left" : " erased");
            }
        EXPECT_EQ(wrong, 0) << "first at " << first;
    }
}

// Through the press itself: the second frame is shown on what the first one's erasing left, so on a white
// screen the first frame's rectangle stands black to the pixel, in the pen as in the brush.
TEST_F(IntroTest, TheFirstFramesErasingShowsInTheSecond) {
    ToIntro();
    // Whitened after the intro is drawn, so what is black in the second frame outside its own
    // picture was put there by the first frame's erasing.
    Form->DXDraw.Surface.Fill(clWhite);
    Display.KeepFrames = true;
    Press(1000, 760);
    ASSERT_GE(Display.Frames.size(), 2u);
    const TSurface& second = Display.Frames[1];
    const TRect p0 = ZoomFrame(0).Picture, p1 = ZoomFrame(1).Picture;
    const TColor white = second.Get(0, 0);  // as the surface keeps it
    EXPECT_EQ(p0.Left - 10, 38);
    EXPECT_EQ(p0.Top - 10, 120);
    for (int y = p0.Top - 11; y <= p0.Bottom + 10; ++y)
        for (int x = p0.Left - 11; x <= p0.Right + 10; ++x) {
            // The second picture, 53 to 971 by 127 to 630, lies wholly within the first frame's
            // rectangle and covers part of the black, so its area says nothing about the erasing.
            if (x >= p1.Left && x < p1.Right && y >= p1.Top && y < p1.Bottom) continue;  // the second frame
            const bool erased =
                x >= p0.Left - 10 && x < p0.Right + 10 && y >= p0.Top - 10 && y < p0.Bottom + 10;
            ASSERT_EQ(second.Get(x, y), erased ? clBlack : white) << x << "," << y;
        }
}

TEST_F(IntroTest, InputDuringTheZoomActsOnTheMainMenuAfterwards) {
    ToIntro();
    long frames = 0;
    Display.OnPresent = [&](const TSurface&) {
        // Acts once, at the tenth present, in the middle of the zoom. The events are due at once,
        // so a zoom that handled input between frames would act on them there.
        if (++frames != 10) return;
        TEvent move{TEventKind::MouseMove};
        move.X = 500;
        move.Y = 450;
        Events.Add(Clock.Now, move);
        TEvent key{TEventKind::KeyPress};
        key.Key = 'a';
        Events.Add(Clock.Now, key);
        TEvent press{TEventKind::MouseDown};
        press.X = 500;
        press.Y = 500;  // slot 2, "ОПЦИИ"
        press.Button = 1;
        Events.Add(Clock.Now, press);
    };
    Press(5, 5);
    EXPECT_EQ(Screen, 5) << "the press made during the zoom chose the options";
    const std::vector<std::string> sounds = Sounds();
    // The order matters: the move's sound comes before the press's, as the events were added, and
    // the key between them adds no sound. Further sounds may follow.
    ASSERT_GE(sounds.size(), 3u);
    EXPECT_EQ(sounds[0], "DIAL1") << "the zoom's click";
    EXPECT_EQ(sounds[1], "CROSS1") << "the held-back move onto slot 1 of the menu";
    EXPECT_EQ(sounds[2], "DIAL1") << "the held-back press on slot 2";
}

}  // namespace
}  // namespace zorvane::test
