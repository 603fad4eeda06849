// The freedesktop thumbnail cache's files: a PNG named by the MD5 of its picture's file URI, carrying that
// URI and the picture's modification time, so that any program can tell whether it still shows the picture.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/picture.h"

namespace zorvane {

// The "normal" size: a thumbnail fits inside 128 x 128.
inline constexpr int ThumbnailSide = 128;
// A cached thumbnail larger than this (or than its file) is no thumbnail of ours to read.
inline constexpr int MaxThumbnailSide = 256;
inline constexpr std::size_t MaxThumbnailFileBytes = std::size_t(1) << 20;

// file:// and the absolute path, each byte outside letters, digits and !$&'()*+,-./:=@_~ escaped as %XX,
// as the desktop's file managers write it (so that their thumbnails are found, and ours found by them).
std::string FileUri(const std::string& absolutePath);
// The thumbnail's name in the cache folder: the URI's MD5 in hexadecimal, ".png".
std::string ThumbnailFileName(const std::string& uri);

// An 8-bit RGB PNG of the picture with Thumb::URI and Thumb::MTime (seconds) in text chunks.
std::vector<std::uint8_t> EncodeThumbnail(const TPicture& picture, const std::string& uri,
                                          std::int64_t mtime);
// The thumbnail's picture when it says it shows uri as it was at mtime; false, with why, for a thumbnail of
// another picture or an older state of it (a picture changed since), or a damaged or oversized file.
bool DecodeThumbnail(const std::vector<std::uint8_t>& bytes, const std::string& uri, std::int64_t mtime,
                     TPicture& picture, std::string& why);

}  // namespace zorvane
