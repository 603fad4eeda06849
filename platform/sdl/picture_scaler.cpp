// Bilinear scaling as SDL's software renderer does it for a linear texture (its SSE2 path, the one x86-64
// takes): each output pixel's centre mapped into the source in 16.16 fixed point, the four nearest source
// pixels weighted in 128ths each way, one truncation at the end, and the edges clamped. Scaling a source row
// across first and then blending two such rows gives the same sums, so each source row is scaled across once
// for all the output rows that use it.
#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zorvane {

namespace {

constexpr int FracBits = 7, FracOne = 1 << FracBits;

std::uint32_t Widen(std::uint16_t p) {
    const std::uint32_t r = (p >> 11) & 0x1F, g = (p >> 5) & 0x3F, b = p & 0x1F;
    return ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

// out[i] = (up[i] * w1 + down[i] * w0) >> 14 for n channels: two rows scaled across blended into one.
void Blend(const std::uint16_t* up, const std::uint16_t* down, std::uint32_t w1, std::uint32_t w0,
           std::uint8_t* out, int n) {
    int i = 0;
#if defined(__SSE2__)
    // Each pair (up, down) times (w1, w0), summed in 32 bits: the channels stay below 2^15 and the weights
    // at most 128, so the signed 16-bit products of pmaddwd cannot overflow.
    const __m128i w = _mm_set1_epi32(static_cast<int>(w0 << 16 | w1));
    for (; i + 16 <= n; i += 16) {
        const __m128i u0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i));
        const __m128i d0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + i));
        const __m128i u1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(up + i + 8));
        const __m128i d1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(down + i + 8));
        const __m128i a = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(u0, d0), w), 2 * FracBits);
        const __m128i b = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(u0, d0), w), 2 * FracBits);
        const __m128i c = _mm_srli_epi32(_mm_madd_epi16(_mm_unpacklo_epi16(u1, d1), w), 2 * FracBits);
        const __m128i d = _mm_srli_epi32(_mm_madd_epi16(_mm_unpackhi_epi16(u1, d1), w), 2 * FracBits);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
    }
#endif
    for (; i < n; ++i) out[i] = static_cast<std::uint8_t>((up[i] * w1 + down[i] * w0) >> (2 * FracBits));
}

}  // namespace

std::vector<TPictureScaler::TTap> TPictureScaler::Taps(int src, int dst) {
    // The step from one output centre to the next, and the first centre less half a source pixel, as SDL
    // rounds them.
    const std::int64_t step = (static_cast<std::uint32_t>(src) << 16) / static_cast<std::uint32_t>(dst);
    const std::int64_t first = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
    std::vector<TTap> taps(static_cast<std::size_t>(dst));
    for (int i = 0; i < dst; ++i) {
        const std::int64_t fp = first + step * i;
        TTap& t = taps[static_cast<std::size_t>(i)];
        if (fp < 0) {
            t = {0, 0, 0};  // before the first source centre: the first pixel alone
        } else if ((fp >> 16) > src - 2) {
            t = {src - 1, 0, 0};  // past the last centre: the last pixel alone
        } else {
            t = {static_cast<int>(fp >> 16), static_cast<int>((fp >> (16 - FracBits)) & (FracOne - 1)), 1};
        }
    }
    return taps;
}

void TPictureScaler::Configure(int srcW, int srcH, int dstW, int dstH) {
    SrcW_ = srcW, SrcH_ = srcH, DstW_ = dstW, DstH_ = dstH;
    Cols_ = Taps(srcW, dstW);
    Rows_ = Taps(srcH, dstH);
    Wide_.assign(static_cast<std::size_t>(srcW), 0);
    for (THRow& h : HRows_) {
        h.Row = -1;
        h.Channels.assign(static_cast<std::size_t>(dstW) * 4, 0);
    }
}

std::pair<int, int> TPictureScaler::Covering(const std::vector<TTap>& taps, int lo, int hi) {
    // Both source pixels of an output pixel grow with it, so the ones that use [lo, hi) are one run.
    const int n = static_cast<int>(taps.size());
    int first = 0;
    while (first < n &&
           taps[static_cast<std::size_t>(first)].Index + taps[static_cast<std::size_t>(first)].Next < lo)
        ++first;
    int last = first;
    while (last < n && taps[static_cast<std::size_t>(last)].Index < hi) ++last;
    return {first, last};
}

