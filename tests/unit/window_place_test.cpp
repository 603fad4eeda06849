// Where the game's window goes as a window: its size where that fits with the manager's frame beside the
// panels, else as large as fits with its shape kept; centred, frame included.
#include "platform/window_place.h"

#include <gtest/gtest.h>

namespace zorvane::test {
namespace {

struct TWindowPlaceCase {
    const char* Name;
    TRect Area;
    TFrame Frame;
    int W, H;
    TRect Want;
};

TEST(WindowPlace, FitsWithItsFrameAndIsCentred) {
    const TWindowPlaceCase cases[] = {
        {"a bare screen larger than the game", {0, 0, 1920, 1080}, {}, 1024, 768, {448, 156, 1472, 924}},
        // A title bar of 20 and a border of 1 elsewhere: the frame is centred, the window inside it.
        {"a framed window that fits", {0, 0, 1920, 1080}, {20, 1, 1, 1}, 1024, 768, {448, 165, 1472, 933}},
        // 1366 x 768 with a title bar: 748 rows are left, so 997 x 748.
        {"a laptop screen with a title bar",
         {0, 0, 1366, 768},
         {20, 0, 0, 0},
         1024,
         768,
         {184, 20, 1181, 768}},
        // A panel of 32 at the top: the window goes below it.
        {"below a top bar", {0, 32, 1920, 1080}, {37, 0, 0, 0}, 1024, 768, {448, 190, 1472, 958}},
        // The second of two monitors, at x 1280, with openbox's frame: 747 rows left, so 996 x 747.
        {"a second monitor of the game's size",
         {1280, 0, 2304, 768},
         {17, 1, 4, 1},
         1024,
         768,
         {1294, 17, 2290, 764}},
        {"the game's size on a bare screen of that size",
         {0, 0, 1024, 768},
         {},
         1024,
         768,
         {0, 0, 1024, 768}},
        // A size the player gave, wider than 4:3 and too wide: its own shape is kept.
        {"a wide size too wide", {0, 0, 1280, 1024}, {}, 1600, 600, {0, 272, 1280, 752}},
        {"nothing left for the window", {0, 0, 10, 10}, {20, 0, 0, 0}, 1024, 768, {4, 15, 5, 16}},
    };
    for (const TWindowPlaceCase& c : cases) {
        const TRect r = PlaceWindowIn(c.Area, c.Frame, c.W, c.H);
        EXPECT_EQ(r.Left, c.Want.Left) << c.Name;
        EXPECT_EQ(r.Top, c.Want.Top) << c.Name;
        EXPECT_EQ(r.Right, c.Want.Right) << c.Name;
        EXPECT_EQ(r.Bottom, c.Want.Bottom) << c.Name;
    }
}

}  // namespace
}  // namespace zorvane::test
