// The opening sequence (to be written).
#include "screens/intro.h"

#include "app/form_main.h"

namespace zorvane {

const std::string_view LegalNotice = "";

void DrawDedication() {
    FormMain->DXList.Draw(FormMain->DXDraw.Surface, 600, 50, 22);
    FormMain->DXDraw.Flip();
}
void DrawIntro() {}
void PressIntro(int, int) {}

}  // namespace zorvane
