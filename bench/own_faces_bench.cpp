// Costs of a face of the player's own, on the headless game: a 24-megapixel photo from the click on it to
// the framing drawn; the first screenful of thumbnails of a folder of 300 photos never seen, with the longest
// step the game spends away from the pointer; the same folder once the cache holds it; and the process's
// peak memory after browsing and framing (run alone: --benchmark_filter=OwnFaces).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "screens/own_faces.h"
#include "tests/formats/jpeg_make.h"
#include "tests/unit/env_vars.h"
#include "tests/unit/test_fixture.h"

namespace zorvane {
namespace {

namespace fs = std::filesystem;

// A photo's worth of detail: a gradient under a fine pattern that does not compress away, so the file is as
// large and as slow to decode as a camera's (about 3 bytes a pixel at quality 90 would be more; this gives
// about 1).
TColor Detailed(int x, int y, int width, int height) {
    const unsigned n = unsigned(x) * 2654435761u ^ unsigned(y) * 40503u;
    return RGB(x * 255 / width ^ int(n >> 27), y * 255 / height ^ int(n >> 22 & 31), int(n >> 12 & 63));
}

struct TBenchGame : test::TGameFixture {
    TBenchGame() { SetUp(); }
    ~TBenchGame() override { TearDown(); }
    void TestBody() override {}
    using test::TGameFixture::Form;
    using test::TGameFixture::Home;
    using test::TGameFixture::Press;
    using test::TGameFixture::StartAt;
};

// The pictures folder of the benchmarks: made once for the run.
struct TPhotos {
    fs::path Dir;
    TPhotos() {
        char pattern[] = "/tmp/zorvane-bench-XXXXXX";
        Dir = mkdtemp(pattern);
        fs::create_directories(Dir / "large");
        fs::create_directories(Dir / "many");
        auto spill = [](const fs::path& p, const std::vector<std::uint8_t>& b) {
            std::ofstream(p, std::ios::binary)
                .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
        };
        spill(Dir / "large" / "phone.jpg", test::EncodeJpeg(6000, 4000, Detailed));
        // 300 names of one 12-megapixel photo: each a picture the cache has never seen (it is named by its
        // file's name). As a phone stores it, with its own 160 x 120 copy in its EXIF data, and without.
        fs::create_directories(Dir / "bare");
        spill(Dir / "bare" / "000.jpg", test::EncodeJpeg(4000, 3000, Detailed));
        spill(Dir / "many" / "000.jpg",
              test::WithExif(test::EncodeJpeg(4000, 3000, Detailed),
                             test::ExifWithThumbnail(1, test::EncodeJpeg(160, 120, Detailed))));
        for (const char* folder : {"many", "bare"})
            for (int i = 1; i < 300; ++i) {
                char name[16];
                std::snprintf(name, sizeof name, "%03d.jpg", i);
                fs::create_hard_link(Dir / folder / "000.jpg", Dir / folder / name);
            }
    }
    ~TPhotos() {
        std::error_code ec;
        fs::remove_all(Dir, ec);
    }
};

TPhotos& Photos() {
    static TPhotos photos;
    return photos;
}

// The game with its pictures folder pointed at dir and a cache of its own.
void PointAt(TBenchGame& g, test::TEnv& env, const fs::path& dir) {
    env.Set("XDG_CACHE_HOME", (g.Home.Dir() / "cache").string());
    fs::create_directories(g.Home.EnvConfig());
    std::ofstream(g.Home.EnvConfig() / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"" << dir.string() << "\"\n";
}

double PeakMb() {
    rusage u = {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024;
}

void BM_OwnFacesPhotoToFraming(benchmark::State& state) {
    TBenchGame g;
    test::TEnv env;
    PointAt(g, env, Photos().Dir / "large");
    g.StartAt(ScreenNo::Victim);
    for (auto _ : state) {
        state.PauseTiming();
        OpenPictureChooser();
        state.ResumeTiming();
        g.Press(97, 175);  // the one photo: decoded, framed and drawn
        if (Screen != ScreenNo::FaceFraming) state.SkipWithError("the framing did not open");
    }
    state.counters["peak_MB"] = PeakMb();
}
BENCHMARK(BM_OwnFacesPhotoToFraming)->Unit(benchmark::kMillisecond)->Iterations(10);

// Argument 1: the photos carry the camera's small copy; 0: they do not.
void BM_OwnFacesUnseenFolderFirstScreenful(benchmark::State& state) {
    TBenchGame g;
    test::TEnv env;
    PointAt(g, env, Photos().Dir / (state.range(0) ? "many" : "bare"));
    g.StartAt(ScreenNo::Victim);
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(g.Home.Dir() / "cache");
        state.ResumeTiming();
        OpenPictureChooser();
        // The timer's steps as the event loop runs them, each between two looks at the queue.
        while (g.Form->DXTimerThumbs.Enabled()) {
            const auto t0 = std::chrono::steady_clock::now();
            MakeNextThumbnail();
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        }
    }
    state.counters["longest_step_ms"] = longest;
    state.counters["peak_MB"] = PeakMb();
}
BENCHMARK(BM_OwnFacesUnseenFolderFirstScreenful)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(1)
    ->Arg(0);

void BM_OwnFacesCachedFolder(benchmark::State& state) {
    TBenchGame g;
    test::TEnv env;
    PointAt(g, env, Photos().Dir / "many");
    g.StartAt(ScreenNo::Victim);
    OpenPictureChooser();
    while (g.Form->DXTimerThumbs.Enabled()) MakeNextThumbnail();
    for (auto _ : state) {
        OpenPictureChooser();
        if (g.Form->DXTimerThumbs.Enabled()) state.SkipWithError("a thumbnail was not in the cache");
    }
    state.counters["peak_MB"] = PeakMb();
}
BENCHMARK(BM_OwnFacesCachedFolder)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zorvane
