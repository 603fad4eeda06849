// The one event loop: input first, timers only when the queue is empty, and no busy waiting.
#include "platform/application.h"

#include <deque>

namespace zorvane {

TMouse Mouse;

void TMouse::CursorPos(int& x, int& y) const {
    x = y = 0;
    if (Source) Source->CursorPos(x, y);
}

TDXTimer::~TDXTimer() {
    if (App_->RunningTimer == this) App_->RunningTimer = nullptr;
}

void TDXTimer::SetEnabled(bool enabled) {
    if (enabled == Enabled_) return;
    Enabled_ = enabled;
    if (enabled) {
        LastCall = App_->Clock().NowMs();
        App_->RunningTimer = this;
    } else if (App_->RunningTimer == this) {
        App_->RunningTimer = nullptr;
    }
}

int TApplication::MsUntilTimer() {
    TDXTimer* t = RunningTimer;
    if (!t || !t->Enabled()) return -1;
    const std::uint64_t now = Clock_->NowMs();
    const std::uint64_t due = t->LastCall + static_cast<std::uint64_t>(t->Interval < 0 ? 0 : t->Interval);
    return now >= due ? 0 : static_cast<int>(due - now);
}

void TApplication::Run(IEventSink& sink) {
    std::deque<TEvent> queue;
    TEvent e;
    while (!Terminated_) {
        while (Events_->Poll(e)) queue.push_back(e);
        if (!queue.empty()) {
            TEvent next = queue.front();
            queue.pop_front();
            // DIFFERENCE(mouse-moves-merged): only the last of consecutive moves matters: the hover redraw
            // then keeps up with the cursor. Presses and keys keep their place and their own position.
            while (next.Kind == TEventKind::MouseMove && !queue.empty() &&
                   queue.front().Kind == TEventKind::MouseMove) {
                next = queue.front();
                queue.pop_front();
            }
            if (next.Kind == TEventKind::MouseMove && queue.empty()) {
                // More moves may already be waiting behind the ones taken.
                while (Events_->Poll(e)) queue.push_back(e);
                while (!queue.empty() && queue.front().Kind == TEventKind::MouseMove) {
                    next = queue.front();
                    queue.pop_front();
                }
            }
            ++Dispatched;
            sink.HandleEvent(next);
            continue;
        }
        const int wait = MsUntilTimer();
        if (wait == 0) {
            TDXTimer* t = RunningTimer;
            t->LastCall = Clock_->NowMs();
            ++Dispatched;
            if (t->OnTimer) t->OnTimer();
            continue;
        }
        if (Events_->Exhausted()) break;
        if (Events_->Wait(e, wait)) queue.push_back(e);
    }
}

}  // namespace zorvane
