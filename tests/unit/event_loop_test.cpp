// The event loop: moves folded, order kept, timers due by their interval and never made up.
#include <gtest/gtest.h>

#include <vector>

#include "platform/application.h"
#include "platform/headless/backends.h"

namespace zorvane::test {
namespace {

// Drives the application loop with scripted events and a manual clock, so expected counts and
// times are exact. Events are queued with their times and timers enabled on the application before
// Run passes the events to a sink; where timers must fire, EndAt sets how far the run goes. The
// sink here keeps events in order of arrival, which makes folding visible.
struct TLog : IEventSink {
    std::vector<TEvent> Seen;
    void HandleEvent(const TEvent& e) override { Seen.push_back(e); }
};

TEvent Ev(TEventKind k, int x = 0, int y = 0) {
    TEvent e;
    e.Kind = k;
    e.X = x;
    e.Y = y;
    return e;
}

TEST(EventLoop, FoldsEachRunOfMovesIntoItsLastButKeepsPressesInPlace) {
    TManualClock clock;
    TScriptedEvents events(clock);
    TApplication app(events, clock);
    // X runs from 0 to 999, so the one event left of this run carries 999. The press ends the run:
    // the moves to 7 and 8 fold separately, into 8, and stay behind it.
    for (int i = 0; i < 1000; ++i) events.Add(0, Ev(TEventKind::MouseMove, i, i));
    events.Add(0, Ev(TEventKind::MouseDown, 5, 6));
    events.Add(0, Ev(TEventKind::MouseMove, 7, 7));
    events.Add(0, Ev(TEventKind::MouseMove, 8, 8));
    events.Add(0, Ev(TEventKind::KeyPress));
    TLog log;
    app.Run(log);
    ASSERT_EQ(log.Seen.size(), 4u);
    EXPECT_EQ(log.Seen[0].X, 999);
    EXPECT_EQ(log.Seen[1].Kind, TEventKind::MouseDown);
    EXPECT_EQ(log.Seen[1].X, 5);
    EXPECT_EQ(log.Seen[2].X, 8);
    EXPECT_EQ(log.Seen[3].Kind, TEventKind::KeyPress);
}

TEST(EventLoop, TimerIsDueOneIntervalAfterItsLastCallAndLateCallsAreNotMadeUp) {
    TManualClock clock;
    TScriptedEvents events(clock);
    TApplication app(events, clock);
    TDXTimer timer(app, 1000);
    std::vector<std::uint64_t> calls;
    timer.OnTimer = [&] { calls.push_back(clock.Now); };
    timer.SetEnabled(true);
    // A long handler holds the loop: the press at 1500 takes 2000 ms.
    events.Add(900, Ev(TEventKind::MouseDown));
    // Advances the clock inside the handler, as 2000 ms of work would, while the loop cannot call
    // the timer.
    struct TSlow : IEventSink {
        TManualClock* C;
        void HandleEvent(const TEvent&) override { C->Advance(2000); }
    } slow;
    slow.C = &clock;
    events.EndAt = 5000;
    app.Run(slow);
    // 900 + 2000 = 2900: one late call, then every 1000 ms from it.
    EXPECT_EQ(calls, (std::vector<std::uint64_t>{2900, 3900, 4900}));
}

TEST(EventLoop, EnablingOneTimerSilencesTheOtherAndReenablingRestartsTheInterval) {
    TManualClock clock;
    TScriptedEvents events(clock);
    TApplication app(events, clock);
    TDXTimer a(app, 100), b(app, 300);
    int ca = 0, cb = 0;
    a.OnTimer = [&] { ++ca; };
    b.OnTimer = [&] { ++cb; };
    a.SetEnabled(true);
    b.SetEnabled(true);
    events.EndAt = 1000;
    TLog log;
    app.Run(log);
    EXPECT_EQ(ca, 0);
    // Calls fall at 300, 600 and 900; the next, at 1200, lies past the end.
    EXPECT_EQ(cb, 3);
    b.SetEnabled(true);  // no change: the interval is not restarted
    EXPECT_EQ(b.LastCall, 900u);
    // Turning it off first makes the next enable a real change, so the interval counts from the
    // current time, 1000.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_EQ(b.LastCall, 1000u);
}

TEST(EventLoop, ATimerGoneWhileRunningLeavesNoneRunning) {
    TManualClock clock;
    TScriptedEvents events(clock);
    TApplication app(events, clock);
    {
        TDXTimer gone(app, 100);
        gone.SetEnabled(true);
    }
    // The loop would otherwise ask a destroyed timer whether it is due.
    EXPECT_EQ(app.RunningTimer, nullptr);
    TDXTimer other(app, 100);
    {
        TDXTimer silenced(app, 100);
        other.SetEnabled(true);
        silenced.SetEnabled(true);
        silenced.SetEnabled(false);
        other.SetEnabled(false);
        // Leaves other running when silenced is destroyed at the end of the scope, so a destructor
        // that cleared RunningTimer unconditionally would be caught.
        other.SetEnabled(true);
    }
    EXPECT_EQ(app.RunningTimer, &other) << "only the timer that goes takes itself out";
}

}  // namespace
}  // namespace zorvane::test
