// PNG writing: signature, header, one compressed data chunk, end.
#include "platform/formats/png.h"

#include <zlib.h>

#include "platform/formats/color.h"

namespace zorvane {

namespace {

void PutBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& body) {
    PutBe32(out, static_cast<std::uint32_t>(body.size()));
    const std::size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    // The check sum covers the type and the body.
    const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(4 + body.size()));
    PutBe32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePngRgb565(const std::uint16_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) return {};
    // Each row: filter type 0 (none), then R, G, B a pixel.
    const std::size_t rowBytes = 1 + std::size_t(width) * 3;
    std::vector<std::uint8_t> raw(rowBytes * height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + rowBytes * y;
        row[0] = 0;
        for (int x = 0; x < width; ++x) {
            const TColor c = FromRgb565(pixels[std::size_t(y) * width + x]);
            row[1 + 3 * x] = static_cast<std::uint8_t>(GetRValue(c));
            row[2 + 3 * x] = static_cast<std::uint8_t>(GetGValue(c));
            row[3 + 3 * x] = static_cast<std::uint8_t>(GetBValue(c));
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    // The fastest level: a dump writes a picture at every present, and the screens are mostly flat colour.
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) !=
        Z_OK)
        return {};
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBe32(header, static_cast<std::uint32_t>(width));
    PutBe32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(),
                  {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, no filter set, no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace zorvane