// Source row `row` scaled across, for the output columns of the rectangle, into one of the two kept rows
// unless one holds it already; the other kept row is `keep`'s, which the output row being made needs too.
const std::uint16_t* TPictureScaler::Horizontal(const std::uint16_t* src, int srcPitch, int row, int keep) {
    for (THRow& h : HRows_)
        if (h.Row == row) return h.Channels.data();
    THRow& h = HRows_[0].Row == keep ? HRows_[1] : HRows_[0];
    h.Row = row;
    const std::uint16_t* s = src + static_cast<std::ptrdiff_t>(row) * srcPitch;
    const TTap& firstTap = Cols_[static_cast<std::size_t>(Left_)];
    const TTap& lastTap = Cols_[static_cast<std::size_t>(Right_ - 1)];
    const int from = std::max(0, firstTap.Index - 1), to = std::min(SrcW_, lastTap.Index + 2);
    for (int x = from; x < to; ++x) Wide_[static_cast<std::size_t>(x)] = Widen(s[x]);
    std::uint16_t* out = h.Channels.data();
    for (int x = Left_; x < Right_; ++x, out += 4) {
        const TTap& t = Cols_[static_cast<std::size_t>(x)];
        // A clamped column takes the pixel beside its one source pixel at no weight, as SDL does.
        const int left = t.Next != 0 ? t.Index : (t.Index == 0 ? 0 : t.Index - 1);
        const int frac = t.Next != 0 ? t.Frac : (t.Index == 0 ? 0 : FracOne);
        const std::uint32_t a = Wide_[static_cast<std::size_t>(left)];
        const std::uint32_t b = Wide_[static_cast<std::size_t>(left) + 1];
        const auto w1 = static_cast<std::uint32_t>(FracOne - frac), w0 = static_cast<std::uint32_t>(frac);
        // Blue and red side by side in one word: each sum stays below 2^15, so they never meet.
        const std::uint32_t rb = (a & 0xFF00FF) * w1 + (b & 0xFF00FF) * w0;
        const std::uint32_t g = ((a >> 8) & 0xFF) * w1 + ((b >> 8) & 0xFF) * w0;
        out[0] = static_cast<std::uint16_t>(rb & 0xFFFF);
        out[1] = static_cast<std::uint16_t>(g);
        out[2] = static_cast<std::uint16_t>(rb >> 16);
        out[3] = 0;
    }
    return h.Channels.data();
}

void TPictureScaler::Scale(const std::uint16_t* src, int srcPitch, int left, int top, int right, int bottom,
                           std::uint32_t* dst, int dstPitch) {
    if (left >= right || top >= bottom) return;
    auto* out = reinterpret_cast<std::uint8_t*>(dst);
    if (DstW_ == SrcW_ && DstH_ == SrcH_) {  // one to one: SDL copies
        for (int y = top; y < bottom; ++y, out += dstPitch) {
            const std::uint16_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
            auto* row = reinterpret_cast<std::uint32_t*>(out);
            for (int x = left; x < right; ++x) row[x - left] = Widen(s[x]);
        }
        return;
    }
    // The source may have changed since the last call, and the columns are others: nothing kept counts.
    Left_ = left, Right_ = right;
    for (THRow& h : HRows_) h.Row = -1;
    for (int y = top; y < bottom; ++y, out += dstPitch) {
        const TTap& t = Rows_[static_cast<std::size_t>(y)];
        const std::uint16_t* up = Horizontal(src, srcPitch, t.Index, t.Index + t.Next);
        const std::uint16_t* down = Horizontal(src, srcPitch, t.Index + t.Next, t.Index);
        // In memory order the channels are the bytes of 0x00RRGGBB: each makes its own output byte.
        Blend(up, down, static_cast<std::uint32_t>(FracOne - t.Frac), static_cast<std::uint32_t>(t.Frac), out,
              (right - left) * 4);
    }
}

}  // namespace zorvane
