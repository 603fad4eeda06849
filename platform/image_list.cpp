// Drawing pictures from their prepared 16-bit copies.
#include "platform/image_list.h"

#include <algorithm>

namespace zorvane {

void TDXImageList::Add(std::string name, TPicture picture, bool transparent, TColor key) {
    Items.push_back({std::move(name), std::move(picture), transparent, key});
}

void TDXImageList::Clear() {
    Items.clear();
    Prepared_.clear();
}

void TDXImageList::Restore() { Prepared_.clear(); }

const TSurface* TDXImageList::Prepared(int i) {
    if (i < 0 || i >= Count()) return nullptr;
    if (Prepared_.size() != Items.size()) Prepared_.resize(Items.size());
    TSurface& s = Prepared_[i];
    const TPicture& p = Items[i].Picture;
    if (s.Width() != p.Width() || s.Height() != p.Height() || (s.Width() == 0 && !p.Empty())) {
        s = TSurface(p.Width(), p.Height());
        p.ForEachRow([&s](int y, const TColor* row) {
            std::uint16_t* out = s.Pixels() + std::size_t(y) * s.Width();
            for (int x = 0; x < s.Width(); ++x) out[x] = ToRgb565(row[x]);
        });
        if (OnPrepared) OnPrepared(p);
    }
    return &s;
}

void TDXImageList::Draw(TSurface& dest, int x, int y, int i) {
    const TSurface* src = Prepared(i);
    if (!src) return;
    const bool keyed = Items[i].Transparent;
    const std::uint16_t key = ToRgb565(Items[i].TransparentColor);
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
        const int sy = int((long long)(dy - r.Top) * src->Height() / h);
        const std::uint16_t* in = src->Pixels() + std::size_t(sy) * src->Width();
        std::uint16_t* out = dest.Pixels() + std::size_t(dy) * dest.Width();
        for (int dx = std::max(0, r.Left); dx < std::min(dest.Width(), r.Right); ++dx)
            out[dx] = in[(long long)(dx - r.Left) * src->Width() / w];
    }
    dest.MarkChanged();
}

}  // namespace zorvane
