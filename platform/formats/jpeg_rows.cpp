// JPEG pictures through libjpeg: grey, colour, and the CMYK and YCCK pictures of print work, brought to
// 8-bit RGB row by row, decoded at the smallest DCT scale the caller can use and turned upright by their
// EXIF orientation.
#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <vector>

// jpeglib.h uses size_t and FILE without including what declares them: it comes after them.
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include "platform/formats/picture_orientation.h"
#include "platform/formats/picture_rows.h"

namespace zorvane {

namespace {

// A progressive picture is held whole as coefficients until its last scan: four colours at two bytes each
// take 8 bytes a pixel, 512 MiB at the size bound. Past that and a margin for the rest, the library stops
// with an error instead of asking for more.
long MaxDecoderBytes(const TPictureBound& bound) { return long(bound.Pixels) * 8 + (64L << 20); }

struct TJpegError {
    jpeg_error_mgr Manager = {};  // first, so that the library's pointer to it is a pointer to the whole
    std::jmp_buf Jump = {};
    bool CutShort = false;
};

struct TJpegState {
    TRowSink* Sink = nullptr;
    TPictureBound Bound = FacePictureBound;
    TShrinkTo Shrink;
    std::string Error;
    std::vector<JSAMPLE> Samples;
    std::vector<TColor> Colors;
    std::optional<TOrientingSink> Upright;  // in front of Sink
};

[[noreturn]] void OnError(j_common_ptr info) {
    auto* err = reinterpret_cast<TJpegError*>(info->err);
    std::longjmp(err->Jump, 1);
}
// Warnings (extra bytes between markers, a damaged stretch it resynchronised after) still leave a picture;
// the library would print them on stderr. A file cut short is another matter: the library makes up the rest
// of the picture in grey, which is not the player's picture.
void OnMessage(j_common_ptr info, int level) {
    if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF)
        reinterpret_cast<TJpegError*>(info->err)->CutShort = true;
}

std::string ErrorText(j_decompress_ptr info) {
    if (info->err->msg_code == JERR_NO_BACKING_STORE)
        return "the picture needs more memory to decode than is allowed";
    char text[JMSG_LENGTH_MAX] = {};
    info->err->format_message(reinterpret_cast<j_common_ptr>(info), text);
    return std::string("damaged JPEG picture (") + text + ")";
}

// CMYK as print programs write it into a JPEG (with the Adobe marker): every sample inverted, so 255 is no
// ink. Each colour is what is left of white under its own ink and the black.
TColor FromInvertedCmyk(const JSAMPLE* p) {
    auto channel = [k = int(p[3])](int c) { return (c * k + 127) / 255; };
    return RGB(channel(p[0]), channel(p[1]), channel(p[2]));
}

void HandRow(TJpegState& s, int y, int width, int components) {
    const JSAMPLE* p = s.Samples.data();
    for (int x = 0; x < width; ++x, p += components)
        s.Colors[std::size_t(x)] = components == 1   ? RGB(p[0], p[0], p[0])
                                   : components == 4 ? FromInvertedCmyk(p)
                                                     : RGB(p[0], p[1], p[2]);
    s.Upright->Row(y, s.Colors.data());
}

// The smallest DCT scale num/8 whose picture, turned upright, still gives the caller what it asked for.
int ScaleNum(int width, int height, bool quarter, TShrinkTo want) {
    if (quarter) std::swap(width, height);
    const double needed = NeededScale(width, height, want);
    for (int num = 1; num < 8; ++num)
        if (num >= needed * 8) return num;
    return 8;
}

int OrientationOf(j_decompress_ptr info) {
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 + 1) continue;
        const int o = ExifOrientation(m->data, m->data_length);
        if (o != 1) return o;
    }
    return 1;
}

// Everything that libjpeg may leave by its long jump; the state lives in the caller's frame.
bool Decode(j_decompress_ptr info, TJpegError* err, TJpegState* s) {
    if (setjmp(err->Jump)) {
        s->Error = ErrorText(info);
        return false;
    }
    jpeg_save_markers(info, JPEG_APP0 + 1, 0xFFFF);
    jpeg_read_header(info, TRUE);
    if (!PictureSizeTaken(long(info->image_width), long(info->image_height), s->Bound, s->Error))
        return false;
    const int orientation = OrientationOf(info);
    info->scale_num = unsigned(ScaleNum(int(info->image_width), int(info->image_height),
                                        TOrientingSink::Transposes(orientation), s->Shrink));
    info->scale_denom = 8;
    switch (info->jpeg_color_space) {
        case JCS_GRAYSCALE:
            info->out_color_space = JCS_GRAYSCALE;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            // libjpeg undoes YCCK itself; turning CMYK into RGB is ours.
            info->out_color_space = JCS_CMYK;
            break;
        default:
            info->out_color_space = JCS_RGB;
            break;
    }
    info->mem->max_memory_to_use = MaxDecoderBytes(s->Bound);
    jpeg_start_decompress(info);
    const int width = int(info->output_width), components = info->output_components;
    if (components != 1 && components != 3 && components != 4) {
        s->Error = "JPEG picture of a kind the reader does not take";
        return false;
    }
    s->Samples.resize(std::size_t(width) * components);
    s->Colors.resize(std::size_t(width));
    s->Upright.emplace(*s->Sink, orientation);
    s->Upright->Begin(width, int(info->output_height));
    while (info->output_scanline < info->output_height) {
        const int y = int(info->output_scanline);
        JSAMPROW row = s->Samples.data();
        jpeg_read_scanlines(info, &row, 1);
        if (err->CutShort) {
            s->Error = "the file ends before the picture does";
            return false;
        }
        HandRow(*s, y, width, components);
    }
    s->Upright->Finish();
    return true;
}

}  // namespace

bool ReadJpegRows(std::FILE* file, TRowSink& sink, std::string& error, const TPictureBound& bound,
                  TShrinkTo shrink) {
    TJpegState state;
    state.Sink = &sink;
    state.Bound = bound;
    state.Shrink = shrink;
    jpeg_decompress_struct info{};
    TJpegError err{};
    info.err = jpeg_std_error(&err.Manager);
    err.Manager.error_exit = OnError;
    err.Manager.emit_message = OnMessage;
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    const bool ok = Decode(&info, &err, &state);
    // The rows are all in: whatever follows the picture's data is not read, nor found fault with.
    jpeg_destroy_decompress(&info);
    error = ok ? std::string() : state.Error;
    return ok;
}

}  // namespace zorvane
