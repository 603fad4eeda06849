// Drawing a picture that is no catalogue item (a photo, a thumbnail, a face being framed) onto a surface.
#pragma once
#include "platform/formats/picture.h"
#include "platform/surface.h"

namespace zorvane {

// The picture whole, top-left corner at (x, y), clipped to the surface.
void DrawPicture(TSurface& dest, const TPicture& picture, int x, int y);
// The picture enlarged by a whole factor (each pixel a square of factor x factor), top-left at (x, y).
void DrawPictureEnlarged(TSurface& dest, const TPicture& picture, int x, int y, int factor);

// A view into the picture over the rectangle view of the surface: the picture's pixel (px, py) shows at
// (originX + px * scale, originY + py * scale), sampled at the nearest pixel; where the picture does not
// reach, black. Outside the rectangle bright the picture is shown at half its brightness.
struct TPictureView {
    TRect View, Bright;
    double OriginX = 0, OriginY = 0, Scale = 1;
};
void DrawPictureView(TSurface& dest, const TPicture& picture, const TPictureView& v);

}  // namespace zorvane
