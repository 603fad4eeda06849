// Preparing and presenting the back surface.
#include "platform/display.h"

namespace zorvane {

TDXDraw::TDXDraw(IDisplayBackend* backend)
    : Surface(SurfaceWidth, SurfaceHeight), Canvas(Surface), Backend_(backend) {}

void TDXDraw::Initialize() {
    Surface.Fill(clBlack);
    // The lists come before the callback, so a handler that draws from them finds them restored.
    for (TDXImageList* list : ImageLists) list->Restore();
    if (OnRestoreSurface) OnRestoreSurface();
}

void TDXDraw::Flip() {
    // Without a backend the surface keeps its drawing unshown.
    if (Backend_) Backend_->Present(Surface);
}

}  // namespace zorvane
