// Drawing pictures from their prepared 16-bit copies.
#include "platform/image_list.h"

#include <algorithm>

namespace zorvane {

// Copies in Prepared_ are not touched here: a new item goes at the end, so the copies already made
// keep their indices, and Prepared() grows its list when it is next asked.
void TDXImageList::Add(std::string name, TPicture picture, bool transparent, TColor key) {
    Items.push_back({std::move(name), std::move(picture), transparent, key});
}

bool TDXImageList::AddTranslation(int i, TTranslation translation) {
    // The piece must lie wholly inside, as Convert() writes without clipping: in a picture 100
    // wide, a piece 30 wide may have X from 0 to 70.
    if (i < 0 || i >= Count()) return false;
    const TPicture& p = Items[i].Picture;
    const TPicture& t = translation.Picture;
    if (translation.X < 0 || translation.Y < 0 || translation.X + t.Width() > p.Width() ||
        translation.Y + t.Height() > p.Height())
        return false;
    Items[i].Translations.push_back(std::move(translation));
    return true;
}

void TDXImageList::Clear() {
    Items.clear();
    Prepared_.clear();
}

void TDXImageList::Delete(int i) {
    if (i < 0 || i >= Count()) return;
    Items.erase(Items.begin() + i);
    // Prepared_ may be shorter than Items, as it is resized only on a draw. Erasing the same index
    // keeps the two in step; otherwise a later item could show its neighbour's copy.
    if (std::size_t(i) < Prepared_.size()) Prepared_.erase(Prepared_.begin() + i);
}

void TDXImageList::Restore() { Prepared_.clear(); }

namespace {

// Converts a picture into the surface with its top-left corner at (x, y), inside the surface.
void Convert(const TPicture& p, TSurface& s, int x, int y) {
    p.ForEachRow([&](int row, const TColor* colours) {
        std::uint16_t* out = s.Pixels() + std::size_t(y + row) * s.Width() + x;
        for (int c = 0; c < p.Width(); ++c) out[c] = ToRgb565(colours[c]);
    });
}

}  // namespace

const TSurface* TDXImageList::Prepared(int i) {
    if (i < 0 || i >= Count()) return nullptr;
    // Growing may move the elements, so a surface pointer from an earlier call must not be kept
    // across this one.
    if (Prepared_.size() != Items.size()) Prepared_.resize(Items.size());
    TPrepared& prepared = Prepared_[i];
    TSurface& s = prepared.Surface;
    const TPictureItem& item = Items[i];
    const TPicture& p = item.Picture;
    // Asked at every draw rather than once, as the language may be chosen after the catalogue is loaded; a
    // picture without words does not ask at all.
    const TLanguage language =
        item.Translations.empty() ? TLanguage::Russian : PictureLanguage(CurrentLanguage());
    // A wordless item compares Russian with the default Russian, so changing the language never
    // converts it again.
    if (s.Width() != p.Width() || s.Height() != p.Height() || (s.Width() == 0 && !p.Empty()) ||
        prepared.Language != language) {
        // Starting from the whole original wipes the pieces of the previous language; the new ones
        // then go on top in the order they were added.
        s = TSurface(p.Width(), p.Height());
        Convert(p, s, 0, 0);
        if (OnPrepared) OnPrepared(p);
        for (const TTranslation& t : item.Translations) {
            if (t.Language != language) continue;
            Convert(t.Picture, s, t.X, t.Y);
            if (OnPrepared) OnPrepared(t.Picture);
        }
        prepared.Language = language;
    }
    return &s;
}

void TDXImageList::Draw(TSurface& dest, int x, int y, int i) {
    const TSurface* src = Prepared(i);
    if (!src) return;
    const bool keyed = Items[i].Transparent;
    // The key goes through the same conversion as the pixels, so any colour that converts to the
    // same 16-bit value is left out too.
    const std::uint16_t key = ToRgb565(Items[i].TransparentColor);
    // The visible part in the picture's own coordinates. At x = -10, a picture 50 wide is read
    // from column 10; at x = 620 on a surface 640 wide, only columns 0 to 19 are drawn.
    const int x1 = std::max(0, -x), y1 = std::max(0, -y);
    const int x2 = std::min(src->Width(), dest.Width() - x), y2 = std::min(src->Height(), dest.Height() - y);
    for (int sy = y1; sy < y2; ++sy) {
        const std::uint16_t* in = src->Pixels() + std::size_t(sy) * src->Width();
        // The row starts at column x + x1, never left of the surface's own row.
        std::uint16_t* out = dest.Pixels() + std::size_t(y + sy) * dest.Width() + (x + x1);
        for (int sx = x1; sx < x2; ++sx)
            if (!keyed || in[sx] != key) out[sx - x1] = in[sx];
    }
    dest.MarkChanged();
}

void TDXImageList::StretchDraw(TSurface& dest, const TRect& r, int i) {
    const TSurface* src = Prepared(i);
    if (!src || r.Right <= r.Left || r.Bottom <= r.Top || src->Width() == 0 || src->Height() == 0) return;
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    for (int dy = std::max(0, r.Top); dy < std::min(dest.Height(), r.Bottom); ++dy) {
        // Offsets count from the rectangle's own top, even when that is off the surface, so
        // clipping does not shift the picture. With 100 rows stretched to 200, offset 199 gives
        // row 99, never past the last.
        const int sy = int((long long)(dy - r.Top) * src->Height() / h);
        const std::uint16_t* in = src->Pixels() + std::size_t(sy) * src->Width();
        std::uint16_t* out = dest.Pixels() + std::size_t(dy) * dest.Width();
        for (int dx = std::max(0, r.Left); dx < std::min(dest.Width(), r.Right); ++dx)
            out[dx] = in[(long long)(dx - r.Left) * src->Width() / w];
    }
    dest.MarkChanged();
}

}  // namespace zorvane
