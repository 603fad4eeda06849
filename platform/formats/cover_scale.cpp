// Fitting a picture into a fixed size: scaled to cover it, cropped about the centre (or where the player put
// it), each pixel the average of the source pixels under it. The face tool, the face file reader and the
// game's framing all make 83 x 76 faces with it.
#include <algorithm>
#include <cmath>

#include "platform/formats/cover_scale.h"
#include "platform/formats/picture.h"

namespace zorvane {

namespace {

double CoverScale(int srcWidth, int srcHeight, int width, int height) {
    if (srcWidth <= 0 || srcHeight <= 0) return 1;
    return std::max(double(width) / srcWidth, double(height) / srcHeight);
}

}  // namespace

TCoverScaler::TCoverScaler(int srcWidth, int srcHeight, int width, int height)
    : TCoverScaler(srcWidth, srcHeight, width, height, CoverScale(srcWidth, srcHeight, width, height),
                   (srcWidth * CoverScale(srcWidth, srcHeight, width, height) - width) / 2,
                   (srcHeight * CoverScale(srcWidth, srcHeight, width, height) - height) / 2) {}

TCoverScaler::TCoverScaler(int srcWidth, int srcHeight, int width, int height, double scale, double left,
                           double top)
    : Width_(width), Height_(height) {
    if (srcWidth <= 0 || srcHeight <= 0 || width <= 0 || height <= 0 || !(scale > 0)) {
        Width_ = Height_ = 0;
        return;
    }
    // The source span under result pixel i, at least one source pixel long.
    auto spans = [scale](int count, int srcCount, double crop) {
        std::vector<TSpan> out(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            const double s0 = (i + crop) / scale, s1 = (i + 1 + crop) / scale;
            const int from = std::clamp(int(std::floor(s0)), 0, srcCount - 1);
            out[std::size_t(i)] = {from, std::clamp(int(std::max(s0 + 1, s1)), from + 1, srcCount)};
        }
        return out;
    };
    Columns_ = spans(width, srcWidth, left);
    Rows_ = spans(height, srcHeight, top);
    Sums_.assign(std::size_t(width) * height * 3, 0);
}

void TCoverScaler::AddRow(int y, const TColor* row) {
    for (int oy = 0; oy < Height_; ++oy) {
        const TSpan& r = Rows_[std::size_t(oy)];
        if (y < r.From || y >= r.To) continue;
        std::uint64_t* sum = Sums_.data() + std::size_t(oy) * Width_ * 3;
        for (const TSpan& c : Columns_) {
            for (int x = c.From; x < c.To; ++x) {
                sum[0] += std::uint64_t(GetRValue(row[x]));
                sum[1] += std::uint64_t(GetGValue(row[x]));
                sum[2] += std::uint64_t(GetBValue(row[x]));
            }
            sum += 3;
        }
    }
}

TPicture TCoverScaler::Result() const {
    if (Width_ == 0) return TPicture();
    TPicture out(Width_, Height_, 24);
    const std::uint64_t* sum = Sums_.data();
    for (int y = 0; y < Height_; ++y) {
        const TSpan& r = Rows_[std::size_t(y)];
        for (int x = 0; x < Width_; ++x, sum += 3) {
            const TSpan& c = Columns_[std::size_t(x)];
            const auto n = std::uint64_t(r.To - r.From) * std::uint64_t(c.To - c.From);
            out.SetPixel(x, y, RGB(int(sum[0] / n), int(sum[1] / n), int(sum[2] / n)));
        }
    }
    return out;
}

TPicture CoverScaled(const TPicture& src, int width, int height) {
    TCoverScaler scaler(src.Width(), src.Height(), width, height);
    src.ForEachRow([&scaler](int y, const TColor* row) { scaler.AddRow(y, row); });
    return scaler.Result();
}

}  // namespace zorvane
