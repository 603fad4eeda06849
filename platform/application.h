// The application object: the event loop and termination.
#pragma once
#include <cstdint>
#include <functional>

#include "platform/events.h"
#include "platform/timer.h"

namespace zorvane {

// Where the loop hands each event; TFormMain routes them to its handlers.
class IEventSink {
  public:
    virtual ~IEventSink() = default;
    virtual void HandleEvent(const TEvent& e) = 0;
};

class TApplication {
  public:
    TApplication(IEventSource& events, IClock& clock) : Events_(&events), Clock_(&clock) {}

    // Drains the queue, each run of consecutive mouse moves folded into its last one; when the queue is
    // empty, runs the due timer; otherwise sleeps until the next event or the next due timer.
    void Run(IEventSink& sink);
    void Terminate() { Terminated_ = true; }
    bool Terminated() const { return Terminated_; }

    IClock& Clock() { return *Clock_; }
    IEventSource& Events() { return *Events_; }

    // The timer that the idle hook calls, or nullptr.
    TDXTimer* RunningTimer = nullptr;
    // How many times a handler ran, for the tests and benchmarks.
    long Dispatched = 0;

  private:
    IEventSource* Events_;
    IClock* Clock_;
    bool Terminated_ = false;
    // Returns the milliseconds until the running timer is due (0 when due now), or -1 for none.
    int MsUntilTimer();
};

// The cursor, in back-surface coordinates.
struct TMouse {
    IEventSource* Source = nullptr;
    void CursorPos(int& x, int& y) const;
};
extern TMouse Mouse;

}  // namespace zorvane
