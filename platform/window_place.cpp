// Where the game's window goes on its monitor when it is a window.
#include "platform/window_place.h"

#include <algorithm>
#include <cstdint>

namespace zorvane {

TRect PlaceWindowIn(const TRect& area, const TFrame& frame, int w, int h) {
    w = std::max(w, 1);
    h = std::max(h, 1);
    const int roomW = std::max(1, area.Right - area.Left - frame.Left - frame.Right);
    const int roomH = std::max(1, area.Bottom - area.Top - frame.Top - frame.Bottom);
    // The side that overflows most sets the scale; integer arithmetic, so that a size that fits stays exact.
    if (w > roomW || h > roomH) {
        if (std::int64_t(roomW) * h <= std::int64_t(roomH) * w) {
            h = std::max(1, static_cast<int>(std::int64_t(h) * roomW / w));
            w = roomW;
        } else {
            w = std::max(1, static_cast<int>(std::int64_t(w) * roomH / h));
            h = roomH;
        }
    }
    const int outerW = w + frame.Left + frame.Right, outerH = h + frame.Top + frame.Bottom;
    const int left = area.Left + (area.Right - area.Left - outerW) / 2 + frame.Left;
    const int top = area.Top + (area.Bottom - area.Top - outerH) / 2 + frame.Top;
    return {left, top, left + w, top + h};
}

namespace {
bool SameSize(const TRect& a, const TRect& b) {
    return a.Right - a.Left == b.Right - b.Left && a.Bottom - a.Top == b.Bottom - b.Top;
}
bool SamePlace(const TRect& a, const TRect& b) {
    return a.Left == b.Left && a.Top == b.Top && a.Right == b.Right && a.Bottom == b.Bottom;
}
}  // namespace

// A size other than the one asked for is someone else's (the player's, the manager's), and so is every change
// once the window stands where every round puts it; but a window that still has the size it had before is the
// manager not done with it yet: one leaving full screen keeps the screen's size until the manager gets to it,
// which on a loaded machine may be after the window has told of a move. A few attempts at most: a manager may
// insist on its own place.
TPlaceStep NextPlaceStep(const TPlaceNews& news) {
    constexpr int MaxAttempts = 3;
    if (news.Attempts >= MaxAttempts) return TPlaceStep::LeftBe;
    if (!SameSize(news.Now, news.Asked))
        return SameSize(news.Now, news.Before) ? TPlaceStep::Wait : TPlaceStep::LeftBe;
    if (!SamePlace(news.Now, news.Place)) return TPlaceStep::PlaceAgain;
    // Where it belongs by a frame not known yet: the frame may still show, and move it.
    return news.FrameKnown ? TPlaceStep::Placed : TPlaceStep::Wait;
}

}  // namespace zorvane
