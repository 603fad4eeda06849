// A player's picture made into a face or a picture to show: BMP, PNG, JPEG or WebP (told by its first bytes,
// not its name), turned upright, scaled as it is decoded.
#pragma once
#include <string>

#include "platform/formats/picture.h"
#include "platform/formats/picture_rows.h"

namespace zorvane {

// The picture scaled to cover the 83 x 76 window opening and cropped about its centre. False, with one line
// of why (to follow the file's name), for a file that cannot be read, is no such picture, is damaged, or
// declares more than the bound.
bool LoadFacePicture(const std::string& path, TPicture& face, std::string& error,
                     const TPictureBound& bound = FacePictureBound);

// The picture scaled down (never up) to fit inside width x height, its proportions kept: a view of a photo,
// a thumbnail. The same refusals.
bool LoadFittedPicture(const std::string& path, int width, int height, TPicture& picture, std::string& error,
                       const TPictureBound& bound = FacePictureBound);

// The size a picture of srcWidth x srcHeight is given by the fit above.
void FittedSize(int srcWidth, int srcHeight, int width, int height, int& outWidth, int& outHeight);

}  // namespace zorvane
