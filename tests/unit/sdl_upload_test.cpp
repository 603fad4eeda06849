// The window's presents on SDL's dummy driver: only the rows that changed are scaled and sent, a row counts
// as sent only once the window took it, a repaint shows the picture, and what the window shows is the
// surface row for row, scaled at any window size to the very pixels SDL's own renderer gives; and the row
// hash itself.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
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

// The surface as SDL's own software renderer shows it in a w x h window, 0x00RRGGBB: a linear texture
// letterboxed by the renderer's logical size, black around.
std::vector<std::uint32_t> RendererPicture(const TSurface& s, int w, int h) {
    std::vector<std::uint32_t> out(std::size_t(w) * h, 0);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = target != nullptr ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (r == nullptr) return {};
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(r, W, H);
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, W, H);
    void* pixels = nullptr;
    int pitch = 0;
    if (t != nullptr && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const TColor c = s.ColorAt(x, y);
                static_cast<std::uint32_t*>(pixels)[std::size_t(y) * (pitch / 4) + x] =
                    std::uint32_t(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
            }
        SDL_UnlockTexture(t);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                out[std::size_t(y) * w + x] = static_cast<const std::uint32_t*>(
                                                  target->pixels)[std::size_t(y) * (target->pitch / 4) + x] &
                                              0xFFFFFF;
    }
    if (t != nullptr) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return out;
}

// What differs first between the window's pixels and the surface: 1:1 its colours, scaled what SDL's own
// renderer makes of it; "" when nothing does.
std::string Mismatch(TSdlDisplay& display, const TSurface& s) {
    SDL_Surface* window = SDL_GetWindowSurface(display.Window());
    if (window == nullptr) return SDL_GetError();
    const int w = window->w, h = window->h;
    std::vector<std::uint32_t> want;
    if (w == W && h == H) {
        want.resize(std::size_t(W) * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const TColor c = s.ColorAt(x, y);
                want[std::size_t(y) * W + x] =
                    std::uint32_t(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c);
            }
    } else {
        want = RendererPicture(s, w, h);
        if (want.empty()) return "no reference: " + std::string(SDL_GetError());
    }
    std::vector<std::uint32_t> shown(std::size_t(w) * h);
    if (SDL_ConvertPixels(w, h, window->format->format, window->pixels, window->pitch, SDL_PIXELFORMAT_RGB888,
                          shown.data(), w * 4) != 0)
        return SDL_GetError();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint32_t got = shown[std::size_t(y) * w + x] & 0xFFFFFF;
            if (got != want[std::size_t(y) * w + x])
                return "at " + std::to_string(x) + "," + std::to_string(y) + " of " + std::to_string(w) +
                       "x" + std::to_string(h);
        }
    return "";
}

// The window sizes a full screen meets: the game's own, wide and 5:4 desktops, a 4K one, a smaller one and
// sizes that round.
struct TWindowSize {
    int W, H;
};
const TWindowSize WindowSizes[] = {{1024, 768},  {1920, 1080}, {1280, 1024}, {3840, 2160},
                                   {2560, 1440}, {800, 600},   {1111, 777}};

std::string SizeName(const TWindowSize& s) { return std::to_string(s.W) + "x" + std::to_string(s.H); }

struct TUploadCase {
    std::string Name;
    std::function<void(TSurface&)> Change;
    int Rows;  // how many rows the present after it uploads
};

