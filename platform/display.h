// The drawing surface: a 1024 x 768 back surface that keeps its pixels, its canvas, and the present.
#pragma once
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/events.h"
#include "platform/image_list.h"
#include "platform/surface.h"

namespace zorvane {

// Shows the back surface: a window or full screen in the game, an offscreen recorder in tests.
class IDisplayBackend {
  public:
    virtual ~IDisplayBackend() = default;
    // Shows the whole surface, waiting for the vertical blank where the display offers it.
    virtual void Present(const TSurface& surface) = 0;
};

class TDXDraw {
  public:
    static constexpr int SurfaceWidth = BackSurfaceWidth, SurfaceHeight = BackSurfaceHeight;

    explicit TDXDraw(IDisplayBackend* backend);

    TSurface Surface;
    TCanvas Canvas;
    std::function<void()> OnRestoreSurface;
    // The image lists bound to this surface, restored whenever the surfaces are prepared.
    std::vector<TDXImageList*> ImageLists;

    // Prepares the surfaces: fills them black, restores the image lists, then fires OnRestoreSurface.
    void Initialize();
    void Flip();
    int Width() const { return Surface.Width(); }
    int Height() const { return Surface.Height(); }

  private:
    IDisplayBackend* Backend_;
};

}  // namespace zorvane
