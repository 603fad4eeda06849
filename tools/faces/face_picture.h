// A player's picture made into a face: BMP, PNG or JPEG (told by its first bytes, not its name), scaled to
// cover the 83 x 76 window opening and cropped about its centre, as it is decoded.
#pragma once
#include <string>

#include "platform/formats/picture.h"

namespace zorvane {

// False, with one line of why (to follow the file's name), for a file that cannot be read, is no such
// picture, is damaged, or declares more than MaxPictureSide pixels a side or MaxPicturePixels in all.
bool LoadFacePicture(const std::string& path, TPicture& face, std::string& error);

}  // namespace zorvane
