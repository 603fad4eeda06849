// What the catalogue costs the start (headers read, waves taken), and the work now left to first use:
// preparing every picture for the display and resampling every sound, if it were all done at once.
#include <benchmark/benchmark.h>

#include "assets/catalogue.h"
#include "platform/formats/wave_pcm.h"
#include "platform/image_list.h"
#include "platform/language.h"
#include "platform/sound.h"

namespace zorvane {
namespace {

struct TBenchLists {
    TDXImageList List, Digit, Weapon, Face, Help;
    TDXImageList* All[5] = {&List, &Digit, &Weapon, &Face, &Help};
    void Load() { LoadCataloguePictures(List, Digit, Weapon, Face, Help); }
};

void BM_CatalogueAtStart(benchmark::State& state) {
    for (auto _ : state) {
        TBenchLists l;
        l.Load();
        TDXWaveList waves;
        LoadCatalogueWaves(waves);
        benchmark::DoNotOptimize(waves.Items.data());
    }
}
BENCHMARK(BM_CatalogueAtStart)->Unit(benchmark::kMillisecond);

// Each picture's first draw, all of them: what the start did before drawing its first frame. In Russian
// (0) and in English (1), where the pictures with words lay their English pieces over the original.
void BM_PrepareEveryPicture(benchmark::State& state) {
    TBenchLists l;
    l.Load();
    SetCurrentLanguage(state.range(0) == 1 ? TLanguage::English : TLanguage::Russian);
    TSurface s(1024, 768);
    for (auto _ : state) {
        for (TDXImageList* list : l.All) {
            list->Restore();
            for (int i = 0; i < list->Count(); ++i) list->Draw(s, 0, 0, i);
        }
        benchmark::ClobberMemory();
    }
    SetCurrentLanguage(TLanguage::Russian);
}
BENCHMARK(BM_PrepareEveryPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each sound's first play, all of them, at the device's 44100 Hz stereo.
void BM_ResampleEverySound(benchmark::State& state) {
    TDXWaveList waves;
    LoadCatalogueWaves(waves);
    for (auto _ : state) {
        for (const TWaveItem& w : waves.Items) {
            TPcmWave pcm;
            DecodePcmWave(w.Wave.data(), w.Wave.size(), pcm);
            benchmark::DoNotOptimize(ResampleToS16(pcm, 44100, 2).data());
        }
    }
}
BENCHMARK(BM_ResampleEverySound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