// A window of the given size with the pattern presented, so every row of the window holds it.
class TPresentedPattern : public ::testing::Test {
  protected:
    void Open(TWindowSize size) {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Display.emplace();
        ASSERT_TRUE(Display->Open(false)) << Display->Error;
        if (size.W != W || size.H != H) SDL_SetWindowSize(Display->Window(), size.W, size.H);
        Pattern(Surface);
        Display->Present(Surface);
        ASSERT_EQ(Display->RowsUploaded(), H) << "the first picture goes whole";
    }
    void SetUp() override { Open({W, H}); }
    void TearDown() override {
        Display.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    TSurface Surface{W, H};
    std::optional<TSdlDisplay> Display;
};

class SdlUploads : public TPresentedPattern,
                   public ::testing::WithParamInterface<std::tuple<TUploadCase, TWindowSize>> {
  protected:
    void SetUp() override { Open(std::get<1>(GetParam())); }
};

TEST_P(SdlUploads, OnlyTheChangedRowsGoAndTheWholePictureShows) {
    const TUploadCase& c = std::get<0>(GetParam());
    ASSERT_EQ(Mismatch(*Display, Surface), "") << "the first picture";
    c.Change(Surface);
    Display->Present(Surface);
    EXPECT_EQ(Display->Sent(), 2);
    EXPECT_EQ(Display->RowsUploaded(), c.Rows);
    EXPECT_EQ(Mismatch(*Display, Surface), "");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, SdlUploads,
    ::testing::Combine(
        ::testing::Values(TUploadCase{"OnePixelOfTheTopRow", [](TSurface& s) { s.Set(1023, 0, 0xFFFF); }, 1},
                          TUploadCase{"TwoRowsFarApart",
                                      [](TSurface& s) {
                                          s.Set(5, 10, 0);
                                          s.Set(900, 700, 0xF800);
                                      },
                                      2},
                          TUploadCase{"ABlockAtTheBottom",
                                      [](TSurface& s) { s.FillRect({100, 760, 300, 768}, 0x07E0); }, 8},
                          TUploadCase{"TwoBlocksAndARowRedrawnAsItWas",
                                      [](TSurface& s) {
                                          s.FillRect({0, 200, 50, 230}, 0x001F);
                                          s.Set(7, 300, s.Get(7, 300));
                                          s.FillRect({600, 400, 700, 410}, 0xFFE0);
                                      },
                                      40},
                          TUploadCase{"TwoWindowsSideBySide",
                                      [](TSurface& s) {
                                          s.FillRect({130, 300, 215, 376}, 0xF81F);
                                          s.FillRect({770, 330, 855, 406}, 0x07FF);
                                      },
                                      106},
                          TUploadCase{"ANarrowColumnAcrossABandEdge",
                                      [](TSurface& s) { s.FillRect({63, 100, 65, 400}, 0xFFFF); }, 300},
                          TUploadCase{"RowsOneApart",
                                      [](TSurface& s) {
                                          s.Set(0, 500, 0xFFFF);
                                          s.Set(0, 502, 0xFFFF);
                                      },
                                      2},
                          TUploadCase{"EverythingErasedAndDrawnAgain",
                                      [](TSurface& s) {
                                          s.Fill(clBlack);
                                          Pattern(s);
                                          s.Set(0, 384, 0x1234);
                                      },
                                      1}),
        ::testing::ValuesIn(WindowSizes)),
    [](const auto& p) { return std::get<0>(p.param).Name + "_" + SizeName(std::get<1>(p.param)); });

// The window fails to take what was sent: those rows count as not sent, and go with the next present even
// though the surface has not changed since.
class SdlFailedSends : public TPresentedPattern, public ::testing::WithParamInterface<TWindowSize> {
  protected:
    void SetUp() override { Open(GetParam()); }
};

int Refuse(SDL_Window*, const SDL_Rect*, int) { return SDL_SetError("the window is gone"); }

TEST_P(SdlFailedSends, TheRowsGoAgainWithTheNextPresent) {
    TSdlDisplay& display = *Display;
    display.SendRects = Refuse;
    Surface.FillRect({0, 100, W, 120}, 0xF800);
    display.Present(Surface);
    EXPECT_EQ(display.Sent(), 1) << "a present the window refused is not sent";
    EXPECT_EQ(display.RowsUploaded(), 0);

    display.SendRects = [](SDL_Window* w, const SDL_Rect* r, int n) {
        return SDL_UpdateWindowSurfaceRects(w, r, n);
    };
    Surface.Set(3, 600, 0);  // a later change, and the refused rows with it
    display.Present(Surface);
    EXPECT_EQ(display.Sent(), 2);
    EXPECT_EQ(display.RowsUploaded(), 21);
    EXPECT_EQ(Mismatch(display, Surface), "");

    display.SendRects = Refuse;  // the same picture again after a refusal: still sent
    Surface.FillRect({0, 700, W, 702}, 0x07E0);
    display.Present(Surface);
    display.SendRects = [](SDL_Window* w, const SDL_Rect* r, int n) {
        return SDL_UpdateWindowSurfaceRects(w, r, n);
    };
    display.Present(Surface);
    EXPECT_EQ(display.Sent(), 3);
    EXPECT_EQ(display.RowsUploaded(), 2);
    EXPECT_EQ(Mismatch(display, Surface), "");
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlFailedSends,
                         ::testing::Values(TWindowSize{W, H}, TWindowSize{1920, 1080}),
                         [](const auto& p) { return SizeName(p.param); });

// An expose shows again what the window holds; a resize scales the whole picture anew into the new size; a
// reset of the window sends every row with the next present.
class SdlRepaints : public TPresentedPattern {};

TEST_F(SdlRepaints, ARepaintShowsThePicturePresentedLast) {
    TSdlDisplay& display = *Display;
    TSurface& surface = Surface;
    surface.Set(3, 3, 0);
    display.Present(surface);
    ASSERT_EQ(display.RowsUploaded(), 1);

    display.Redraw();
    EXPECT_EQ(display.RowsUploaded(), 1) << "an expose scales nothing anew";
    EXPECT_EQ(Mismatch(display, surface), "");

    SDL_SetWindowSize(display.Window(), 1920, 1080);  // a resize: the new surface gets everything
    display.Redraw();
    EXPECT_EQ(display.RowsUploaded(), H) << "after a resize";
    EXPECT_EQ(Mismatch(display, surface), "");

    TSdlEvents events(display);  // a renderer reset, then the restored picture
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    events.Translate(reset);
    surface.Set(4, 4, 0);
    display.Present(surface);
    EXPECT_EQ(display.RowsUploaded(), H) << "after a reset";
    EXPECT_EQ(Mismatch(display, surface), "");

    // Drawn on but not presented yet: the repaint shows what was presented, and the next present sends the
    // change.
    const std::vector<std::uint16_t> presented(surface.Pixels(), surface.Pixels() + std::size_t(W) * H);
    surface.Set(5, 5, 0);
    display.Redraw();
    TSurface shownBefore(W, H);
    std::memcpy(shownBefore.Pixels(), presented.data(), presented.size() * 2);
    EXPECT_EQ(Mismatch(display, shownBefore), "") << "the repaint shows the picture presented last";
    display.Present(surface);
    EXPECT_EQ(display.RowsUploaded(), 1);
    EXPECT_EQ(Mismatch(display, surface), "");

    display.Present(surface);
    EXPECT_EQ(display.Sent(), 4) << "the same picture again sends nothing";

    // Drawn on, then resized: the new surface cannot show the picture presented last, so it shows the
    // surface as it is rather than staying black.
    surface.Set(6, 6, 0);
    SDL_SetWindowSize(display.Window(), 1280, 1024);
    display.Redraw();
    EXPECT_EQ(display.RowsUploaded(), H);
    EXPECT_EQ(Mismatch(display, surface), "");
}

}  // namespace
}  // namespace zorvane::test
