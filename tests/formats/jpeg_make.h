// Photographs for the tests, made with libjpeg as a camera writes them: colours a function of the place,
// and an EXIF block that says which way up the camera was held.
#pragma once
#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/formats/color.h"

namespace zorvane::test {

// Red across, green down, a blue corner: every place of the picture tells itself apart.
inline TColor GradientColour(int x, int y, int width, int height) {
    return RGB(x * 255 / width, y * 255 / height, x < width / 4 && y < height / 4 ? 255 : 0);
}

// A JPEG of width x height made by libjpeg from samples given a row at a time: `components` samples a
// pixel in colour space `in`. `tune` sets what the defaults leave open (quality, the colour space coded,
// sampling) before compression starts; `fill(y, row)` writes row y's samples.
template <class Tune, class Fill>
std::vector<std::uint8_t> CompressJpeg(int width, int height, int components, J_COLOR_SPACE in, Tune tune,
                                       Fill fill) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = components;
    info.in_color_space = in;
    jpeg_set_defaults(&info);
    tune(info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(std::size_t(width) * std::size_t(components));
    for (int y = 0; y < height; ++y) {
        fill(y, row.data());
        JSAMPROW p = row.data();
        jpeg_write_scanlines(&info, &p, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> b(out, out + size);
    std::free(out);
    return b;
}

// A JPEG of width x height, its colours a function of the place, at quality 95.
inline std::vector<std::uint8_t> EncodeJpeg(int width, int height,
                                            TColor (*colour)(int x, int y, int width,
                                                             int height) = GradientColour) {
    return CompressJpeg(
        width, height, 3, JCS_RGB, [](jpeg_compress_struct& info) { jpeg_set_quality(&info, 95, TRUE); },
        [&](int y, JSAMPLE* row) {
            for (int x = 0; x < width; ++x) {
                const TColor c = colour(x, y, width, height);
                row[std::size_t(x) * 3] = JSAMPLE(GetRValue(c));
                row[std::size_t(x) * 3 + 1] = JSAMPLE(GetGValue(c));
                row[std::size_t(x) * 3 + 2] = JSAMPLE(GetBValue(c));
            }
        });
}

// The EXIF block of a camera that says the picture is stored turned (orientation 1 to 8), in either byte
// order.
inline std::vector<std::uint8_t> ExifBlock(int orientation, bool bigEndian) {
    auto u16 = [bigEndian](std::uint32_t v) {
        return bigEndian ? std::vector<std::uint8_t>{std::uint8_t(v >> 8), std::uint8_t(v)}
                         : std::vector<std::uint8_t>{std::uint8_t(v), std::uint8_t(v >> 8)};
    };
    auto u32 = [&u16, bigEndian](std::uint32_t v) {
        std::vector<std::uint8_t> hi = u16(v >> 16), lo = u16(v & 0xFFFF);
        std::vector<std::uint8_t> out = bigEndian ? hi : lo;
        const std::vector<std::uint8_t>& second = bigEndian ? lo : hi;
        out.insert(out.end(), second.begin(), second.end());
        return out;
    };
    std::vector<std::uint8_t> b = {'E', 'x', 'i', 'f', 0, 0};
    for (const std::vector<std::uint8_t>& part :
         {bigEndian ? std::vector<std::uint8_t>{'M', 'M'} : std::vector<std::uint8_t>{'I', 'I'}, u16(42),
          u32(8), u16(2),
          // an entry before the orientation, as cameras write their make first
          u16(0x010F), u16(2), u32(4), std::vector<std::uint8_t>{'C', 'a', 'm', 0}, u16(0x0112), u16(3),
          u32(1), u16(std::uint32_t(orientation)), u16(0), u32(0)})
        b.insert(b.end(), part.begin(), part.end());
    return b;
}

// An EXIF block as a phone writes it: the orientation in the first directory, and in the second the camera's
// small copy of the picture (a whole JPEG), little-endian.
inline std::vector<std::uint8_t> ExifWithThumbnail(int orientation, const std::vector<std::uint8_t>& small) {
    std::vector<std::uint8_t> b = {'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0};
    auto u16 = [&b](std::uint32_t v) {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    };
    auto u32 = [&u16](std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    };
    u16(1);  // the first directory, at 8: the orientation, then where the second starts
    u16(0x0112), u16(3), u32(1), u16(std::uint32_t(orientation)), u16(0);
    u32(26);
    u16(2);  // the second, at 26: where the small copy lies and its length; no directory after it
    u16(0x0201), u16(4), u32(1), u32(56);
    u16(0x0202), u16(4), u32(1), u32(std::uint32_t(small.size()));
    u32(0);
    for (std::uint8_t v : small) b.push_back(v);
    return b;
}

// The JPEG with an APP1 marker holding that block after its start. Byte by byte: GCC 12 takes range inserts
// into a vector this short for an overflow.
inline std::vector<std::uint8_t> WithExif(const std::vector<std::uint8_t>& jpeg,
                                          const std::vector<std::uint8_t>& exif) {
    const std::size_t length = exif.size() + 2;
    std::vector<std::uint8_t> out;
    out.reserve(jpeg.size() + length + 2);
    for (std::size_t i = 0; i < jpeg.size(); ++i) {
        if (i == 2) {
            for (std::uint8_t b :
                 {std::uint8_t(0xFF), std::uint8_t(0xE1), std::uint8_t(length >> 8), std::uint8_t(length)})
                out.push_back(b);
            for (std::uint8_t b : exif) out.push_back(b);
        }
        out.push_back(jpeg[i]);
    }
    return out;
}

}  // namespace zorvane::test
