// The SDL window: desktop full screen or a window, one streaming texture, letterboxed presents.
#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <thread>

#include "platform/hash64.h"
#include "platform/letterbox.h"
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
    // hidden, so that before it is first shown we can see whether a window manager runs and put the
    // window over its monitor.
    Window_ =
        SDL_CreateWindow("Zorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H, SDL_WINDOW_HIDDEN);
    if (Window_ == nullptr) {
        Error = SDL_GetError();
        return false;
    }
    Manager_ = FullScreenOnRequest(Window_);
    WatchDesktopSize(Window_);
    if (fullScreen) CoverDisplay();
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
    if (HavePicture_) {
        const SDL_Rect place = PictureRect(true);
        SDL_RenderCopy(Renderer_, Texture_, nullptr, &place);
    }
    SDL_RenderPresent(Renderer_);
}

// The picture's place in the renderer's output (the window's pixels) or in the window's own coordinates,
// which the pointer speaks in; the two differ only where the desktop scales windows.
SDL_Rect TSdlDisplay::PictureRect(bool output) const {
    int w = W, h = H;
    if (output && Renderer_ != nullptr)
        SDL_GetRendererOutputSize(Renderer_, &w, &h);
    else if (Window_ != nullptr)
        SDL_GetWindowSize(Window_, &w, &h);
    const TRect r = Letterbox(w, h);
    return {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
}

// DIFFERENCE(full-screen-own-monitor): full screen is the window made borderless over the monitor that
// holds its centre, at that monitor's size, and the manager, where one runs, told that it is full screen
// so that it keeps it there and above its panels. SDL's own full screen takes the size of what it counts
// as the display (with a nested server's monitors, all of them as one) and trusts the manager to do the
// rest; some managers leave their title bar on (fluxbox at 1024 x 768).
void TSdlDisplay::CoverDisplay() {
    const SDL_Rect bounds = DisplayBounds();
    // The manager first: it keeps the window's place and size from before, to give back when full screen
    // ends, and that must be the window's, not the covering.
    if (Manager_) AskFullScreenState(Window_, true);
    SDL_SetWindowBordered(Window_, SDL_FALSE);
    PlaceWindow(bounds.x, bounds.y, bounds.w, bounds.h);
}

// The monitor that holds the window's centre; the nearest one when none does (a window dragged off).
SDL_Rect TSdlDisplay::DisplayBounds() const {
    int x = 0, y = 0, w = W, h = H;
    SDL_GetWindowPosition(Window_, &x, &y);
    SDL_GetWindowSize(Window_, &w, &h);
    const long cx = x + w / 2, cy = y + h / 2;
    SDL_Rect best{0, 0, W, H};
    long bestDistance = -1;
    for (const SDL_Rect& m : Monitors(Window_)) {
        const long dx = cx < m.x ? m.x - cx : cx >= m.x + m.w ? cx - (m.x + m.w - 1) : 0;
        const long dy = cy < m.y ? m.y - cy : cy >= m.y + m.h ? cy - (m.y + m.h - 1) : 0;
        const long distance = dx * dx + dy * dy;
        if (bestDistance < 0 || distance < bestDistance) {
            best = m;
            bestDistance = distance;
        }
    }
    return best;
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
        if (Manager_) AskFullScreenState(Window_, false);
        SDL_SetWindowBordered(Window_, SDL_TRUE);
        FullScreen_ = false;
        // Back to the window the game had, centred on the monitor it was full screen on.
        const SDL_Rect bounds = DisplayBounds();
        PlaceWindow(bounds.x + (bounds.w - W) / 2, bounds.y + (bounds.h - H) / 2, W, H);
    } else {
        CoverDisplay();
        FullScreen_ = true;
    }
    Redraw();
}

// DIFFERENCE(desktop-resize-keeps-game): a desktop that changes its size under a full-screen game (a
// monitor plugged in, a resolution changed) gets the game over the monitor again at its new size; a window
// keeps its own.
void TSdlDisplay::DesktopResized() {
    if (Window_ == nullptr || !FullScreen_) return;
    CoverDisplay();
    Redraw();
}

bool TSdlDisplay::Minimised() const { return zorvane::Minimised(Window_); }

bool TSdlDisplay::PointerInWindow(int& wx, int& wy) const {
    return zorvane::PointerInWindow(Window_, wx, wy);
}

void TSdlDisplay::WindowToSurface(int wx, int wy, int& x, int& y) const {
    const SDL_Rect r = PictureRect(false);
    OutputToSurface({r.x, r.y, r.x + r.w, r.y + r.h}, wx, wy, x, y);
}

}  // namespace zorvane
