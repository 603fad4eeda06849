// Fuzz target: face.dxg and the bitmaps inside it come from anyone, so neither reader may crash, hang or
// allocate beyond its bounds, whatever the bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/face_file.h"
#include "platform/formats/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<zorvane::TFaceEntry> faces;
    std::string why;
    if (zorvane::ReadFaceFile(data, size, faces, why)) {
        // What was read must write back.
        std::vector<std::uint8_t> out;
        zorvane::WriteFaceFile(faces, out, why);
    }
    zorvane::TPicture pic;
    pic.LoadFromBmp(data, size, why);
    return 0;
}
