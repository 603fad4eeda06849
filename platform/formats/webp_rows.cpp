// WebP pictures through libwebp: lossy or lossless, with or without alpha, brought to 8-bit RGB; scaled down
// by the library as it decodes when the caller needs less than the whole picture.
#include <webp/decode.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/formats/picture_rows.h"

namespace zorvane {

namespace {

const char* StatusText(VP8StatusCode status) {
    switch (status) {
        case VP8_STATUS_NOT_ENOUGH_DATA:
            return "the file ends before the picture does";
        case VP8_STATUS_OUT_OF_MEMORY:
            return "out of memory";
        case VP8_STATUS_UNSUPPORTED_FEATURE:
            return "WebP picture of a kind the reader does not take";
        default:
            return "damaged WebP picture";
    }
}

// The size the library scales to: the smallest with the picture's proportions that still gives the caller
// what it asked for, never larger than the picture.
void ShrunkSize(int width, int height, TShrinkTo want, int& w, int& h) {
    w = width, h = height;
    const double scale = NeededScale(width, height, want);
    if (scale >= 1) return;
    w = std::clamp(int(std::ceil(width * scale)), 1, width);
    h = std::clamp(int(std::ceil(height * scale)), 1, height);
}

}  // namespace

bool ReadWebpRows(const std::uint8_t* data, std::size_t size, TRowSink& sink, std::string& error,
                  const TPictureBound& bound, TShrinkTo shrink) {
    WebPBitstreamFeatures features;
    // The header alone: a picture that claims too much is refused before anything is decoded.
    const VP8StatusCode header = WebPGetFeatures(data, size, &features);
    if (header != VP8_STATUS_OK) {
        error = StatusText(header);
        return false;
    }
    if (!PictureSizeTaken(features.width, features.height, bound, error)) return false;
    if (features.has_animation) {
        error = "an animated WebP picture is not taken";
        return false;
    }
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config)) {
        error = "WebP decoder of another version";
        return false;
    }
    int w = 0, h = 0;
    ShrunkSize(features.width, features.height, shrink, w, h);
    if (w != features.width || h != features.height) {
        config.options.use_scaling = 1;
        config.options.scaled_width = w;
        config.options.scaled_height = h;
    }
    // Alpha is left out: a transparent pixel keeps the colour stored under it.
    config.output.colorspace = MODE_RGB;
    const VP8StatusCode decoded = WebPDecode(data, size, &config);
    if (decoded != VP8_STATUS_OK) {
        WebPFreeDecBuffer(&config.output);
        error = StatusText(decoded);
        return false;
    }
    const WebPRGBABuffer& rgb = config.output.u.RGBA;
    w = config.output.width, h = config.output.height;
    std::vector<TColor> row(static_cast<std::size_t>(w));
    sink.Begin(w, h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* p = rgb.rgba + std::size_t(y) * std::size_t(rgb.stride);
        for (int x = 0; x < w; ++x, p += 3) row[std::size_t(x)] = RGB(p[0], p[1], p[2]);
        sink.Row(y, row.data());
    }
    WebPFreeDecBuffer(&config.output);
    error.clear();
    return true;
}

}  // namespace zorvane
