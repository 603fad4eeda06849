// Costs of the menus and the zoom: one hover redraw of the main menu, one zoom frame, and a burst of moves.
#include <benchmark/benchmark.h>

#include "screens/intro.h"
#include "screens/menus.h"
#include "tests/unit/test_fixture.h"

namespace zorvane {
namespace {

// The headless game of the tests, outside GoogleTest's runner.
struct TBenchGame : test::TGameFixture {
    TBenchGame() { SetUp(); }
    ~TBenchGame() override { TearDown(); }
    void TestBody() override {}
    using test::TGameFixture::Clock;
    using test::TGameFixture::Display;
    using test::TGameFixture::Events;
    using test::TGameFixture::Form;
    using test::TGameFixture::RunUntil;
    using test::TGameFixture::StartAt;
};

// Five 540-wide buttons and a present to the offscreen display (no vertical-blank wait): goal under 1 ms.
void BM_MainMenuHoverRedraw(benchmark::State& state) {
    TBenchGame g;
    g.StartAt(1);
    int i = 0;
    for (auto _ : state) {
        HoverMainMenu(500, (i++ & 1) ? 400 : 450);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MainMenuHoverRedraw)->Unit(benchmark::kMicrosecond);

// One frame of the zoom: the stretched logo, the notice, a present and the erasing rectangle: goal under 4
// ms.
void BM_ZoomFrame(benchmark::State& state) {
    TBenchGame g;
    g.StartAt(0);
    TCanvas& c = g.Form->DXDraw.Canvas;
    c.Brush.Style = TBrushStyle::Solid;
    c.Brush.Color = clBlack;
    c.Pen.Color = clBlack;
    c.Font.Size = 7;
    c.Font.Style = TFontStyle::Regular;
    int k = 0;
    for (auto _ : state) {
        DrawZoomFrame(k);
        k = (k + 1) % ZoomFrames;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ZoomFrame)->Unit(benchmark::kMicrosecond);

// A thousand queued moves over the menu, coalesced by the event loop into at most two redraws.
void BM_ThousandQueuedMoves(benchmark::State& state) {
    TBenchGame g;
    g.StartAt(1);
    long redraws = 0, bursts = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            TEvent e{TEventKind::MouseMove};
            e.X = 242 + i % 540;
            e.Y = 375 + i % 300;
            g.Events.Add(g.Clock.Now, e);
        }
        const long before = g.Display.Presents;
        g.RunUntil(g.Clock.Now);
        redraws += g.Display.Presents - before;
        ++bursts;
    }
    state.counters["redraws_per_burst"] = double(redraws) / double(bursts);
}
BENCHMARK(BM_ThousandQueuedMoves)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace zorvane
