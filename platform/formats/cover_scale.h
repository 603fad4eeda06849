// Scaling a picture to cover a fixed size, fed one source row at a time, so that a large picture never has
// to be held whole: the picture readers stream decoded rows into it, CoverScaled feeds it a held picture.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/formats/picture.h"

namespace zorvane {

// Each pixel of the width x height result is the average of the source pixels under it, after the source is
// scaled to cover the result and cropped about its centre.
class TCoverScaler {
  public:
    TCoverScaler(int srcWidth, int srcHeight, int width, int height);
    // The source scaled by scale (result pixels a source pixel) and cut at (left, top) of the scaled picture:
    // the cover above is the one whose scale just covers and whose cut is centred. Result pixels beyond the
    // source take its nearest edge pixels.
    TCoverScaler(int srcWidth, int srcHeight, int width, int height, double scale, double left, double top);
    // Row y of the source, srcWidth colours; every row once, in any order.
    void AddRow(int y, const TColor* row);
    // Empty when either size is empty.
    TPicture Result() const;

  private:
    struct TSpan {
        int From = 0, To = 0;  // source pixels From .. To - 1
    };
    int Width_, Height_;
    std::vector<TSpan> Columns_, Rows_;  // the source span under each result column and row
    std::vector<std::uint64_t> Sums_;    // red, green, blue per result pixel
};

}  // namespace zorvane
