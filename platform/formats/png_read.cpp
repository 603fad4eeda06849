// Reading the one kind of PNG the game carries, the window's icon: 8-bit RGBA, not interlaced.
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/formats/png.h"

namespace zorvane {

namespace {

// Turns the bytes of a PNG into plain RGBA rows in three steps: walk the chunks, inflate the
// joined pixel data, then undo the filter of each row. The header's side limits are checked before
// any buffer is sized from them. Every refusal goes through Fail, which sets the reason and
// returns false. By then width, height and rgba may already have been changed, so a caller can use
// them only after true.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

bool Fail(std::string& why, const char* what) {
    why = what;
    return false;
}

// The filter's predictor of one byte from its left, upper and upper-left neighbours.
int Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    // Ties go to a, then b, then c, and the order must stay. With a=50, b=80, c=60, p is 70 and
    // the distances are 20, 10 and 10, so b wins over c.
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool DecodePngRgba(const std::uint8_t* data, std::size_t size, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& why) {
    static constexpr std::uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    constexpr int MaxSide = 1024;
    if (size < 8 || !std::equal(Signature, Signature + 8, data)) return Fail(why, "not a PNG picture");
    std::vector<std::uint8_t> packed;
    width = height = 0;
    for (std::size_t at = 8; at + 12 <= size;) {
        const std::uint32_t length = Be32(data + at);
        // The loop condition keeps this subtraction from wrapping. With size 40 and at 8, a body
        // may have at most 20 bytes.
        if (length > size - at - 12) return Fail(why, "truncated PNG chunk");
        const std::uint8_t* type = data + at + 4;
        const std::uint8_t* body = data + at + 8;
        if (std::equal(type, type + 4, "IHDR")) {
            if (length != 13) return Fail(why, "bad PNG header");
            // Clamped while still unsigned: 0xFFFFFFFF becomes 1025 and fails the size check
            // below, where a plain cast to int could turn negative.
            width = int(std::min<std::uint32_t>(Be32(body), MaxSide + 1));
            height = int(std::min<std::uint32_t>(Be32(body + 4), MaxSide + 1));
            // Depth 8, colour type 6 (RGBA), deflate, adaptive filters, no interlace.
            if (body[8] != 8 || body[9] != 6 || body[10] != 0 || body[11] != 0 || body[12] != 0)
                return Fail(why, "not an 8-bit RGBA PNG");
            if (width < 1 || height < 1 || width > MaxSide || height > MaxSide)
                return Fail(why, "bad PNG size");
        } else if (std::equal(type, type + 4, "IDAT")) {
            // The pixel data may be split over several chunks that form one zlib stream, so they
            // are joined before inflating.
            packed.insert(packed.end(), body, body + length);
        } else if (std::equal(type, type + 4, "IEND")) {
            break;
        }
        // Length, type and check sum take 12 bytes besides the body. Chunks of other types are
        // stepped over here too.
        at += 12 + std::size_t(length);
    }
    if (width == 0) return Fail(why, "PNG without a header");
    const std::size_t stride = std::size_t(width) * 4;
    std::vector<std::uint8_t> raw((stride + 1) * std::size_t(height));
    uLongf rawSize = raw.size();
    // rawSize goes in as the room and comes out as the bytes written; a stream that ends early can
    // still give Z_OK, hence the second test.
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK || rawSize != raw.size())
        return Fail(why, "bad PNG pixel data");
    rgba.assign(stride * std::size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t filter = raw[(stride + 1) * std::size_t(y)];
        const std::uint8_t* in = raw.data() + (stride + 1) * std::size_t(y) + 1;
        std::uint8_t* out = rgba.data() + stride * std::size_t(y);
        const std::uint8_t* up = y > 0 ? out - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // Neighbours are bytes already rebuilt in the output, four back for the same channel
            // of the pixel to the left. Outside the picture they count as 0.
            const int a = i >= 4 ? out[i - 4] : 0, b = up ? up[i] : 0, c = (up && i >= 4) ? up[i - 4] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    return Fail(why, "bad PNG row filter");
            }
            // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
            out[i] = std::uint8_t(in[i] + predicted);
        }
    }
    why.clear();
    return true;
}

}  // namespace zorvane
