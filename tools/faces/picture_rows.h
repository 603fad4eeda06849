// What the PNG and JPEG readers of the face tool share: the size a picture may declare, and the sink that
// takes a picture's rows as they are decoded, so that no reader ever holds a whole large picture.
#pragma once
#include <cstddef>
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

class TRowSink {
  public:
    virtual ~TRowSink() = default;
    // The picture's size, once its header is read and found within the bounds above.
    virtual void Begin(int width, int height) = 0;
    // Row y, top down, width colours; each row once.
    virtual void Row(int y, const TColor* row) = 0;
};

// Each decodes the picture in file and hands its rows to sink, in the colours the picture itself holds
// (transparency is left out: a transparent pixel keeps the colour stored under it). False, with one line of
// why, for a picture that is damaged, too large or of a kind the reader does not take; the library's own
// messages go nowhere else.
bool ReadPngRows(std::FILE* file, TRowSink& sink, std::string& error,
                 const TPictureBound& bound = FacePictureBound);
bool ReadJpegRows(std::FILE* file, TRowSink& sink, std::string& error,
                  const TPictureBound& bound = FacePictureBound);

}  // namespace zorvane
