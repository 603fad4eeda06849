// The size bound the face tool's picture readers share.
#include "tools/faces/picture_rows.h"

namespace zorvane {

// Checks a declared width and height against the caller's bound, before any pixels are decoded;
// error is written only on a refusal.
bool PictureSizeTaken(long width, long height, const TPictureBound& bound, std::string& error) {
    if (width < 1 || height < 1) {
        error = "the picture is empty";
        return false;
    }
    // Both limits count: 16384 x 8192 passes the default side limit but not its 64 megapixels.
    if (width <= bound.Side && height <= bound.Side &&
        std::size_t(width) * std::size_t(height) <= bound.Pixels)
        return true;
    error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels; the tool takes at most " + std::to_string(bound.Side) + " a side and " +
            std::to_string(bound.Pixels >> 20) + " megapixels";
    return false;
}

}  // namespace zorvane
