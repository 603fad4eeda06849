// Pictures are prepared for the display on their first draw: that draw, and every draw after the surfaces
// were restored, gives the pixels the picture converts to, key colour left out.
#include <gtest/gtest.h>

#include "tests/unit/test_fixture.h"

namespace zorvane {
namespace {

class FirstDraw : public test::TGameFixture {
  protected:
    // Item i of the list drawn at (3, 5) over a ground colour no picture uses, then compared pixel by pixel
    // with the picture's own colours in 16 bits; the number of pixels that differ.
    static long Differences(TDXImageList& list, int i) {
        constexpr std::uint16_t Ground = 0x1235;
        constexpr int X = 3, Y = 5;
        TSurface s(TDXDraw::SurfaceWidth, TDXDraw::SurfaceHeight);
        s.FillRect({0, 0, s.Width(), s.Height()}, Ground);
        list.Draw(s, X, Y, i);
        const TPictureItem& item = list.Items[i];
        const std::uint16_t key = ToRgb565(item.TransparentColor);
        long wrong = 0;
        for (int y = 0; y < item.Picture.Height(); ++y)
            for (int x = 0; x < item.Picture.Width(); ++x) {
                const std::uint16_t p = ToRgb565(item.Picture.Pixel(x, y));
                const std::uint16_t want = item.Transparent && p == key ? Ground : p;
                if (s.Contains(X + x, Y + y) && s.Get(X + x, Y + y) != want) ++wrong;
            }
        return wrong;
    }
};

TEST_F(FirstDraw, EveryPictureOfTheCatalogueDrawsItsOwnPixelsFirstTimeAndAfterARestore) {
    Start();
    TDXImageList* lists[] = {&Form->DXList, &Form->DXDigit, &Form->DXWeapon, &Form->DXFace, &Form->DXHelp};
    for (int round = 0; round < 2; ++round) {
        for (TDXImageList* l : lists)
            for (int i = 0; i < l->Count(); ++i)
                EXPECT_EQ(Differences(*l, i), 0) << "round " << round << ", " << l->Name(i);
        Send({TEventKind::SurfaceLost});  // the display prepares its surfaces again
    }
}

TEST_F(FirstDraw, AFaceReplacedAfterAFirstDrawIsPreparedAfresh) {
    Start();
    TDXImageList& faces = Form->DXFace;
    ASSERT_EQ(Differences(faces, 0), 0);
    TPicture other(83, 76);
    for (int y = 0; y < 76; ++y)
        for (int x = 0; x < 83; ++x) other.SetPixel(x, y, RGB(x * 3, y * 3, 200));
    faces.Clear();
    faces.Add("other", std::move(other), false, clBlack);
    EXPECT_EQ(Differences(faces, 0), 0);
}

}  // namespace
}  // namespace zorvane
