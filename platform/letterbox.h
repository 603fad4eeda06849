// Where the 1024 x 768 back surface shows in a window or on a display of any size, and back.
#pragma once
#include "platform/surface.h"

namespace zorvane {

// The picture's place in an output of w x h pixels: scaled as large as fits with 4:3 kept, centred, black
// around. The one layout both the present and the pointer use, so what is drawn is what is clicked.
TRect Letterbox(int w, int h);

// The surface pixel that an output pixel of that place shows, clamped to the surface: a click on a bar
// lands on the picture's nearest edge.
void OutputToSurface(const TRect& picture, int ox, int oy, int& x, int& y);

}  // namespace zorvane
