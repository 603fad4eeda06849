// The picture's place in outputs of every shape, the pointer mapped back by it, and the SDL events mapped
// by the window's size when they are handled.
#include "platform/letterbox.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/backends.h"

namespace zorvane::test {
namespace {

struct TPlaceCase {
    int W, H;
    TRect Want;
};

TEST(Letterbox, ThePictureKeeps4To3CentredBetweenBars) {
    const TPlaceCase cases[] = {
        {1024, 768, {0, 0, 1024, 768}},      // the game's own size: 1:1
        {2048, 1536, {0, 0, 2048, 1536}},    // 4:3, larger: no bars
        {1920, 1080, {240, 0, 1680, 1080}},  // wide: bars left and right
        {3840, 2160, {480, 0, 3360, 2160}},
        {1280, 1024, {0, 32, 1280, 992}},  // 5:4: bars above and below
        {1024, 1000, {0, 116, 1024, 884}},
        {1025, 768, {0, 0, 1024, 768}},  // one column too wide: the odd one goes right
        {0, 0, {0, 0, 1024, 768}},       // no output yet
    };
    for (const TPlaceCase& c : cases) {
        const TRect r = Letterbox(c.W, c.H);
        EXPECT_EQ(r.Left, c.Want.Left) << c.W << "x" << c.H;
        EXPECT_EQ(r.Top, c.Want.Top) << c.W << "x" << c.H;
        EXPECT_EQ(r.Right, c.Want.Right) << c.W << "x" << c.H;
        EXPECT_EQ(r.Bottom, c.Want.Bottom) << c.W << "x" << c.H;
    }
}

struct TMapCase {
    int W, H, OX, OY, X, Y;
};

TEST(Letterbox, AnOutputPixelMapsToTheSurfacePixelItShows) {
    const TMapCase cases[] = {
        {1024, 768, 0, 0, 0, 0},
        {1024, 768, 1023, 767, 1023, 767},
        {1920, 1080, 240, 0, 0, 0},
        {1920, 1080, 1679, 1079, 1023, 767},
        {1920, 1080, 239, 500, 0, 355},  // on the left bar: the picture's left edge
        {1920, 1080, 1700, 500, 1023, 355},
        {1920, 1080, 960, 540, 512, 384},  // the middle
        {1280, 1024, 640, 31, 512, 0},     // on the top bar
        {1280, 1024, 640, 992, 512, 767},  // on the bottom bar
        {1280, 1024, 1000, 500, 800, 374},
    };
    for (const TMapCase& c : cases) {
        int x = -1, y = -1;
        OutputToSurface(Letterbox(c.W, c.H), c.OX, c.OY, x, y);
        EXPECT_EQ(x, c.X) << c.W << "x" << c.H << " at " << c.OX << "," << c.OY;
        EXPECT_EQ(y, c.Y) << c.W << "x" << c.H << " at " << c.OX << "," << c.OY;
    }
}

// A move and a press come in window coordinates and are mapped by the window's size when they are
// handled, so one queued before a change of size lands where the picture is now.
TEST(Letterbox, PointerEventsMapByTheWindowsSizeWhenHandled) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    {
        TSdlDisplay display;
        ASSERT_TRUE(display.Open(false)) << display.Error;
        TSdlEvents events(display);
        SDL_Event move{};
        move.type = SDL_MOUSEMOTION;
        move.motion.x = 240 + 704;  // surface (500, 400) at 1.40625
        move.motion.y = 563;
        SDL_Event press{};
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        press.button.x = 1679;
        press.button.y = 1079;
        SDL_SetWindowSize(display.Window(), 1920, 1080);
        events.Translate(move);
        events.Translate(press);
        ASSERT_EQ(events.Pending.size(), 2u);
        EXPECT_EQ(events.Pending[0].X, 500);
        EXPECT_EQ(events.Pending[0].Y, 400);
        EXPECT_EQ(events.Pending[1].X, 1023);
        EXPECT_EQ(events.Pending[1].Y, 767);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A window that changes its size or place under a still pointer gets no move from the system: its own event
// maps the pointer again, by the window's size after the change. On X11 the window manager's configure says
// the same, which hides a lost one here from the real-window tests.
TEST(Letterbox, AStillPointerIsMappedAgainByTheNewLayout) {
    struct TCase {
        const char* Name;
        Uint8 Event;
        bool Moves;
    };
    const TCase cases[] = {
        {"size changed", SDL_WINDOWEVENT_SIZE_CHANGED, true},
        {"moved", SDL_WINDOWEVENT_MOVED, true},
        {"exposed", SDL_WINDOWEVENT_EXPOSED, false},
    };
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (const TCase& c : cases) {
        TSdlDisplay display;
        ASSERT_TRUE(display.Open(false)) << display.Error;
        display.QueryPointer = [](SDL_Window*, int& wx, int& wy) {
            wx = 240 + 704;  // surface (500, 400) at 1920 x 1080, (944, 563) at 1024 x 768
            wy = 563;
            return true;
        };
        SDL_SetWindowSize(display.Window(), 1920, 1080);
        TSdlEvents events(display);
        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = c.Event;
        events.Translate(window);
        SDL_Event press{};  // handled after the change: it comes after the pointer's new place
        press.type = SDL_MOUSEBUTTONDOWN;
        press.button.button = SDL_BUTTON_LEFT;
        events.Translate(press);
        ASSERT_EQ(events.Pending.size(), c.Moves ? 2u : 1u) << c.Name;
        EXPECT_EQ(events.Pending.back().Kind, TEventKind::MouseDown) << c.Name;
        if (!c.Moves) continue;
        EXPECT_EQ(events.Pending[0].Kind, TEventKind::MouseMove) << c.Name;
        EXPECT_EQ(events.Pending[0].X, 500) << c.Name;
        EXPECT_EQ(events.Pending[0].Y, 400) << c.Name;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace zorvane::test
