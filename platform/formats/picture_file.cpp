// A picture read from a bitmap file: a bounded read of the file, then the bitmap decoded.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/file_read.h"
#include "platform/formats/picture.h"

namespace zorvane {

bool TPicture::LoadFromFile(const std::string& path, std::string& error, std::size_t limit) {
    *this = TPicture();
    std::vector<std::uint8_t> bytes;
    if (ReadBoundedFile(path, limit, bytes, error) != TFileRead::Read) return false;
    return LoadFromBmp(bytes.data(), bytes.size(), error);
}

}  // namespace zorvane
