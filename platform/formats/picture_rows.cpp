// The size bound the picture readers share, the kinds told by their first bytes, and the file handed to the
// reader of its kind.
#include "platform/formats/picture_rows.h"

#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/formats/file_read.h"
#include "platform/formats/picture.h"

namespace zorvane {

// Opens a picture file, tells its kind from its first bytes and passes it to the matching reader,
// which sends the rows to the caller's sink. PNG and JPEG are read from the open stream, WebP and
// BMP from a bounded copy in memory. The size check and the scale calculation stand apart from
// that path, as helpers for code that knows a picture's declared size. Failures come back as false
// with a line in error.
bool PictureSizeTaken(long width, long height, const TPictureBound& bound, std::string& error) {
    if (width < 1 || height < 1) {
        error = "the picture is empty";
        return false;
    }
    // Both limits must hold: under FacePictureBound 16384 x 4096 is exactly 64 megapixels and
    // passes, while 16384 x 8192 keeps to the side limit and is still refused.
    if (width <= bound.Side && height <= bound.Side &&
        std::size_t(width) * std::size_t(height) <= bound.Pixels)
        return true;
    error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) + " pixels; at most " +
            std::to_string(bound.Side) + " a side and " + std::to_string(bound.Pixels >> 20) +
            " megapixels are taken";
    return false;
}

double NeededScale(int width, int height, TShrinkTo want) {
    if (want.Width <= 0 || want.Height <= 0 || width <= 0 || height <= 0) return 1;
    const double across = double(want.Width) / width, down = double(want.Height) / height;
    // For 4000 x 3000 wanted at 400 x 400, across is 0.1 and down 0.133: Cover takes the larger
    // (533 x 400), fitting inside the smaller (400 x 300). The cap at 1 means a small picture is
    // never enlarged.
    return std::min(1.0, want.Cover ? std::max(across, down) : std::min(across, down));
}

TPictureKind PictureKindOf(const std::uint8_t* head, std::size_t size) {
    static constexpr std::uint8_t PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size >= 8 && std::equal(PngSignature, PngSignature + 8, head)) return TPictureKind::Png;
    if (size >= 3 && head[0] == 0xFF && head[1] == 0xD8 && head[2] == 0xFF) return TPictureKind::Jpeg;
    // RIFF is a container other formats use too, so the name at byte 8 must match as well.
    if (size >= 12 && std::equal(head, head + 4, "RIFF") && std::equal(head + 8, head + 12, "WEBP"))
        return TPictureKind::WebP;
    if (size >= 2 && head[0] == 'B' && head[1] == 'M') return TPictureKind::Bmp;
    return TPictureKind::None;
}

bool ReadBmpRows(const std::uint8_t* data, std::size_t size, TRowSink& sink, std::string& error) {
    // The game's own reader, the one face.bmp and face.dxg go through: the picture stays in the file's
    // bytes and is decoded a row at a time.
    TPicture view;
    // The view borrows data rather than copying it, so data must stay in place until the last row
    // is handed on.
    if (!view.ViewBmp(data, size, error)) return false;
    sink.Begin(view.Width(), view.Height());
    view.ForEachRow([&sink](int y, const TColor* row) { sink.Row(y, row); });
    return true;
}

namespace {

struct TCloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// The rest of an opened file, at most limit bytes.
bool ReadRest(std::FILE* file, std::size_t limit, std::vector<std::uint8_t>& bytes, std::string& error) {
    bytes.clear();
    std::uint8_t block[1 << 16];
    for (;;) {
        const std::size_t n = std::fread(block, 1, sizeof block, file);
        bytes.insert(bytes.end(), block, block + n);
        // Tested after every block, so an oversized file is given up at most 64 KiB past the
        // limit.
        if (bytes.size() > limit) {
            error = "is larger than " + SizeText(limit);
            return false;
        }
        // A short block means the end of the file or a read error; ferror below tells them apart.
        if (n < sizeof block) break;
    }
    if (std::ferror(file)) {
        error = "cannot be read";
        return false;
    }
    return true;
}

}  // namespace

bool ReadPictureFileRows(const std::string& path, TRowSink& sink, std::string& error, TShrinkTo shrink,
                         const TPictureBound& bound) {
    int fd = -1;
    if (OpenRegularFile(path, fd, error) != TFileRead::Read) return false;
    // Once fdopen succeeds the stream owns fd and closes it on every return; when it fails, fd
    // must still be closed by hand.
    const std::unique_ptr<std::FILE, TCloseFile> file(fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        error = "cannot be read";
        return false;
    }
    std::uint8_t head[12] = {};
    const std::size_t got = std::fread(head, 1, sizeof head, file.get());
    std::clearerr(file.get());  // as rewind would, but a failed seek is told
    if (std::fseek(file.get(), 0, SEEK_SET) != 0) {
        error = "cannot be read";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // Only the got bytes are judged, so a file shorter than 12 bytes is not matched against the
    // zero filling of head.
    switch (PictureKindOf(head, got)) {
        case TPictureKind::Png:
            return ReadPngRows(file.get(), sink, error, bound);
        case TPictureKind::Jpeg:
            return ReadJpegRows(file.get(), sink, error, bound, shrink);
        case TPictureKind::WebP:
            return ReadRest(file.get(), MaxPictureFileBytes, bytes, error) &&
                   ReadWebpRows(bytes.data(), bytes.size(), sink, error, bound, shrink);
        case TPictureKind::Bmp:
            return ReadRest(file.get(), MaxPictureFileBytes, bytes, error) &&
                   ReadBmpRows(bytes.data(), bytes.size(), sink, error);
        case TPictureKind::None:
            break;
    }
    error = "not a BMP, PNG, JPEG or WebP picture";
    return false;
}

}  // namespace zorvane
