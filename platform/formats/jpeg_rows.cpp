// JPEG pictures through libjpeg: grey, colour, and the CMYK and YCCK pictures of print work, brought to
// 8-bit RGB row by row, decoded at the smallest DCT scale the caller can use and turned upright by their
// EXIF orientation.
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <memory>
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
    int Orientation = 0;                    // the orientation to apply, 0 for the picture's own
    bool MayUseThumbnail = true;
    std::vector<std::uint8_t> Thumbnail;  // the camera's own small picture, when it is enough for the caller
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
    if (s.Upright) s.Upright->Row(y, s.Colors.data());
}

// The smallest DCT scale num/8 whose picture, turned upright, still gives the caller what it asked for.
int ScaleNum(int width, int height, bool quarter, TShrinkTo want) {
    if (quarter) std::swap(width, height);
    const double needed = NeededScale(width, height, want);
    for (int num = 1; num < 8; ++num)
        if (num >= needed * 8) return num;
    return 8;
}

// The size a JPEG's frame header gives, read from the bytes of a picture in memory; false without one.
bool JpegSize(const std::uint8_t* p, std::size_t n, int& width, int& height) {
    for (std::size_t at = 2; at + 9 <= n;) {
        if (p[at] != 0xFF) return false;
        const int marker = p[at + 1];
        const std::size_t length = (std::size_t(p[at + 2]) << 8) | p[at + 3];
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            height = (p[at + 5] << 8) | p[at + 6];
            width = (p[at + 7] << 8) | p[at + 8];
            return width > 0 && height > 0;
        }
        if (length < 2) return false;
        at += 2 + length;
    }
    return false;
}

// A phone's photo carries a small copy of itself in its EXIF data, usually 160 x 120: when a thumbnail is
// asked for, the copy still gives it (128 pixels) and shows the whole picture (its proportions the same, no
// bars), it is decoded instead of the 12 million pixels, 50 times faster.
bool UsableThumbnail(j_decompress_ptr info, bool quarter, TShrinkTo want, std::vector<std::uint8_t>& out) {
    // Only for a thumbnail of our own: a face or a view is made from the picture itself.
    if (want.Cover || want.Width <= 0 || want.Height <= 0 || std::max(want.Width, want.Height) > 256)
        return false;
    const int w = int(info->image_width), h = int(info->image_height);
    const double needed = NeededScale(quarter ? h : w, quarter ? w : h, want);
    for (jpeg_saved_marker_ptr m = info->marker_list; m; m = m->next) {
        std::size_t at = 0, length = 0;
        int tw = 0, th = 0;
        if (m->marker != JPEG_APP0 + 1 || !ExifThumbnail(m->data, m->data_length, at, length)) continue;
        const std::uint8_t* p = m->data + at;
        if (length < 4 || p[0] != 0xFF || p[1] != 0xD8 || !JpegSize(p, length, tw, th)) continue;
        const bool enough = tw >= w * needed - 0.5 && th >= h * needed - 0.5;
        const bool whole = std::abs(double(tw) / th - double(w) / h) < 0.02 * double(w) / h;
        if (!enough || !whole) continue;
        out.assign(p, p + length);
        return true;
    }
    return false;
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
    const int orientation = s->Orientation != 0 ? s->Orientation : OrientationOf(info);
    if (s->MayUseThumbnail &&
        UsableThumbnail(info, TOrientingSink::Transposes(orientation), s->Shrink, s->Thumbnail)) {
        s->Orientation = orientation;
        return true;
    }
    info->scale_num = unsigned(ScaleNum(int(info->image_width), int(info->image_height),
                                        TOrientingSink::Transposes(orientation), s->Shrink));
    info->scale_denom = 8;
    // A picture decoded smaller is scaled down further anyway: the fast transform and plain upsampling
    // lose nothing the averaging keeps, and take a third less time for a phone's photo.
    if (info->scale_num < 8) {
        info->dct_method = JDCT_IFAST;
        info->do_fancy_upsampling = FALSE;
    }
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

namespace {

// A small picture's rows, kept to be handed on once it is known to be whole.
class THeldRows : public TRowSink {
  public:
    void Begin(int width, int height) override {
        Width_ = width, Height_ = height;
        Colors_.assign(std::size_t(width) * std::size_t(height), clBlack);
    }
    void Row(int y, const TColor* row) override {
        if (y >= 0 && y < Height_) std::copy(row, row + Width_, Colors_.begin() + std::ptrdiff_t(y) * Width_);
    }
    void HandOn(TRowSink& sink) const {
        sink.Begin(Width_, Height_);
        for (int y = 0; y < Height_; ++y) sink.Row(y, Colors_.data() + std::size_t(y) * std::size_t(Width_));
    }

  private:
    int Width_ = 0, Height_ = 0;
    std::vector<TColor> Colors_;
};

bool ReadJpeg(std::FILE* file, TRowSink& sink, std::string& error, const TPictureBound& bound,
              TShrinkTo shrink, int orientation) {
    TJpegState state;
    state.Sink = &sink;
    state.Bound = bound;
    state.Shrink = shrink;
    state.Orientation = orientation;
    state.MayUseThumbnail = orientation == 0;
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
    if (ok && !state.Thumbnail.empty()) {
        // The camera's small copy, turned as the picture is, held until it is read whole; the picture
        // itself if the copy is damaged.
        const std::unique_ptr<std::FILE, int (*)(std::FILE*)> small(
            fmemopen(state.Thumbnail.data(), state.Thumbnail.size(), "rb"), std::fclose);
        THeldRows held;
        if (small && ReadJpeg(small.get(), held, error, bound, shrink, state.Orientation)) {
            held.HandOn(sink);
            return true;
        }
        std::clearerr(file);  // as rewind would, but a failed seek is told
        if (std::fseek(file, 0, SEEK_SET) != 0) {
            error = "cannot be read";
            return false;
        }
        return ReadJpeg(file, sink, error, bound, shrink, state.Orientation);
    }
    error = ok ? std::string() : state.Error;
    return ok;
}

}  // namespace

bool ReadJpegRows(std::FILE* file, TRowSink& sink, std::string& error, const TPictureBound& bound,
                  TShrinkTo shrink) {
    return ReadJpeg(file, sink, error, bound, shrink, 0);
}

}  // namespace zorvane
