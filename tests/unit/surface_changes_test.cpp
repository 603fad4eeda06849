// The back surface's change count, raised by every drawing path, and the window, which sends a picture only
// when it differs from the one it sent last.
#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/image_list.h"
#include "platform/refresh_pacer.h"
#include "platform/sdl/backends.h"
#include "test_fixture.h"

namespace zorvane::test {
namespace {

struct TDrawCase {
    std::string Name;
    std::function<void(TSurface&, TCanvas&, TDXImageList&)> Draw;
};

// A 4 x 3 picture of white and red, red being item 1's colour key.
TDXImageList Pictures() {
    TDXImageList list;
    TPicture p(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) p.SetPixel(x, y, (x + y) % 2 == 0 ? clWhite : clRed);
    list.Add("plain", p, false, clBlack);
    list.Add("keyed", p, true, clRed);
    return list;
}

class SurfaceChanges : public ::testing::TestWithParam<TDrawCase> {};

// The rectangles of the cases below, named: a braced list inside a lambda inside the table is laid out
// differently by each clang-format release we build with.
const TRect InnerBlock{2, 2, 9, 7};
const TRect StretchedBox{0, 0, 40, 30};

TEST_P(SurfaceChanges, EveryDrawingPathRaisesTheCount) {
    TSurface surface(64, 48);
    TCanvas canvas(surface);
    TDXImageList list = Pictures();
    const std::uint64_t before = surface.Changes();
    GetParam().Draw(surface, canvas, list);
    EXPECT_GT(surface.Changes(), before);
}

INSTANTIATE_TEST_SUITE_P(
    DrawingPaths, SurfaceChanges,
    ::testing::Values(
        TDrawCase{"Set", [](TSurface& s, TCanvas&, TDXImageList&) { s.Set(3, 4, ToRgb565(clYellow)); }},
        TDrawCase{"Fill", [](TSurface& s, TCanvas&, TDXImageList&) { s.Fill(clGray); }},
        TDrawCase{"FillRect", [](TSurface& s, TCanvas&, TDXImageList&) { s.FillRect(InnerBlock, 0x1234); }},
        TDrawCase{"Rectangle",
                  [](TSurface&, TCanvas& c, TDXImageList&) {
                      c.Pen.Color = clWhite;
                      c.Brush.Style = TBrushStyle::Clear;
                      c.Rectangle(5, 5, 30, 20);
                  }},
        TDrawCase{"Line",
                  [](TSurface&, TCanvas& c, TDXImageList&) {
                      c.Pen.Color = clLime;
                      c.MoveTo(0, 47);
                      c.LineTo(40, 7);
                  }},
        TDrawCase{"Text",
                  [](TSurface&, TCanvas& c, TDXImageList&) {
                      c.Font = TahomaFont(10, TFontStyle::Regular, clWhite);
                      c.Brush.Style = TBrushStyle::Clear;
                      c.TextOut(2, 2, "Ok");
                  }},
        TDrawCase{"Picture", [](TSurface& s, TCanvas&, TDXImageList& l) { l.Draw(s, 10, 10, 0); }},
        TDrawCase{"KeyedPicture", [](TSurface& s, TCanvas&, TDXImageList& l) { l.Draw(s, 10, 10, 1); }},
        TDrawCase{"Stretched",
                  [](TSurface& s, TCanvas&, TDXImageList& l) { l.StretchDraw(s, StretchedBox, 0); }}),
    [](const auto& p) { return p.param.Name; });

// The mouse moving inside one button erases the buttons and draws them again in the look they had: the
// picture is the same, so the window sends nothing; onto another button it is not.
class HoverChanges : public TGameFixture {
  protected:
    std::vector<std::uint16_t> Picture() const {
        const TSurface& s = Form->DXDraw.Surface;
        return {s.Pixels(), s.Pixels() + std::size_t(s.Width()) * s.Height()};
    }
};

TEST_F(HoverChanges, MovesInsideOneButtonLeaveThePictureAsItWas) {
    Events.CursorX = 300;
    Events.CursorY = 400;
    StartAt(1);
    const std::vector<std::uint16_t> atStart = Picture();
    const std::uint64_t changes = Form->DXDraw.Surface.Changes();
    Move(310, 405);
    Move(700, 430);
    EXPECT_GT(Form->DXDraw.Surface.Changes(), changes) << "the buttons were drawn again";
    EXPECT_TRUE(Picture() == atStart) << "still on slot 0";
    Move(700, 440);
    EXPECT_FALSE(Picture() == atStart) << "slot 1 lit, slot 0 plain";
}

struct TPaceStep {
    std::int64_t Now, Due;  // milliseconds
};
struct TPaceCase {
    std::string Name;
    int Hz;
    std::vector<TPaceStep> Steps;
};

class Pacing : public ::testing::TestWithParam<TPaceCase> {};

TEST_P(Pacing, OnePresentARefreshAndNoWaitAfterAPause) {
    TRefreshPacer pacer(GetParam().Hz);
    const std::int64_t period = pacer.PeriodNs();
    for (const TPaceStep& s : GetParam().Steps) {
        // Due times are whole refreshes after the first present; the table gives them in periods * 1000.
        const std::int64_t now = s.Now * period / 1000, due = s.Due * period / 1000;
        EXPECT_EQ(pacer.Due(now), due) << "at " << s.Now;
    }
}

// Times in thousandths of a refresh.
INSTANTIATE_TEST_SUITE_P(
    Refreshes, Pacing,
    ::testing::Values(
        TPaceCase{"BackToBackPresentsOneARefresh", 60, {{0, 0}, {100, 1000}, {1200, 2000}, {2000, 3000}}},
        TPaceCase{"ALatePresentGoesAtOnceAndCountsOnFromThere", 60, {{0, 0}, {5500, 5500}, {5600, 6500}}},
        TPaceCase{"AModeWithoutARateCountsAsSixty", 0, {{0, 0}, {0, 1000}}},
        TPaceCase{"FasterDisplays", 144, {{0, 0}, {10, 1000}, {3000, 3000}}}),
    [](const auto& p) { return p.param.Name; });

TEST(Pacing, PeriodsOfTheRates) {
    EXPECT_EQ(TRefreshPacer(60).PeriodNs(), 16'666'666);
    EXPECT_EQ(TRefreshPacer(0).PeriodNs(), 16'666'666);
    EXPECT_EQ(TRefreshPacer(144).PeriodNs(), 6'944'444);
}

// The window on SDL's dummy driver: its software renderer paces, and only a changed picture is sent.
TEST(SdlPresents, AnUnchangedPictureSendsNothing) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        TSdlDisplay display;
        ASSERT_TRUE(display.Open(false)) << display.Error;
        EXPECT_TRUE(display.Paced()) << "the software renderer does not wait for the vertical blank";
        TSurface surface(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight);
        display.Present(surface);
        display.Present(surface);
        EXPECT_EQ(display.Sent(), 1);
        surface.Set(5, 5, ToRgb565(clWhite));
        display.Present(surface);
        EXPECT_EQ(display.Sent(), 2);
        surface.Set(5, 5, ToRgb565(clWhite));
        display.Present(surface);
        display.Redraw();  // an expose still shows the picture, without sending it again
        EXPECT_EQ(display.Sent(), 2);
        // Erased and drawn again, as the hover handlers do: the same picture.
        surface.Fill(clBlack);
        surface.Set(5, 5, ToRgb565(clWhite));
        display.Present(surface);
        EXPECT_EQ(display.Sent(), 2);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace zorvane::test
