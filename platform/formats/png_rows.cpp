// PNG pictures through libpng: every colour type and depth, interlaced or not, brought to 8-bit RGB row by
// row.
#include <png.h>

#include <csetjmp>
#include <vector>

#include "platform/formats/picture_rows.h"

namespace zorvane {

namespace {

struct TPngState {
    TRowSink* Sink = nullptr;
    TPictureBound Bound = FacePictureBound;
    std::string Error;
    std::vector<png_byte> Pixels;  // one row, or the whole picture when it is interlaced
    std::vector<TColor> Colors;
};

// The first error is the one line the player sees; libpng's warnings (a bad ancillary chunk, a known
// incorrect colour profile) say nothing about whether the picture can be used, so they go nowhere.
[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
    if (state->Error.empty()) state->Error = std::string("damaged PNG picture (") + message + ")";
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// libpng's own reader says only "Read Error" when the file is cut short.
void ReadBytes(png_structp png, png_bytep into, std::size_t count) {
    if (std::fread(into, 1, count, static_cast<std::FILE*>(png_get_io_ptr(png))) != count) {
        auto* state = static_cast<TPngState*>(png_get_error_ptr(png));
        if (state->Error.empty()) state->Error = "the file ends before the picture does";
        png_error(png, "cut short");
    }
}

void HandRow(TPngState& s, int y, const png_byte* p, int width, int channels) {
    for (int x = 0; x < width; ++x, p += channels)
        s.Colors[std::size_t(x)] = channels < 3 ? RGB(p[0], p[0], p[0]) : RGB(p[0], p[1], p[2]);
    s.Sink->Row(y, s.Colors.data());
}

// Everything that libpng may leave by its long jump; the state lives in the caller's frame, so nothing here
// is a local that the jump could leave undefined.
bool Decode(png_structp png, png_infop info, TPngState* s) {
    if (setjmp(png_jmpbuf(png))) return false;
    // Our own bound, with our own message, comes before libpng's (a million pixels a side).
    png_set_user_limits(png, PNG_UINT_31_MAX, PNG_UINT_31_MAX);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!PictureSizeTaken(long(width), long(height), s->Bound, s->Error)) return false;
    // Palette, grey below 8 bits and 16-bit samples to 8-bit samples; the transparent colour or alpha
    // channel is dropped, not blended, so each pixel keeps the colour it was drawn in.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_strip_alpha(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const int channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    if (channels < 1 || channels > 4 || rowBytes < std::size_t(width) * channels) {
        s->Error = "PNG picture of a kind the reader does not take";
        return false;
    }
    s->Colors.resize(width);
    s->Sink->Begin(int(width), int(height));
    if (passes == 1) {
        s->Pixels.resize(rowBytes);
        for (png_uint_32 y = 0; y < height; ++y) {
            png_read_row(png, s->Pixels.data(), nullptr);
            HandRow(*s, int(y), s->Pixels.data(), int(width), channels);
        }
        return true;
    }
    // An interlaced picture fills every row in each of its passes: it is held whole, at 3 bytes a pixel
    // within the size bound.
    s->Pixels.resize(rowBytes * height);
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, s->Pixels.data() + rowBytes * y, nullptr);
    for (png_uint_32 y = 0; y < height; ++y)
        HandRow(*s, int(y), s->Pixels.data() + rowBytes * y, int(width), channels);
    return true;
}

}  // namespace

bool ReadPngRows(std::FILE* file, TRowSink& sink, std::string& error, const TPictureBound& bound) {
    TPngState state;
    state.Sink = &sink;
    state.Bound = bound;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &state, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory";
        return false;
    }
    png_set_read_fn(png, file, ReadBytes);
    const bool ok = Decode(png, info, &state);
    png_destroy_read_struct(&png, &info, nullptr);
    error = ok ? std::string() : state.Error;
    return ok;
}

}  // namespace zorvane
