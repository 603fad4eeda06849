// Timers run from the event loop's idle time: due once their interval has passed since their last call or
// their enabling; a late call is never made up.
#pragma once
#include <cstdint>
#include <functional>

namespace zorvane {

class TApplication;

class TDXTimer {
  public:
    TDXTimer(TApplication& app, int intervalMs) : Interval(intervalMs), App_(&app) {}
    // A timer that goes while it is the running one leaves none running.
    ~TDXTimer();
    TDXTimer(const TDXTimer&) = delete;
    TDXTimer& operator=(const TDXTimer&) = delete;

    std::function<void()> OnTimer;
    int Tag = 0;

    bool Enabled() const { return Enabled_; }
    // Enabling starts the interval afresh and makes this the running timer (they share one idle hook, so
    // the others fall silent); setting the value it already has changes nothing.
    void SetEnabled(bool enabled);
    int Interval;

    // For the event loop.
    std::uint64_t LastCall = 0;

  private:
    TApplication* App_;
    bool Enabled_ = false;
};

}  // namespace zorvane
