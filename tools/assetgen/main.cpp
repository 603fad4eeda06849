// zorvane-assetgen DATA_DIR [MUSIC_DIR]: draws every picture and synthesises every sound of the catalogue
// into DATA_DIR (the files the game embeds), with the English parts of the pictures that carry words, and the
// background tune into MUSIC_DIR. With --icons it draws the desktop's application icon into a hicolor folder
// instead; with --preview it puts the game screen and the option screens together from the pictures, for the
// artist to look at.
#include <cstdio>
#include <string>

#include "assets/catalogue_table.h"
#include "tools/assetgen/icon.h"
#include "tools/assetgen/pictures.h"
#include "tools/assetgen/sounds.h"
#include "tools/assetgen/translations.h"
#include "tools/assetgen/write_file.h"

namespace zorvane::gen {

void WritePreviews(const std::string& dir);

namespace {

int Run(const std::string& dataDir, const std::string& musicDir) {
    int failures = 0;
    for (const TPictureEntry& e : PictureTable) {
        const TPicture& pic = Item(e.List, e.Index);
        const std::vector<std::uint8_t> bmp = pic.SaveToBmp();
        // Read it back: the file must hold exactly the measures the catalogue promises.
        TPicture check;
        std::string why;
        const bool ok = check.LoadFromBmp(bmp.data(), bmp.size(), why);
        if (!ok || check.Width() != e.Width || check.Height() != e.Height || check.BitCount() != e.Depth) {
            std::fprintf(stderr, "assetgen: %s: came out %dx%d at %d bits (%s)\n",
                         std::string(e.File).c_str(), check.Width(), check.Height(), check.BitCount(),
                         why.c_str());
            ++failures;
            continue;
        }
        if (!WriteFile(dataDir + "/" + std::string(e.File), bmp)) ++failures;
    }
    for (const TWaveEntry& e : WaveTable) {
        const std::vector<double> s = MakeSound(e);
        if (int(s.size()) != e.Samples) {
            std::fprintf(stderr, "assetgen: %s: %zu samples\n", std::string(e.File).c_str(), s.size());
            ++failures;
            continue;
        }
        if (!WriteFile(dataDir + "/" + std::string(e.File), WaveFile(s, e.Rate))) ++failures;
    }
    failures += WriteTranslations(dataDir);
    if (!musicDir.empty() && !WriteFile(musicDir + "/music.mid", MusicFile())) ++failures;
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace zorvane::gen

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--preview") {
        zorvane::gen::WritePreviews(argv[2]);
        return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--icons") return zorvane::gen::WriteIcons(argv[2]) == 0 ? 0 : 1;
    if (argc < 2 || argc > 3) {
        std::fprintf(
            stderr,
            "usage: zorvane-assetgen DATA_DIR [MUSIC_DIR]\n       zorvane-assetgen --icons HICOLOR_DIR\n"
            "       zorvane-assetgen --preview DIR\n");
        return 2;
    }
    return zorvane::gen::Run(argv[1], argc == 3 ? argv[2] : "");
}
