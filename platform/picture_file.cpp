// A picture read from a bitmap file: the file is the platform's to read, the bytes the bitmap format's to
// decode.
#include "platform/picture_file.h"

#include <cstdint>
#include <vector>

#include "platform/file_read.h"

namespace zorvane {

bool LoadPictureFile(TPicture& picture, const std::string& path, std::string& error, std::size_t limit) {
    picture = TPicture();
    std::vector<std::uint8_t> bytes;
    if (ReadBoundedFile(path, limit, bytes, error) != TFileRead::Read) return false;
    return picture.LoadFromBmp(bytes.data(), bytes.size(), error);
}

}  // namespace zorvane
