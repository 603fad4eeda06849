// The SDL window: desktop full screen or a window, one streaming texture, letterboxed presents.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/hash64.h"
#include "platform/sdl/backends.h"

namespace zorvane {

namespace {
constexpr int W = TDXDraw::SurfaceWidth, H = TDXDraw::SurfaceHeight;

// "what [n] seconds.nanoseconds" on stderr, for the benchmark and the pacing test; n only when not negative.
void TraceTime(const char* what, clockid_t clock, long n) {
    timespec ts{};
    clock_gettime(clock, &ts);
    if (n >= 0)
        std::fprintf(stderr, "%s %ld %lld.%09ld\n", what, n, static_cast<long long>(ts.tv_sec), ts.tv_nsec);
    else
        std::fprintf(stderr, "%s %lld.%09ld\n", what, static_cast<long long>(ts.tv_sec), ts.tv_nsec);
}
}

TSdlDisplay::~TSdlDisplay() {
    if (Texture_ != nullptr) SDL_DestroyTexture(Texture_);
    if (Renderer_ != nullptr) SDL_DestroyRenderer(Renderer_);
    if (Window_ != nullptr) SDL_DestroyWindow(Window_);
}

namespace {

// Without a GPU render node Mesa renders GL on the CPU (llvmpipe): starting it costs about 350 ms and
// 70 MB, and every present is three times slower than SDL's own software renderer. So without one, and
// unless the user chose a renderer, use the software renderer and let it write the window directly.
void PreferSoftwareWithoutGpu() {
    if (SDL_getenv("SDL_RENDER_DRIVER") != nullptr) return;
    for (int node = 128; node < 136; ++node) {
        char path[32];
        SDL_snprintf(path, sizeof path, "/dev/dri/renderD%d", node);
        if (access(path, R_OK | W_OK) == 0) return;
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

}  // namespace

bool TSdlDisplay::Open(bool fullScreen, TUploadFormat format) {
    Format_ = format;
    FullScreen_ = fullScreen;
    PreferSoftwareWithoutGpu();
    // DIFFERENCE(desktop-full-screen): the desktop's own mode: the monitor is never switched (that upsets the
    // desktop's other windows), the surface is scaled into it with 4:3 kept, black bars around. Made
    // hidden, so that before it is first shown we can see whether a window manager will do the full screen.
    const Uint32 flags = SDL_WINDOW_HIDDEN | (fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    Window_ = SDL_CreateWindow("Zorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H, flags);
    if (Window_ == nullptr) {
        Error = SDL_GetError();
        return false;
    }
    OwnFullScreen_ = !FullScreenOnRequest(Window_);
    if (fullScreen && OwnFullScreen_) {
        SDL_SetWindowFullscreen(Window_, 0);  // hidden still: nothing to wait for
        CoverDisplay();
    }
    SDL_ShowWindow(Window_);
    // Never SDL_RENDERER_ACCELERATED: without a GL driver it gives nothing instead of the software renderer.
    Renderer_ = SDL_CreateRenderer(Window_, -1, SDL_RENDERER_PRESENTVSYNC);
    if (Renderer_ == nullptr) Renderer_ = SDL_CreateRenderer(Window_, -1, 0);
    if (Renderer_ == nullptr) {
        Error = SDL_GetError();
        return false;
    }
    // Measured on 1024 x 768 presents: widening ourselves beat an RGB565 texture both on GL (12.9 against
    // 14.8 ms on llvmpipe) and on the software renderer (3.7-4.1 against 4.2-4.9 ms).
    if (Format_ == TUploadFormat::Auto) Format_ = TUploadFormat::Xrgb8888;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_RenderSetLogicalSize(Renderer_, W, H);
    const Uint32 pixelFormat =
        Format_ == TUploadFormat::Rgb565 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    Texture_ = SDL_CreateTexture(Renderer_, pixelFormat, SDL_TEXTUREACCESS_STREAMING, W, H);
    if (Texture_ == nullptr) {
        Error = SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawColor(Renderer_, 0, 0, 0, 255);
    SDL_RenderClear(Renderer_);
    SDL_RenderPresent(Renderer_);
    PaceUnlessVsync();
    TracePresents_ = SDL_getenv("ZORVANE_TRACE_PRESENTS") != nullptr;
    return true;
}

// Rows top..bottom-1 of the surface into the same rows of the texture; the rest of it keeps what it had.
void TSdlDisplay::Upload(const TSurface& surface, int top, int bottom) {
    const SDL_Rect rect{0, top, W, bottom - top};
    const std::uint16_t* src = surface.Pixels() + std::size_t(top) * W;
    RowsUploaded_ += rect.h;
    if (Format_ == TUploadFormat::Rgb565) {
        SDL_UpdateTexture(Texture_, &rect, src, W * 2);
        return;
    }
    // Widening here is cheaper than letting the GL path convert RGB565 on every upload.
    void* dst = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(Texture_, &rect, &dst, &pitch) != 0) return;
    for (int y = 0; y < rect.h; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst) + std::size_t(y) * pitch);
        const std::uint16_t* s = src + std::size_t(y) * W;
        for (int x = 0; x < W; ++x) {
            const std::uint32_t p = s[x];
            const std::uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
            row[x] = ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
        }
    }
    SDL_UnlockTexture(Texture_);
}

void TSdlDisplay::Present(const TSurface& surface) {
    if (Texture_ == nullptr || surface.Width() != W || surface.Height() != H) return;
    if (!FindChangedRows(surface)) return;
    RowsUploaded_ = 0;
    for (const TRect& run : Changed_) Upload(surface, run.Top, run.Bottom);
    HavePicture_ = true;
    WaitForRefresh();
    Render();
    ++Sent_;
    if (TracePresents_) TraceTime("present", CLOCK_MONOTONIC, Sent_);
    if (TraceFirstPresent) {
        TraceFirstPresent = false;
        TraceTime("first-present", CLOCK_REALTIME, -1);
    }
}

// The runs of rows that differ from the picture last sent, into Changed_; false when there are none, so the
// screen already shows this picture and there is nothing to send and no refresh to wait for. Nothing drawn
// since the last present is the cheap answer; the screens erase and draw again what they show (every mouse
// move redraws the buttons), so a drawing is compared row by row. A row is known by its 64-bit hash (6 KB
// for the picture, where a copy of it took 1.5 MB): XXH64 mixes every bit of a row into every bit of its
// hash, so a changed row keeps its old hash with a chance of 2^-64, which is never in practice.
bool TSdlDisplay::FindChangedRows(const TSurface& surface) {
    if (!SendAll_ && Shown_ == &surface && ShownChanges_ == surface.Changes()) return false;
    const bool all = SendAll_ || Shown_ != &surface;
    Shown_ = &surface;
    ShownChanges_ = surface.Changes();
    SendAll_ = false;
    SentRows_.resize(H);
    Changed_.clear();
    for (int y = 0; y < H; ++y) {
        const std::uint64_t hash = Hash64(surface.Pixels() + std::size_t(y) * W, W * sizeof(std::uint16_t));
        if (!all && hash == SentRows_[y]) continue;
        SentRows_[y] = hash;
        if (!Changed_.empty() && Changed_.back().Bottom == y)
            ++Changed_.back().Bottom;
        else
            Changed_.push_back({0, y, W, y + 1});
    }
    return !Changed_.empty();
}

// SDL's software renderer never waits for the vertical blank, whatever it was asked; nor does a renderer
// that could not get vsync. Their presents are paced to the display's refresh by the clock instead.
void TSdlDisplay::PaceUnlessVsync() {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(Renderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
        SDL_strcmp(info.name, "software") != 0)
        return;
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(Window_);
    const int hz = index >= 0 && SDL_GetDesktopDisplayMode(index, &mode) == 0 ? mode.refresh_rate : 0;
    Pacer_.emplace(hz);
}

// Sleeps, as a present waiting for the vertical blank would.
void TSdlDisplay::WaitForRefresh() {
    if (!Pacer_) return;
    using Clock = std::chrono::steady_clock;
    const auto now = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
    const std::int64_t due = Pacer_->Due(now.count());
    if (due > now.count()) std::this_thread::sleep_until(Clock::time_point(std::chrono::nanoseconds(due)));
}

void TSdlDisplay::Redraw() {
    if (Renderer_ == nullptr) return;
    // Whatever the window lost, the picture goes again whole. A surface drawn on since it was sent holds
    // a picture not yet presented, so the whole of that goes with the next present instead.
    if (HavePicture_ && Shown_ != nullptr && ShownChanges_ == Shown_->Changes()) {
        RowsUploaded_ = 0;
        Upload(*Shown_, 0, H);
    } else {
        SendAll_ = true;
    }
    Render();
}

void TSdlDisplay::Render() {
    SDL_SetRenderDrawColor(Renderer_, 0, 0, 0, 255);
    SDL_RenderClear(Renderer_);
    if (HavePicture_) SDL_RenderCopy(Renderer_, Texture_, nullptr, nullptr);
    SDL_RenderPresent(Renderer_);
}

// SDL's full screen asks the window manager and believes it done: with none running the window would keep
// its size while the picture is laid out for the whole display. There the window covers the display itself.
void TSdlDisplay::CoverDisplay() {
    const SDL_Rect bounds = DisplayBounds();
    SDL_SetWindowBordered(Window_, SDL_FALSE);
    PlaceWindow(bounds.x, bounds.y, bounds.w, bounds.h);
}

SDL_Rect TSdlDisplay::DisplayBounds() const {
    SDL_Rect bounds{0, 0, W, H};
    const int index = SDL_GetWindowDisplayIndex(Window_);
    if (index >= 0) SDL_GetDisplayBounds(index, &bounds);
    return bounds;
}

// SDL waits up to 100 ms for a move or a resize to show; one that changes nothing never shows.
void TSdlDisplay::PlaceWindow(int x, int y, int w, int h) {
    int cx = 0, cy = 0, cw = 0, ch = 0;
    SDL_GetWindowPosition(Window_, &cx, &cy);
    SDL_GetWindowSize(Window_, &cw, &ch);
    if (cx != x || cy != y) SDL_SetWindowPosition(Window_, x, y);
    if (cw != w || ch != h) SDL_SetWindowSize(Window_, w, h);
}

void TSdlDisplay::ToggleFullScreen() {
    if (Window_ == nullptr) return;
    if (FullScreen_) {
        if (OwnFullScreen_) {
            SDL_SetWindowBordered(Window_, SDL_TRUE);
        } else if (SDL_SetWindowFullscreen(Window_, 0) != 0) {
            return;
        }
        FullScreen_ = false;
        // Back to the window the game had, whatever size the desktop mode left behind.
        const SDL_Rect bounds = DisplayBounds();
        PlaceWindow(bounds.x + (bounds.w - W) / 2, bounds.y + (bounds.h - H) / 2, W, H);
    } else {
        if (OwnFullScreen_) {
            CoverDisplay();
        } else if (SDL_SetWindowFullscreen(Window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            return;
        }
        FullScreen_ = true;
    }
    Redraw();
}

bool TSdlDisplay::ExpectedSize(int w, int h) const {
    if (!FullScreen_) return w == W && h == H;
    SDL_DisplayMode mode{};
    const int index = SDL_GetWindowDisplayIndex(Window_);
    if (index < 0 || SDL_GetDesktopDisplayMode(index, &mode) != 0) return true;
    return w == mode.w && h == mode.h;
}

void TSdlDisplay::WindowToSurface(int wx, int wy, int& x, int& y) const {
    float lx = static_cast<float>(wx), ly = static_cast<float>(wy);
    if (Renderer_ != nullptr) SDL_RenderWindowToLogical(Renderer_, wx, wy, &lx, &ly);
    x = std::clamp(static_cast<int>(lx), 0, W - 1);
    y = std::clamp(static_cast<int>(ly), 0, H - 1);
}

}  // namespace zorvane
