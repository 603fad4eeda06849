// The platform's module state put back to its program-start value.
#include "platform/application.h"
#include "platform/font.h"
#include "platform/language.h"
#include "platform/platform.h"
#include "platform/random.h"
#include "platform/translation.h"

namespace zorvane {

namespace {

void (*BackendReset)() = nullptr;

}  // namespace

void UseBackendReset(void (*reset)()) { BackendReset = reset; }

void ResetPlatformState() {
    Rng = nullptr;
    Mouse = TMouse{};
    SetCurrentLanguage(TLanguage::Russian);
    ClearTranslation();
    ResetFontEngine();
    if (BackendReset != nullptr) BackendReset();
}

}  // namespace zorvane
