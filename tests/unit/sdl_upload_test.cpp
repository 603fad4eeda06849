// The window's uploads on SDL's dummy driver: only the rows that changed go into the texture, every repaint
// sends the whole picture, and what the window shows is the surface, row for row; and the row hash itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/hash64.h"
#include "platform/sdl/backends.h"

namespace zorvane::test {
namespace {

constexpr int W = TDXDraw::SurfaceWidth, H = TDXDraw::SurfaceHeight;

struct THashCase {
    std::string Text;
    std::uint64_t Hash;
};

// The published XXH64 values: short inputs, one just under a 32-byte stripe and one over it.
TEST(Hash64, TheKnownValues) {
    const std::vector<THashCase> cases = {
        {"", 0xEF46DB3751D8E999ULL},
        {"a", 0xD24EC4F1A98C6E5BULL},
        {"abc", 0x44BC2CF5AD770999ULL},
        {"abcdefghijklmnopqrstuvwxyz12345", 0x467605901B01D6F6ULL},
        {"The quick brown fox jumps over the lazy dog", 0x0B242D361FDA71BCULL},
    };
    for (const THashCase& c : cases)
        EXPECT_EQ(Hash64(c.Text.data(), c.Text.size()), c.Hash) << '"' << c.Text << '"';
}

// Every single-pixel change of a row, to each bit, changes its hash.
TEST(Hash64, EveryOneBitChangeOfARowIsSeen) {
    std::vector<std::uint16_t> row(W, 0x7BEF);
    const std::uint64_t before = Hash64(row.data(), row.size() * 2);
    for (int x = 0; x < W; x += 37)
        for (int bit = 0; bit < 16; ++bit) {
            row[x] ^= std::uint16_t(1U << bit);
            EXPECT_NE(Hash64(row.data(), row.size() * 2), before) << "pixel " << x << ", bit " << bit;
            row[x] ^= std::uint16_t(1U << bit);
        }
}

// A picture whose every row differs from its neighbours, so a row put in the wrong place shows.
void Pattern(TSurface& s) {
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) s.Set(x, y, std::uint16_t(x * 7 + y * 131));
}

// The window's pixels as the surface's colours, 0x00RRGGBB, or what differs first.
std::string Mismatch(TSdlDisplay& display, const TSurface& s) {
    std::vector<std::uint32_t> shown(std::size_t(W) * H);
    if (SDL_RenderReadPixels(display.Renderer(), nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), W * 4) != 0)
        return SDL_GetError();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const TColor c = s.ColorAt(x, y);
            const std::uint32_t want = std::uint32_t(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
            const std::uint32_t got = shown[std::size_t(y) * W + x] & 0xFFFFFF;
            if (got != want) return "at " + std::to_string(x) + "," + std::to_string(y);
        }
    return "";
}

struct TUploadCase {
    std::string Name;
    std::function<void(TSurface&)> Change;
    int Rows;  // how many rows the present after it uploads
};

// A window with the pattern presented, so every row of the texture holds it.
class TPresentedPattern : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Display.emplace();
        ASSERT_TRUE(Display->Open(false)) << Display->Error;
        Pattern(Surface);
        Display->Present(Surface);
        ASSERT_EQ(Display->RowsUploaded(), H) << "the first picture goes whole";
    }
    void TearDown() override {
        Display.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    TSurface Surface{W, H};
    std::optional<TSdlDisplay> Display;
};

class SdlUploads : public TPresentedPattern, public ::testing::WithParamInterface<TUploadCase> {};

TEST_P(SdlUploads, OnlyTheChangedRowsGoAndTheWholePictureShows) {
    GetParam().Change(Surface);
    Display->Present(Surface);
    EXPECT_EQ(Display->Sent(), 2);
    EXPECT_EQ(Display->RowsUploaded(), GetParam().Rows);
    EXPECT_EQ(Mismatch(*Display, Surface), "");
}

INSTANTIATE_TEST_SUITE_P(Changes, SdlUploads,
                         ::testing::Values(TUploadCase{"OnePixelOfTheTopRow",
                                                       [](TSurface& s) { s.Set(1023, 0, 0xFFFF); }, 1},
                                           TUploadCase{"TwoRowsFarApart",
                                                       [](TSurface& s) {
                                                           s.Set(5, 10, 0);
                                                           s.Set(900, 700, 0xF800);
                                                       },
                                                       2},
                                           TUploadCase{"ABlockAtTheBottom",
                                                       [](TSurface& s) {
                                                           s.FillRect({100, 760, 300, 768}, 0x07E0);
                                                       },
                                                       8},
                                           TUploadCase{"TwoBlocksAndARowRedrawnAsItWas",
                                                       [](TSurface& s) {
                                                           s.FillRect({0, 200, 50, 230}, 0x001F);
                                                           s.Set(7, 300, s.Get(7, 300));
                                                           s.FillRect({600, 400, 700, 410}, 0xFFE0);
                                                       },
                                                       40},
                                           TUploadCase{"EverythingErasedAndDrawnAgain",
                                                       [](TSurface& s) {
                                                           s.Fill(clBlack);
                                                           Pattern(s);
                                                           s.Set(0, 384, 0x1234);
                                                       },
                                                       1}),
                         [](const auto& p) { return p.param.Name; });

// An expose, a mode switch or a renderer reset repaints the window with the whole picture, uploaded anew.
class SdlRepaints : public TPresentedPattern {};

TEST_F(SdlRepaints, ARepaintSendsEverything) {
    TSdlDisplay& display = *Display;
    TSurface& surface = Surface;
    surface.Set(3, 3, 0);
    display.Present(surface);
    ASSERT_EQ(display.RowsUploaded(), 1);

    display.Redraw();
    EXPECT_EQ(display.RowsUploaded(), H) << "an expose";
    EXPECT_EQ(Mismatch(display, surface), "");

    TSdlEvents events(display);  // a renderer reset, then the restored picture
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    events.Translate(reset);
    surface.Set(4, 4, 0);
    display.Present(surface);
    EXPECT_EQ(display.RowsUploaded(), H) << "after a reset";
    EXPECT_EQ(Mismatch(display, surface), "");

    // Drawn on but not presented yet: the repaint shows what was presented, and the next present sends all.
    const std::vector<std::uint16_t> presented(surface.Pixels(), surface.Pixels() + std::size_t(W) * H);
    surface.Set(5, 5, 0);
    display.Redraw();
    TSurface shownBefore(W, H);
    std::memcpy(shownBefore.Pixels(), presented.data(), presented.size() * 2);
    EXPECT_EQ(Mismatch(display, shownBefore), "") << "the repaint shows the picture presented last";
    display.Present(surface);
    EXPECT_EQ(display.RowsUploaded(), H);
    EXPECT_EQ(Mismatch(display, surface), "");

    display.Present(surface);
    EXPECT_EQ(display.Sent(), 4) << "the same picture again sends nothing";
}

}  // namespace
}  // namespace zorvane::test
