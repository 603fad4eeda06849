// The SDL window: desktop full screen or a window, the surface scaled into the window's own pixels and sent
// row by row where it changed.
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
#include "platform/sdl/desktop_identity.h"
#include "platform/window_place.h"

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
}  // namespace

TSdlDisplay::~TSdlDisplay() {
    if (Staging_ != nullptr) SDL_FreeSurface(Staging_);
    WatchDisplayConnection(nullptr);
    if (Window_ != nullptr) SDL_DestroyWindow(Window_);
}

int TSdlDisplay::DefaultSendRects(SDL_Window* window, const SDL_Rect* rects, int count) {
    return SDL_UpdateWindowSurfaceRects(window, rects, count);
}

bool TSdlDisplay::DefaultQueryPointer(SDL_Window* window, int& wx, int& wy) {
    return zorvane::PointerInWindow(window, wx, wy);
}

namespace {

// A window's pixels made on our side and sent to the X server a rectangle at a time (its shared-memory
// image) cost what those rectangles hold; SDL's other way, a texture framebuffer, would upload and draw the
// whole window for every update. Other video drivers have only that one.
void SendOnlyChangedRectangles() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
}

// The picture's place in an output of w x h pixels, as SDL's rectangles.
SDL_Rect PictureIn(int w, int h) {
    const TRect r = Letterbox(w, h);
    return {r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top};
}

}  // namespace

