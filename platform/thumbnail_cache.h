// The desktop's shared thumbnail cache ($XDG_CACHE_HOME/thumbnails/normal): a folder a file manager has
// shown comes up at once, and the thumbnails made here serve the file manager in turn.
#pragma once
#include <cstdint>
#include <string>

#include "platform/formats/picture.h"

namespace zorvane {

// $XDG_CACHE_HOME/thumbnails/normal (~/.cache/thumbnails/normal when unset); "" without a home.
std::string ThumbnailFolder();

// The cached thumbnail of the picture at path (absolute) as it was at mtime; false when the cache has none
// that still shows it.
bool CachedThumbnail(const std::string& path, std::int64_t mtime, TPicture& thumbnail);

// Reads the picture, makes its thumbnail (fitted inside 128 x 128) and puts it in the cache, the user's
// alone, by way of a temporary file so that no reader meets half a thumbnail. False, with why, when the
// picture cannot be read; a cache that cannot be written is passed over (the thumbnail is still made).
bool MakeThumbnail(const std::string& path, std::int64_t mtime, TPicture& thumbnail, std::string& why);

}  // namespace zorvane
