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

struct TPlaceStepCase {
    const char* Name;
    TPlaceNews News;
    TPlaceStep Want;
};

// A window leaving full screen on a 1280 x 1024 screen, put at 128, 128 by a frame not yet known; openbox's
// frame (a title bar of 20, borders of 1 and 5) then puts it at 128, 135.
TEST(WindowPlace, NextStepWaitsForTheManager) {
    const TRect screen{0, 0, 1280, 1024}, asked{128, 128, 1152, 896}, framed{128, 135, 1152, 903};
    const TPlaceStepCase cases[] = {
        // The manager had not given up the full screen when the window told of a move: on a loaded machine
        // the news comes before the size asked for, and the frame only after it.
        {"still the size it leaves", {screen, asked, screen, asked, 1, false}, TPlaceStep::Wait},
        {"the size it leaves, off the screen's corner",
         {{129, 148, 1409, 1172}, asked, screen, asked, 1, false},
         TPlaceStep::Wait},
        {"placed by no frame, the frame known now",
         {{129, 148, 1153, 916}, asked, screen, framed, 1, true},
         TPlaceStep::PlaceAgain},
        {"where the frame puts it", {framed, framed, screen, framed, 2, true}, TPlaceStep::Placed},
        {"where it belongs, no frame seen yet", {asked, asked, screen, asked, 1, false}, TPlaceStep::Wait},
        // A size neither asked for nor the one it had is someone else's: the player's, the manager's.
        {"maximised by the manager",
         {{0, 20, 1280, 1019}, asked, screen, framed, 1, true},
         TPlaceStep::LeftBe},
        {"a manager that insists on its place",
         {{0, 20, 1024, 788}, framed, screen, framed, 3, true},
         TPlaceStep::LeftBe},
        {"still full screen after the last attempt",
         {screen, framed, screen, framed, 3, true},
         TPlaceStep::LeftBe},
        // A window that starts as one: what it had before is the size asked for.
        {"a new window resized by the player",
         {{100, 100, 900, 700}, asked, asked, framed, 1, true},
         TPlaceStep::LeftBe},
    };
    for (const TPlaceStepCase& c : cases) EXPECT_EQ(NextPlaceStep(c.News), c.Want) << c.Name;
}

}  // namespace
}  // namespace zorvane::test
