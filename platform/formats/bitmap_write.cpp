// Writing Windows bitmaps: the catalogue's pictures as the asset generator stores them, and the faces of
// face.dxg.
#include <map>

#include "platform/formats/picture.h"

namespace zorvane {

std::vector<std::uint8_t> TPicture::SaveToBmp() const {
    if (Pixels_.empty()) Decode();  // a viewed bitmap: its colours are needed for the palette
    // A palette is written only when the picture's own depth asks for one and its colours fit in it.
    int bits = 24;
    std::vector<TColor> palette;
    std::map<TColor, int> indexOf;
    if (BitCount_ == 4 || BitCount_ == 8) {
        const std::size_t limit = BitCount_ == 4 ? 16 : 256;
        bool fits = true;
        for (TColor c : Pixels_) {
            if (indexOf.count(c)) continue;
            if (palette.size() == limit) {
                fits = false;
                break;
            }
            indexOf[c] = int(palette.size());
            palette.push_back(c);
        }
        if (fits) {
            bits = BitCount_;
            while (palette.size() < limit) palette.push_back(clBlack);
        } else {
            palette.clear();
        }
    }
    const std::size_t stride = ((std::size_t(Width_) * bits + 31) / 32) * 4;
    const std::size_t offBits = 14 + 40 + palette.size() * 4;
    const std::size_t imageSize = stride * Height_;
    // The file is sized once and filled in place: padding and unused fields stay zero.
    std::vector<std::uint8_t> out(offBits + imageSize, 0);
    std::size_t at = 0;
    const auto put = [&out, &at](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out[at++] = std::uint8_t(v >> (8 * i));
    };
    put('B', 1);
    put('M', 1);
    put(std::uint32_t(offBits + imageSize), 4);
    put(0, 4);
    put(std::uint32_t(offBits), 4);
    put(40, 4);
    put(std::uint32_t(Width_), 4);
    put(std::uint32_t(Height_), 4);  // bottom-up, as most readers expect
    put(1, 2);
    put(std::uint32_t(bits), 2);
    put(0, 4);
    put(std::uint32_t(imageSize), 4);
    put(2835, 4);  // 72 dpi
    put(2835, 4);
    put(std::uint32_t(palette.size()), 4);
    put(0, 4);
    for (TColor c : palette) {
        put(std::uint32_t(GetBValue(c)) | std::uint32_t(GetGValue(c)) << 8 |
                std::uint32_t(GetRValue(c)) << 16,
            4);
    }
    for (int y = Height_ - 1; y >= 0; --y) {
        std::uint8_t* row = out.data() + offBits + std::size_t(Height_ - 1 - y) * stride;
        for (int x = 0; x < Width_; ++x) {
            const TColor c = Pixel(x, y);
            if (bits == 24) {
                row[std::size_t(x) * 3] = std::uint8_t(GetBValue(c));
                row[std::size_t(x) * 3 + 1] = std::uint8_t(GetGValue(c));
                row[std::size_t(x) * 3 + 2] = std::uint8_t(GetRValue(c));
            } else if (bits == 8) {
                row[x] = std::uint8_t(indexOf[c]);
            } else {
                row[x / 2] |= std::uint8_t(indexOf[c] << ((x % 2) ? 0 : 4));
            }
        }
    }
    return out;
}

}  // namespace zorvane
