// The process-wide font engine, made at its first use by the maker the program installed.
#include "platform/font.h"

#include <stdexcept>

namespace zorvane {

namespace {

TFontEngineMaker Maker = nullptr;
// The one engine of the run, module state like the rest: made at its first use, so fonts open once.
std::unique_ptr<IFontEngine> Engine;

}  // namespace

void UseFontEngine(TFontEngineMaker maker) {
    Maker = maker;
    Engine.reset();
}

IFontEngine& FontEngine() {
    if (!Engine) {
        if (Maker == nullptr) throw std::logic_error("text is drawn before a font engine was installed");
        Engine = Maker();
    }
    return *Engine;
}

void ResetFontEngine() { Engine.reset(); }

}  // namespace zorvane