bool TSdlDisplay::Open(bool fullScreen) {
    SendOnlyChangedRectangles();
    // DIFFERENCE(desktop-full-screen): the desktop's own mode: the monitor is never switched (that upsets the
    // desktop's other windows), the surface is scaled into it with 4:3 kept, black bars around. Made
    // hidden, so that before it is first shown we can see whether a window manager runs and put the
    // window over its monitor.
    // DIFFERENCE(resizable-window): a window the player can resize and maximise, the picture scaled into it
    // as into full screen; it also lets a manager that honours size hints make it full screen.
    Window_ = SDL_CreateWindow("Zorvane", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (Window_ == nullptr) {
        Error = SDL_GetError();
        return false;
    }
    SetWindowClass(Window_);
    Manager_ = FullScreenOnRequest(Window_);
    Framed_ = ManagerFrames(Window_);
    WatchDesktopSize(Window_);
    WatchDisplayConnection(Window_);
    if (fullScreen) {
        EnterFullScreen();
    } else {
        Frame_ = FrameBeforeMap(Window_);
        PlaceAsWindow();
    }
    PlacedAsWindow_ = !fullScreen;
    SDL_ShowWindow(Window_);
    // Its frame is known once it shows: a window that does not fit with it is made to.
    if (!fullScreen) WindowMoved();
    // Black at once; a window that has no surface yet gets one with the first present.
    if (PaintedSurface() != nullptr) SDL_UpdateWindowSurface(Window_);
    Pace();
    TracePresents_ = SDL_getenv("ZORVANE_TRACE_PRESENTS") != nullptr;
    return true;
}

namespace {
// Marks a window surface as one we have painted: SDL makes a new one, unmarked, after a resize.
int PaintedMark;
}  // namespace

// The window's surface; a new one (the first, or one SDL made after a resize) is painted black, and the
// whole picture goes into it with the next send. SDL over SDL3 hands back the same surface after a resize,
// with new pixels and a new size and our mark still on it, and SDL may make a surface of the same size anew
// at the same place: a surface is known by all of those, and by no change of size reported since.
SDL_Surface* TSdlDisplay::PaintedSurface() {
    SDL_Surface* window = SDL_GetWindowSurface(Window_);
    if (window == nullptr) return nullptr;
    if (!SurfaceMayBeNew_ && window->userdata == &PaintedMark && window == Painted_.Surface &&
        window->pixels == Painted_.Pixels && window->w == Painted_.W && window->h == Painted_.H)
        return window;
    SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    window->userdata = &PaintedMark;
    Painted_ = {window, window->pixels, window->w, window->h};
    SurfaceMayBeNew_ = false;
    SendAll_ = true;
    return window;
}

// Scales the runs of changed rows into the window's surface and sends the rectangles they cover; false when
// the window has no surface or the sending failed, so that those rows are sent again.
bool TSdlDisplay::Send(const TSurface& surface) {
    SDL_Surface* window = PaintedSurface();
    if (window == nullptr) return false;
    const SDL_Rect box = PictureIn(window->w, window->h);
    if (box.w < 2 || box.h < 2) return true;  // nothing of the picture shows
    if (!Scaler_.Configured(W, H, box.w, box.h)) Scaler_.Configure(W, H, box.w, box.h);
    // The output rectangles of neighbouring changes can overlap by the filter's reach: those pixels are made
    // twice, the same both times.
    Rects_.clear();
    for (const TRect& change : Changed_) {
        const auto [top, bottom] = Scaler_.OutputRows(change.Top, change.Bottom);
        const auto [left, right] = Scaler_.OutputColumns(change.Left, change.Right);
        if (top < bottom && left < right)
            Rects_.push_back({box.x + left, box.y + top, right - left, bottom - top});
    }
    const bool direct = window->format->format == SDL_PIXELFORMAT_RGB888;
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return false;
    for (const SDL_Rect& r : Rects_) {
        if (direct) {
            auto* at = static_cast<std::uint8_t*>(window->pixels) + std::ptrdiff_t(r.y) * window->pitch +
                       std::ptrdiff_t(r.x) * 4;
            Scaler_.Scale(surface.Pixels(), W, r.x - box.x, r.y - box.y, r.x - box.x + r.w, r.y - box.y + r.h,
                          reinterpret_cast<std::uint32_t*>(at), window->pitch);
        } else {
            ScaleThroughStaging(surface, window, r, box);
        }
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    if (Rects_.empty()) return true;
    WaitForRefresh();
    return SendRects(Window_, Rects_.data(), static_cast<int>(Rects_.size())) == 0;
}

// A window whose pixels are not 32-bit XRGB (a 16-bit or 30-bit display, or one with alpha): the rows are
// scaled into a surface of our own and converted on the way in.
void TSdlDisplay::ScaleThroughStaging(const TSurface& surface, SDL_Surface* window, const SDL_Rect& r,
                                      const SDL_Rect& box) {
    if (Staging_ == nullptr || Staging_->w != r.w || Staging_->h < r.h) {
        if (Staging_ != nullptr) SDL_FreeSurface(Staging_);
        Staging_ = SDL_CreateRGBSurfaceWithFormat(0, r.w, std::max(r.h, 64), 32, SDL_PIXELFORMAT_RGB888);
        if (Staging_ == nullptr) return;
    }
    Scaler_.Scale(surface.Pixels(), W, r.x - box.x, r.y - box.y, r.x - box.x + r.w, r.y - box.y + r.h,
                  static_cast<std::uint32_t*>(Staging_->pixels), Staging_->pitch);
    SDL_Rect from{0, 0, r.w, r.h}, to = r;
    SDL_BlitSurface(Staging_, &from, window, &to);
}

void TSdlDisplay::Present(const TSurface& surface) {
    if (Window_ == nullptr || surface.Width() != W || surface.Height() != H) return;
    if (PaintedSurface() == nullptr) return;
    if (!FindChangedRows(surface)) return;
    RowsUploaded_ = 0;
    if (!Send(surface)) return;
    Commit(surface);
    ++Sent_;
    if (TracePresents_) TraceTime("present", CLOCK_MONOTONIC, Sent_);
    if (TraceFirstPresent) {
        TraceFirstPresent = false;
        TraceTime("first-present", CLOCK_REALTIME, -1);
    }
}

// The parts of the picture that differ from the one last sent, into Changed_, with their new hashes kept
// aside until they are sent; false when there are none, so the screen already shows this picture and there is
// nothing to send and no refresh to wait for. Nothing drawn since the last present is the cheap answer; the
// screens erase and draw again what they show (every mouse move redraws the buttons), so a drawing is
// compared row by row, and a changed row band by band, each row in Bands pieces: each row and each band is
// known by its 64-bit hash (102 KB for the picture, where a copy of it took 1.5 MB). XXH64 mixes every bit of
// its input into every bit of its hash, so a change keeps the old hash with a chance of 2^-64, which is never
// in practice. The changed bands make rectangles (AddChangedBands): a tick's two windows are two small ones.
bool TSdlDisplay::FindChangedRows(const TSurface& surface) {
    if (!SendAll_ && Shown_ == &surface && ShownChanges_ == surface.Changes()) return false;
    const bool all = SendAll_ || Shown_ != &surface;
    constexpr int BandW = W / Bands;
    SentRows_.resize(H);
    NewRows_.resize(H);
    SentBands_.resize(std::size_t(H) * Bands);
    NewBands_.resize(std::size_t(H) * Bands);
    Changed_.clear();
    ChangedRows_ = 0;
    for (int y = 0; y < H; ++y) {
        const std::uint16_t* row = surface.Pixels() + std::size_t(y) * W;
        NewRows_[y] = Hash64(row, W * sizeof(std::uint16_t));
        unsigned changed = 0;  // bit b: band b differs
        if (all || NewRows_[y] != SentRows_[y]) {
            for (int b = 0; b < Bands; ++b) {
                const std::size_t at = std::size_t(y) * Bands + b;
                NewBands_[at] = Hash64(row + std::ptrdiff_t(b) * BandW, BandW * sizeof(std::uint16_t));
                if (all || NewBands_[at] != SentBands_[at]) changed |= 1U << b;
            }
        }
        // A row whose hash alone changed, by two changes cancelling out in it, is never seen in practice.
        if (changed != 0) ++ChangedRows_;
        AddChangedBands(y, changed);
    }
    AddChangedBands(H, 0);
    if (Changed_.empty()) {  // drawn again as it was: nothing to send, and the picture is the one shown
        Shown_ = &surface;
        ShownChanges_ = surface.Changes();
        SendAll_ = false;
    }
    return !Changed_.empty();
}

// Grows the rectangles of changes by row y's changed bands, a group of neighbouring ones at a time: a group
// joins every open rectangle it touches, one that touches none opens its own, and a rectangle that no group
// of this row touches is done. So what changes apart on the screen is sent apart, and nothing is sent twice.
void TSdlDisplay::AddChangedBands(int y, unsigned changed) {
    constexpr int BandW = W / Bands;
    Growing_.swap(Open_);
    Open_.clear();
    for (int b = 0; b < Bands;) {
        if ((changed >> b & 1U) == 0) {
            ++b;
            continue;
        }
        int e = b;
        while (e < Bands && (changed >> e & 1U) != 0) ++e;
        TRect group{b * BandW, y, e * BandW, y + 1};
        for (auto it = Growing_.begin(); it != Growing_.end();) {
            if (it->Right < group.Left || it->Left > group.Right) {
                ++it;
                continue;
            }
            group = {std::min(group.Left, it->Left), std::min(group.Top, it->Top),
                     std::max(group.Right, it->Right), y + 1};
            it = Growing_.erase(it);
        }
        // Two groups of this row joined through the same rectangle above are one rectangle.
        for (auto it = Open_.begin(); it != Open_.end();) {
            if (it->Right < group.Left || it->Left > group.Right) {
                ++it;
                continue;
            }
            group = {std::min(group.Left, it->Left), std::min(group.Top, it->Top),
                     std::max(group.Right, it->Right), y + 1};
            it = Open_.erase(it);
        }
        Open_.push_back(group);
        b = e;
    }
    Changed_.insert(Changed_.end(), Growing_.begin(), Growing_.end());
}

// The parts just sent are what the screen shows now.
void TSdlDisplay::Commit(const TSurface& surface) {
    for (const TRect& run : Changed_) {
        std::copy(NewRows_.begin() + run.Top, NewRows_.begin() + run.Bottom, SentRows_.begin() + run.Top);
        std::copy(NewBands_.begin() + std::ptrdiff_t(run.Top) * Bands,
                  NewBands_.begin() + std::ptrdiff_t(run.Bottom) * Bands,
                  SentBands_.begin() + std::ptrdiff_t(run.Top) * Bands);
    }
    RowsUploaded_ = ChangedRows_;
    Shown_ = &surface;
    ShownChanges_ = surface.Changes();
    SendAll_ = false;
    HavePicture_ = true;
}

// A window's surface is never waited on for the vertical blank: its presents are paced to the display's
// refresh by the clock.
void TSdlDisplay::Pace() {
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
    if (Window_ == nullptr) return;
    // The window's surface still holds the picture last sent: it only goes to the screen again. A new
    // surface (after a resize) gets the whole picture, from the surface presented last; one drawn on since
    // then is sent as it is now, rather than leaving the window black until the next present.
    SDL_Surface* window = PaintedSurface();
    if (window == nullptr) return;
    if (!SendAll_) {
        if (SDL_UpdateWindowSurface(Window_) != 0) SendAll_ = true;
        return;
    }
    if (!HavePicture_ || Shown_ == nullptr) {
        SDL_UpdateWindowSurface(Window_);
        return;
    }
    RowsUploaded_ = 0;
    if (FindChangedRows(*Shown_) && Send(*Shown_)) Commit(*Shown_);
}

// Full screen as the desktop makes it: SDL's desktop full screen, which asks the compositor or the window
// manager, on the monitor that holds the window's centre. Made by hand only where nothing would make it
// (no manager on X11), or where SDL's display is not that monitor (a nested server's monitors, which it
// counts as one display): see CoverMonitor.
void TSdlDisplay::EnterFullScreen() {
    const SDL_Rect monitor = DisplayBounds();
    RememberWindowSize();
    FullScreen_ = true;
    ByHand_ = !Manager_ || !SdlDisplayIs(monitor);
    if (ByHand_) {
        CoverMonitor(monitor);
        return;
    }
    // A window not shown yet is marked full screen before it maps, so that the manager maps it so: SDL over
    // SDL3 asks only once the window shows, and fluxbox then keeps its title bar over a window of the
    // screen's size.
    if ((SDL_GetWindowFlags(Window_) & SDL_WINDOW_SHOWN) == 0) AskFullScreenState(Window_, true);
    SetSdlFullScreen(SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// SDL's full screen on or off. SDL keeps the pointer's place in the window across the change, which moves a
// pointer the player left still (off the window, when a full screen becomes a smaller window): it is put
// back, and the new layout maps it where it stands.
void TSdlDisplay::SetSdlFullScreen(std::uint32_t flags) {
    const TDesktopPoint pointer = PointerOnDesktop(Window_);
    SDL_SetWindowFullscreen(Window_, flags);
    PutPointerBack(Window_, pointer);
}

// DIFFERENCE(full-screen-own-monitor): full screen by hand is the window made borderless over the monitor
// that holds its centre, at that monitor's size. A manager is not told: SDL over SDL3 takes a full-screen
// state it did not ask for as its own full screen, over what it counts as the display.
void TSdlDisplay::CoverMonitor(const SDL_Rect& monitor) {
    SDL_SetWindowBordered(Window_, SDL_FALSE);
    PlaceWindow({monitor.x, monitor.y, monitor.x + monitor.w, monitor.y + monitor.h}, TFrame{});
}

// Back to a window: the size it had as a window (1024 x 768 at first), where that fits, centred on the
// monitor it was full screen on. Not where the manager arranges its windows itself: a tiling manager marks
// its tiles maximised (sway through Xwayland does, as the window maps, though SDL clears that mark when it
// takes the window out of full screen), gives a window back from full screen its tile, and answers any
// request for a size or a place with the tile's geometry as it stood before: asked while it is still
// moving the window out of full screen, it puts back the full screen's size, and the window stays that
// big inside a smaller tile, which shows only its top left.
void TSdlDisplay::LeaveFullScreen() {
    FullScreen_ = false;
    if (!WasMaximised_ && ManagerMaximised(Window_)) Tiled_ = true;
    if (ByHand_) {
        SDL_SetWindowBordered(Window_, SDL_TRUE);
    } else {
        SetSdlFullScreen(0);
    }
    ByHand_ = false;
    if (PlacesOwnWindow(Window_)) {
        if (!WasMaximised_ && !Tiled_) PlaceAsWindow();
    } else if (!PlacedAsWindow_) {
        ShowAnewToBePlaced();
    }
    PlacedAsWindow_ = true;
}

// DIFFERENCE(compositor-places-window): where the compositor alone places windows (Wayland), a window that
// first showed full screen was never placed as a window: GNOME 43 gives it back at the top left, under its
// top bar (and, where SDL draws no title bar, from the second round on as a plain window of the output's
// size). So the first time it leaves full screen it is shown anew, as a window, and the compositor places
// it as it places every new window; from then on it keeps that place across the rounds.
void TSdlDisplay::ShowAnewToBePlaced() {
    SDL_HideWindow(Window_);
    SDL_ShowWindow(Window_);
}

// Whether SDL's display that holds the window is the monitor given, so that SDL's full screen lands there.
bool TSdlDisplay::SdlDisplayIs(const SDL_Rect& monitor) const {
    SDL_Rect bounds{};
    const int index = SDL_GetWindowDisplayIndex(Window_);
    return index >= 0 && SDL_GetDisplayBounds(index, &bounds) == 0 && bounds.x == monitor.x &&
           bounds.y == monitor.y && bounds.w == monitor.w && bounds.h == monitor.h;
}

// The window's size as a window, kept to come back to from full screen; a maximised window is given back
// by its manager.
void TSdlDisplay::RememberWindowSize() {
    if (FullScreen_ || (SDL_GetWindowFlags(Window_) & SDL_WINDOW_SHOWN) == 0) return;
    WasMaximised_ = (SDL_GetWindowFlags(Window_) & SDL_WINDOW_MAXIMIZED) != 0;
    if (!WasMaximised_) SDL_GetWindowSize(Window_, &WindowedW_, &WindowedH_);
}

// The window at its size as a window, shrunk where it does not fit with its frame beside the panels, centred
// on its monitor. The frame is the one last known: a window that has had none yet (it started full screen)
// lands off by its frame, and is placed again when its frame shows (WindowMoved).
void TSdlDisplay::PlaceAsWindow() {
    PlaceAttempts_ = 0;
    PlacePending_ = MayRefit_ = Framed_;
    PlacedFrom_ = WindowNow();
    Target_ = WindowPlace();
    PutAt(Target_);
}

// Where the window stands on the desktop, as the server has it where it can be asked, else as SDL has it.
TRect TSdlDisplay::WindowNow() const {
    SDL_Rect now{};
    if (!WindowOnDesktop(Window_, now)) {
        SDL_GetWindowPosition(Window_, &now.x, &now.y);
        SDL_GetWindowSize(Window_, &now.w, &now.h);
    }
    return {now.x, now.y, now.x + now.w, now.y + now.h};
}

// Where PlaceAsWindow puts the window, by the frame known now.
TRect TSdlDisplay::WindowPlace() const {
    const SDL_Rect monitor = DisplayBounds();
    SDL_Rect usable = monitor, free{};
    const int index = SDL_GetWindowDisplayIndex(Window_);
    if (index >= 0 && SDL_GetDisplayUsableBounds(index, &free) == 0 &&
        SDL_IntersectRect(&monitor, &free, &usable) == SDL_FALSE)
        usable = monitor;
    return PlaceWindowIn({usable.x, usable.y, usable.x + usable.w, usable.y + usable.h}, Frame_, WindowedW_,
                         WindowedH_);
}

// The window as a window to r, placed by the frame known here.
void TSdlDisplay::PutAt(const TRect& r) {
    ++PlaceAttempts_;
    PlaceWindow(r, Frame_);
}

// The window's place or size changed. Its frame is read then, and a window placed by PlaceAsWindow that is
// not where the frame now known puts it is placed again (NextPlaceStep says when), so that it lands where
// every round puts it and wholly on the screen; and once more for the manager's frame put inside the size
// asked for (FrameFitInside).
void TSdlDisplay::WindowMoved() {
    if (Window_ == nullptr || FullScreen_) return;
    TFrame frame;
    if (SDL_GetWindowBordersSize(Window_, &frame.Top, &frame.Left, &frame.Bottom, &frame.Right) == 0 &&
        !(frame == TFrame{}))
        Frame_ = frame;
    if (!PlacePending_ && !MayRefit_) return;
    const TRect now = WindowNow();
    // Whether or not the placing had ended.
    if (MayRefit_ && FrameFitInside(now.Right - now.Left, now.Bottom - now.Top)) {
        MayRefit_ = false;
        PlacePending_ = true;
        PlacedFrom_ = now;
        Target_ = WindowPlace();
        PutAt(Target_);
        return;
    }
    if (!PlacePending_) return;
    const TRect place = WindowPlace();
    switch (NextPlaceStep({now, Target_, PlacedFrom_, place, PlaceAttempts_, !(Frame_ == TFrame{})})) {
        case TPlaceStep::Wait:
            break;
        case TPlaceStep::PlaceAgain:
            Target_ = place;
            PutAt(Target_);
            break;
        case TPlaceStep::Placed:
            PlacePending_ = MayRefit_ = false;  // there, its frame around it
            break;
        case TPlaceStep::LeftBe:
            PlacePending_ = false;
            break;
    }
}

// Whether the window is w x h because its manager put its frame inside the size asked for rather than
// around it. GNOME 50 (Debian testing's) draws the frames of X11 windows in a process of its own, so a
// window back from full screen gets its frame only after it took the size asked for, and the frame then takes
// its room from the window: 39 rows less each round. The size is still the one asked for, to be asked again,
// once after each placing, now that the frame is known (even where the placing had ended: a manager that
// first insisted on its own place has used up the tries by then).
bool TSdlDisplay::FrameFitInside(int w, int h) const {
    return !(Frame_ == TFrame{}) && w + Frame_.Left + Frame_.Right == Target_.Right - Target_.Left &&
           h + Frame_.Top + Frame_.Bottom == Target_.Bottom - Target_.Top;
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

// The window's own pixels to r, in a frame of the manager's as given: the size first, then the place, for a
// desktop that keeps windows on the screen would pull a window moved to the centre while still at its old,
// larger size back to the edge. SDL places a window by its own idea of the frame, which lags behind the
// manager's (it still has the old one for a window that has just lost or got its border, and SDL over SDL3
// applies a move later, by the frame it knows by then): where the server can be asked directly, the frame
// goes where the frame given puts it; elsewhere SDL is asked for the place. SDL waits up to 100 ms for a
// move or a resize to show; one that changes nothing never shows. The size is the server's where it can be
// asked: SDL's lags behind it too, and a window the manager has just shrunk by its frame is still the size
// asked for to SDL, which would not be asked for it again.
void TSdlDisplay::PlaceWindow(const TRect& r, const TFrame& frame) {
    SDL_Rect now{};
    if (!WindowOnDesktop(Window_, now)) SDL_GetWindowSize(Window_, &now.w, &now.h);
    if (now.w != r.Right - r.Left || now.h != r.Bottom - r.Top)
        SDL_SetWindowSize(Window_, r.Right - r.Left, r.Bottom - r.Top);
    if (MoveFrame(Window_, r.Left - frame.Left, r.Top - frame.Top)) return;
    int cx = 0, cy = 0;
    SDL_GetWindowPosition(Window_, &cx, &cy);
    if (cx != r.Left || cy != r.Top) SDL_SetWindowPosition(Window_, r.Left, r.Top);
}

void TSdlDisplay::ToggleFullScreen() {
    if (Window_ == nullptr) return;
    if (FullScreen_)
        LeaveFullScreen();
    else
        EnterFullScreen();
    Redraw();
}

// DIFFERENCE(desktop-resize-keeps-game): a desktop that changes its size under a full-screen game (a
// monitor plugged in, a resolution changed) gets the game over the monitor again at its new size; a window
// keeps its own. A full screen the desktop made is its to fit again.
void TSdlDisplay::DesktopResized() {
    if (Window_ == nullptr || !FullScreen_ || !ByHand_) return;
    CoverMonitor(DisplayBounds());
    Redraw();
}

bool TSdlDisplay::Minimised() const { return zorvane::Minimised(Window_); }

bool TSdlDisplay::PointerInWindow(int& wx, int& wy) const { return QueryPointer(Window_, wx, wy); }

// The pointer speaks in the window's own coordinates, which are its pixels on X11 (a desktop that scales
// windows would give them apart).
void TSdlDisplay::WindowToSurface(int wx, int wy, int& x, int& y) const {
    int w = W, h = H;
    if (Window_ != nullptr) SDL_GetWindowSize(Window_, &w, &h);
    OutputToSurface(Letterbox(w, h), wx, wy, x, y);
}

}  // namespace zorvane
