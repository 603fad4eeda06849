// Costs of the game itself on the headless backends: one tick, one throw, a new game's set-up, and a long
// soak through many games with random presses and ticks.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "app/form_main.h"
#include "app/game_tick.h"
#include "app/play_state.h"
#include "platform/application.h"
#include "platform/headless/backends.h"
#include "platform/random.h"
#include "screens/dispatch.h"
#include "screens/game.h"
#include "screens/screen_state.h"
#include "tests/unit/test_fixture.h"

namespace zorvane {
namespace {

// A whole program on headless backends; presents only count, so no vertical blank is waited for.
struct TBenchGame : THeadlessRig {
    explicit TBenchGame(std::uint64_t seed = 7) : Random(seed) {
        ResetModuleState();
        TPlatform p = Platform(Random);
        // A store that is not there: every run starts from the defaults, and the form is never closed, so
        // nothing is saved.
        p.SettingsFile =
            (std::filesystem::temp_directory_path() / "zorvane-bench-none" / "settings.reg").string();
        Form = std::make_unique<TFormMain>(App, p);
        Form->Show();
        Form->DXTimerPosv.SetEnabled(false);
    }
    void StartGame() {
        Screen = 3;
        DrawScreen(3);
    }
    void Send(const TEvent& e) {
        Events.Add(Clock.Now, e);
        RunUntil(Clock.Now);
    }
    void RunUntil(std::uint64_t ms) {
        Events.EndAt = ms;
        App.Run(*Form);
        if (Clock.Now < ms) Clock.Now = ms;
    }
    void Press(int x, int y) {
        TEvent e;
        e.Kind = TEventKind::MouseDown;
        e.X = x;
        e.Y = y;
        e.Button = 1;
        Send(e);
    }
    void Key(int k) {
        TEvent e;
        e.Kind = TEventKind::KeyPress;
        e.Key = k;
        Send(e);
    }

    test::TTempHome Home;
    TMersenneRandom Random;
    TApplication App{Events, Clock};
    std::unique_ptr<TFormMain> Form;
};

long VmRssKb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return -1;
}

void BM_GameTick(benchmark::State& state) {
    TBenchGame g;
    g.StartGame();
    for (auto _ : state) {
        HitThisTick = true;  // no drain, so the game never ends
        GameTick();
        g.Sound.Played.clear();
    }
}
BENCHMARK(BM_GameTick);

void BM_Throw(benchmark::State& state) {
    TBenchGame g;
    g.StartGame();
    GameTick();
    int i = 0;
    for (auto _ : state) {
        Ammo = {0, 50, 50, 50, 50};
        Score = 1000;
        HitThisTick = (i & 1) != 0;  // every other throw hits the enemy
        ++i;
        PressGame(PictureX(EnemyCol) + 40, PictureY(EnemyRow) + 40);
        g.Sound.Played.clear();
    }
}
BENCHMARK(BM_Throw);

void BM_DrawGame(benchmark::State& state) {
    TBenchGame g;
    for (auto _ : state) {
        g.StartGame();
        g.Sound.Played.clear();
    }
}
BENCHMARK(BM_DrawGame)->Unit(benchmark::kMillisecond);

// 100 000 random steps across as many games as they make: field, panel and stray presses, ticks, now and
// then a key; between games the way back through game over, the table, the menu and the name entry.
void BM_Soak(benchmark::State& state) {
    std::random_device device;
    const std::uint64_t seed = (std::uint64_t{device()} << 32) | device();
    for (auto _ : state) {
        TBenchGame g(seed);
        std::mt19937_64 pick(seed ^ 0x5eed);
        auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(pick); };
        Screen = 0;
        DrawScreen(0);
        const long before = VmRssKb();
        long games = 0, stalls = 0, early = 0;
        int last = Screen;
        for (int step = 0; step < 100000; ++step) {
            if (step == 10000) early = VmRssKb();
            switch (Screen) {
                case 3: {
                    const int r = uniform(0, 999);
                    if (r < 450) {
                        g.Press(uniform(10, 934), uniform(40, 744));
                    } else if (r < 500) {
                        g.Press(uniform(943, 1021), uniform(548, 724));
                    } else if (r < 520) {
                        g.Press(uniform(0, 1023), uniform(0, 767));
                    } else if (r < 521) {
                        g.Key(uniform(1, 255));
                    } else {
                        g.RunUntil(g.Clock.Now + static_cast<std::uint64_t>(g.Form->DXTimerGame.Interval));
                    }
                    break;
                }
                case 0:
                    g.Press(512, 400);
                    break;
                case 9:
                    g.Press(uniform(0, 1023), uniform(0, 767));
                    break;
                case 10:
                    g.Press(774, 720);
                    break;
                case 1:
                    g.Press(512, 400);
                    break;
                case 2:
                    if (uniform(0, 3) == 0) g.Key(uniform(0xC0, 0xDF));
                    g.Press(774, 700);
                    break;
                default:
                    // A screen that did not lead on (another's half-done handler): start the game directly.
                    ++stalls;
                    g.StartGame();
                    break;
            }
            if (Screen == 3 && last != 3) ++games;
            last = Screen;
            g.Sound.Played.clear();
        }
        const long after = VmRssKb();
        state.counters["VmRSS_before_kB"] = static_cast<double>(before);
        state.counters["VmRSS_at_10000_kB"] = static_cast<double>(early);
        state.counters["VmRSS_after_kB"] = static_cast<double>(after);
        state.counters["games"] = static_cast<double>(games);
        state.counters["stalls"] = static_cast<double>(stalls);
        state.counters["presents"] = static_cast<double>(g.Display.Presents);
        std::fprintf(stderr,
                     "soak seed %llu: VmRSS %ld kB, %ld kB after 10000 steps, %ld kB at the end; %ld games, "
                     "%ld stalls\n",
                     static_cast<unsigned long long>(seed), before, early, after, games, stalls);
    }
}
BENCHMARK(BM_Soak)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
