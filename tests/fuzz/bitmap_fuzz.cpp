// Fuzz target: face.bmp and the bitmaps inside face.dxg come from anyone, so the reader may not crash, hang,
// read past the bytes or allocate beyond its bounds, whatever they hold; what it reads, our writer stores.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/formats/face_file.h"
#include "platform/formats/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zorvane::TPicture pic;
    std::string why;
    // The bound face.dxg reads with: small enough to keep each run fast, the same code as any other.
    if (!pic.LoadFromBmp(data, size, why, zorvane::MaxFaceSide)) return 0;
    const std::vector<std::uint8_t> out = pic.SaveToBmp();
    zorvane::TPicture back;
    if (!back.LoadFromBmp(out.data(), out.size(), why) || back.Width() != pic.Width() ||
        back.Height() != pic.Height())
        std::abort();
    for (int y = 0; y < pic.Height(); ++y)
        for (int x = 0; x < pic.Width(); ++x)
            if (back.Pixel(x, y) != pic.Pixel(x, y)) std::abort();
    const zorvane::TPicture face = zorvane::CoverScaled(pic, zorvane::FaceWidth, zorvane::FaceHeight);
    if (face.Width() != zorvane::FaceWidth || face.Height() != zorvane::FaceHeight) std::abort();
    return 0;
}
