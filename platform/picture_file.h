// A picture read from a bitmap file: the file is the platform's to read, the bytes the bitmap format's.
#pragma once
#include <cstddef>
#include <string>

#include "platform/formats/picture.h"

namespace zorvane {

// Reads a bitmap file into picture: a regular file (or a link to one) of at most limit bytes. On failure the
// picture is empty and error says why.
bool LoadPictureFile(TPicture& picture, const std::string& path, std::string& error,
                     std::size_t limit = MaxPictureFileBytes);

}  // namespace zorvane
