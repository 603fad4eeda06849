// Writing Windows bitmaps: the catalogue's pictures as the asset generator stores them, and the faces of face.dxg.
#include <map>

#include "platform/formats/le_bytes.h"
#include "platform/picture.h"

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
    std::vector<std::uint8_t> out;
    out.reserve(offBits + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLe32(out, std::uint32_t(offBits + imageSize));
    PutLe32(out, 0);
    PutLe32(out, std::uint32_t(offBits));
    PutLe32(out, 40);
    PutLe32(out, std::uint32_t(Width_));
    PutLe32(out, std::uint32_t(Height_));  // bottom-up, as most readers expect
    PutLe16(out, 1);
    PutLe16(out, std::uint32_t(bits));
    PutLe32(out, 0);
    PutLe32(out, std::uint32_t(imageSize));
    PutLe32(out, 2835);  // 72 dpi
    PutLe32(out, 2835);
    PutLe32(out, std::uint32_t(palette.size()));
    PutLe32(out, 0);
    for (TColor c : palette) {
        out.push_back(std::uint8_t(GetBValue(c)));
        out.push_back(std::uint8_t(GetGValue(c)));
        out.push_back(std::uint8_t(GetRValue(c)));
        out.push_back(0);
    }
    // Each row is written in place at the end of the file, its padding zero.
    for (int y = Height_ - 1; y >= 0; --y) {
        const std::size_t rowStart = out.size();
        out.resize(rowStart + stride, 0);
        std::uint8_t* row = out.data() + rowStart;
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
