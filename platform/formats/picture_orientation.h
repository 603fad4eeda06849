// A photograph's EXIF orientation: which way up the camera was held, read from the bytes of the picture's
// EXIF block, and the sink that turns the stored rows upright.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/formats/picture_rows.h"

namespace zorvane {

// The orientation tag of EXIF data (the body of a JPEG's APP1 marker, "Exif\0\0" and a TIFF header): 1 to 8,
// or 1 where there is none or the bytes do not hold one. Every offset is checked against size.
int ExifOrientation(const std::uint8_t* data, std::size_t size);

// Where the small JPEG a camera embeds in its EXIF data lies (IFD1's JPEGInterchangeFormat and its length),
// as offset and length within data; false when there is none or it does not lie wholly inside.
bool ExifThumbnail(const std::uint8_t* data, std::size_t size, std::size_t& offset, std::size_t& length);

// Hands the rows of a picture stored with orientation 2 to 8 on to target upright: the stored picture is held
// (at the size it is decoded at), then each upright row is put together from it. Orientation 1 goes straight
// through.
class TOrientingSink : public TRowSink {
  public:
    TOrientingSink(TRowSink& target, int orientation);
    // Whether the stored picture is turned a quarter: its width then becomes the upright height.
    static bool Transposes(int orientation) { return orientation >= 5 && orientation <= 8; }
    void Begin(int width, int height) override;
    void Row(int y, const TColor* row) override;
    // Hands the held picture on, upright; after the last stored row.
    void Finish();

  private:
    TRowSink& Target_;
    int Orientation_;
    int Width_ = 0, Height_ = 0;
    std::vector<TColor> Held_;
};

}  // namespace zorvane
