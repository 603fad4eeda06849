// The RGB565 surface scaled into the window's 32-bit pixels a rectangle at a time, by the bilinear filter of
// SDL's software renderer and to its very pixels: a present then scales only what changed.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace zorvane {

class TPictureScaler {
  public:
    // A source of srcW x srcH pixels into dstW x dstH (at least 2 x 2 each way, as SDL's filter needs).
    void Configure(int srcW, int srcH, int dstW, int dstH);
    bool Configured(int srcW, int srcH, int dstW, int dstH) const {
        return srcW == SrcW_ && srcH == SrcH_ && dstW == DstW_ && dstH == DstH_;
    }

    // The output rows (columns) [first, last) that source rows (columns) [lo, hi) show in; empty for none.
    std::pair<int, int> OutputRows(int lo, int hi) const { return Covering(Rows_, lo, hi); }
    std::pair<int, int> OutputColumns(int lo, int hi) const { return Covering(Cols_, lo, hi); }

    // The output rectangle of columns [left, right) and rows [top, bottom) from the source (its rows
    // srcPitch pixels apart), as 0x00RRGGBB into dst: the output pixel (left, top) there, rows dstPitch
    // bytes apart.
    void Scale(const std::uint16_t* src, int srcPitch, int left, int top, int right, int bottom,
               std::uint32_t* dst, int dstPitch);

  private:
    // One output column or row: the first of the two source pixels it blends and the second's weight in
    // 128ths; Next is 0 where the filter clamps at an edge and takes one source pixel alone.
    struct TTap {
        int Index = 0;
        int Frac = 0;
        int Next = 1;
    };
    static std::vector<TTap> Taps(int src, int dst);
    static std::pair<int, int> Covering(const std::vector<TTap>& taps, int lo, int hi);
    const std::uint16_t* Horizontal(const std::uint16_t* src, int srcPitch, int row, int keep);

    int SrcW_ = 0, SrcH_ = 0, DstW_ = 0, DstH_ = 0;
    std::vector<TTap> Cols_, Rows_;
    std::vector<std::uint32_t> Wide_;  // one source row as 0x00RRGGBB
    int Left_ = 0, Right_ = 0;         // the output columns of the rectangle being made
    // Two source rows scaled across, four 16-bit channels (B, G, R, 0) an output pixel at 128 times their
    // value: the two rows the output row being made blends.
    struct THRow {
        int Row = -1;
        std::vector<std::uint16_t> Channels;
    };
    THRow HRows_[2];
};

}  // namespace zorvane
