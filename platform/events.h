// The seams that deliver the window's input (platform/formats/input_event.h), and the clock it is timed by.
#pragma once
#include <cstdint>

#include "platform/formats/input_event.h"

namespace zorvane {

// Milliseconds since some start; the real clock in the game, a manual one in tests.
class IClock {
  public:
    virtual ~IClock() = default;
    virtual std::uint64_t NowMs() = 0;
};

// The queue of window events.
class IEventSource {
  public:
    virtual ~IEventSource() = default;
    // Takes the next queued event without waiting; false when the queue is empty.
    virtual bool Poll(TEvent& e) = 0;
    // Sleeps until an event arrives (true, e filled) or timeoutMs passes (false); timeoutMs < 0 waits for
    // ever. A manual clock moves on to the event's time or to the timeout.
    virtual bool Wait(TEvent& e, int timeoutMs) = 0;
    // Where the cursor is now, in back-surface coordinates.
    virtual void CursorPos(int& x, int& y) = 0;
    // True once no further event can ever come (the end of a replay log).
    virtual bool Exhausted() { return false; }
};

}  // namespace zorvane
