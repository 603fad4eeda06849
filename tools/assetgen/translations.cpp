// The parts of the worded pictures in the other languages: each picture is drawn whole in its language, and
// only the parts that the catalogue lays over the original are written out.
#include "tools/assetgen/translations.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/assetgen/pictures.h"
#include "tools/assetgen/write_file.h"

namespace zorvane::gen {

namespace {

bool Inside(const TTranslatedPart& p, int x, int y) {
    return x >= p.X && x < p.X + p.Width && y >= p.Y && y < p.Y + p.Height;
}

bool SameItem(const TTranslatedPart& a, const TTranslatedPart& b) {
    return a.List == b.List && a.Index == b.Index && a.Language == b.Language;
}

// Says where two drawings differ outside the parts: the rows that differ, in bands, each with its columns.
std::string Outside(const TPicture& a, const TPicture& b, const std::vector<TTranslatedPart>& parts) {
    std::string where;
    int top = -1, left = 0, right = 0, last = -1;
    auto flush = [&] {
        if (top >= 0)
            where += " x " + std::to_string(left) + ".." + std::to_string(right) + ", y " +
                     std::to_string(top) + ".." + std::to_string(last) + ";";
        top = -1;
    };
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            if (a.Pixel(x, y) == b.Pixel(x, y)) continue;
            if (std::any_of(parts.begin(), parts.end(),
                            [&](const TTranslatedPart& p) { return Inside(p, x, y); }))
                continue;
            // A gap of a few rows starts a new band, so that words in two places are told apart.
            if (top >= 0 && y > last + 4) flush();
            if (top < 0) top = y, left = x, right = x;
            left = std::min(left, x);
            right = std::max(right, x);
            last = y;
        }
    flush();
    return where;
}

// One item's parts in one language; the number of files that failed.
int WriteItem(const std::string& dataDir, const std::vector<TTranslatedPart>& parts) {
    const TTranslatedPart& first = parts.front();
    const TPictureEntry& e = Entry(first.List, first.Index);
    // Compared before the palette is made: the words must be the only change, whatever colours the two
    // palettes end up with.
    TPictureEntry full = e;
    full.Depth = 24;
    const TPicture original = MakePicture(full, TLanguage::Russian),
                   drawn = MakePicture(full, first.Language);
    const std::string name = std::string(e.File);
    const std::string outside = Outside(original, drawn, parts);
    if (!outside.empty()) {
        std::fprintf(stderr, "assetgen: %s: the translation changes more than its parts:%s\n", name.c_str(),
                     outside.c_str());
        return int(parts.size());
    }
    const TPicture& russian = Item(first.List, first.Index, TLanguage::Russian);
    const TPicture& translated = Item(first.List, first.Index, first.Language);
    int failures = 0;
    for (const TTranslatedPart& p : parts) {
        if (p.X < 0 || p.Y < 0 || p.X + p.Width > e.Width || p.Y + p.Height > e.Height) {
            std::fprintf(stderr, "assetgen: %s: reaches outside its picture\n", p.File().c_str());
            ++failures;
            continue;
        }
        // Where the words left a pixel as it was, it keeps the original's colour, so that the part meets the
        // picture around it without a seam where the two palettes differ.
        TPicture part(p.Width, p.Height, e.Depth);
        bool changes = false;
        for (int y = 0; y < p.Height; ++y)
            for (int x = 0; x < p.Width; ++x) {
                const bool same = original.Pixel(p.X + x, p.Y + y) == drawn.Pixel(p.X + x, p.Y + y);
                changes = changes || !same;
                part.SetPixel(x, y, (same ? russian : translated).Pixel(p.X + x, p.Y + y));
            }
        if (!changes) {
            std::fprintf(stderr, "assetgen: %s: holds no words that change\n", p.File().c_str());
            ++failures;
            continue;
        }
        if (!WriteFile(dataDir + "/" + p.File(), part.SaveToBmp())) ++failures;
    }
    return failures;
}

}  // namespace

int WriteTranslations(const std::string& dataDir) {
    int failures = 0;
    std::vector<bool> done(std::size(TranslatedParts), false);
    for (std::size_t i = 0; i < std::size(TranslatedParts); ++i) {
        if (done[i]) continue;
        std::vector<TTranslatedPart> parts;
        for (std::size_t j = i; j < std::size(TranslatedParts); ++j)
            if (SameItem(TranslatedParts[i], TranslatedParts[j])) {
                parts.push_back(TranslatedParts[j]);
                done[j] = true;
            }
        failures += WriteItem(dataDir, parts);
    }
    return failures;
}

}  // namespace zorvane::gen
