// The readers of the pictures players bring (PNG, JPEG, WebP, BMP): the size a picture may declare, what a
// caller may let a reader shrink, and the sink that takes a picture's rows as they are decoded, so that no
// reader holds a whole large picture longer than it must.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/formats/color.h"

namespace zorvane {

// DIFFERENCE(faces-picture-size-bound): a photograph of a large camera fits; a header that claims more
// (65500 x 65500 from 285 bytes, say) is refused before a byte of pixels is decoded.
struct TPictureBound {
    int Side;
    std::size_t Pixels;
};
constexpr TPictureBound FacePictureBound = {16384, std::size_t(64) << 20};  // 64 megapixels: 8192 x 8192

// Whether a picture of this declared size is within bound; when not, error says so with the size.
bool PictureSizeTaken(long width, long height, const TPictureBound& bound, std::string& error);

// What the caller needs of the picture, so that a reader that can decode at a smaller size (JPEG by its DCT
// scaling, WebP by its scaler) does: the picture handed on is still at least as large as the picture scaled
// to cover Width x Height (Cover, a face's), or to fit inside it (a thumbnail's, a view's). Zero asks for the
// picture's own size.
struct TShrinkTo {
    int Width = 0, Height = 0;
    bool Cover = true;
};
// The scale (at most 1) that the caller needs of a picture of width x height, upright.
double NeededScale(int width, int height, TShrinkTo want);

class TRowSink {
  public:
    virtual ~TRowSink() = default;
    // The size of the picture handed on (upright, after any shrinking), once its header is read and found
    // within the bound.
    virtual void Begin(int width, int height) = 0;
    // Row y, top down, width colours; each row once.
    virtual void Row(int y, const TColor* row) = 0;
};

// The kinds told by their first bytes.
enum class TPictureKind : std::uint8_t { None, Png, Jpeg, WebP, Bmp };
TPictureKind PictureKindOf(const std::uint8_t* head, std::size_t size);

// Each decodes the picture in file (or in memory, for a bitmap) and hands its rows to sink, upright (a
// JPEG's EXIF orientation applied), in the colours the picture itself holds (transparency is left out: a
// transparent pixel keeps the colour stored under it). False, with one line of why, for a picture that is
// damaged, cut short, too large or of a kind the reader does not take; the libraries' own messages go
// nowhere else.
bool ReadPngRows(std::FILE* file, TRowSink& sink, std::string& error,
                 const TPictureBound& bound = FacePictureBound);
bool ReadJpegRows(std::FILE* file, TRowSink& sink, std::string& error,
                  const TPictureBound& bound = FacePictureBound, TShrinkTo shrink = {});
bool ReadWebpRows(const std::uint8_t* data, std::size_t size, TRowSink& sink, std::string& error,
                  const TPictureBound& bound = FacePictureBound, TShrinkTo shrink = {});
bool ReadBmpRows(const std::uint8_t* data, std::size_t size, TRowSink& sink, std::string& error);

// A picture file of any of those kinds, told by its first bytes: a regular file (or a link to one), whole
// files read into memory (WebP, BMP) at most MaxPictureFileBytes.
bool ReadPictureFileRows(const std::string& path, TRowSink& sink, std::string& error, TShrinkTo shrink = {},
                         const TPictureBound& bound = FacePictureBound);

}  // namespace zorvane
