// The chosen language, module state like the settings: one value for the whole run.
#include "platform/language.h"

namespace zorvane {

namespace {
TLanguage Current = TLanguage::Russian;
}

TLanguage CurrentLanguage() { return Current; }
void SetCurrentLanguage(TLanguage language) { Current = language; }

}  // namespace zorvane
