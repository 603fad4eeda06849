// Fonts by name, size in points and weight, and the engine that measures and draws text.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/formats/color.h"
#include "platform/surface.h"
#include "platform/text.h"

namespace zorvane {

enum class TFontStyle : std::uint8_t { Regular, Bold };

struct TFont {
    std::string Name = "Tahoma";
    int Size = 8;  // points at 96 dpi
    TFontStyle Style = TFontStyle::Regular;
    TColor Color = clBlack;
};

struct TTextExtent {
    int Width = 0, Height = 0;
};

// The rows of a text's box that hold ink: Top the first, Bottom one past the last; both 0 for no ink.
struct TTextInk {
    int Top = 0, Bottom = 0;
};

// The file a font is drawn from ("" for none), and whether its bold is thickened from a regular cut.
struct TFontFile {
    std::string Path;
    bool Embolden = false;
};

// Renders text; the real one is fontconfig and SDL_ttf. Each text says its own code.
class IFontEngine {
  public:
    virtual ~IFontEngine() = default;
    virtual TTextExtent Measure(const TFont& font, TText text) = 0;
    // Blends the glyphs in the font colour onto the surface, top-left corner at (x, y).
    virtual void Draw(TSurface& surface, int x, int y, const TFont& font, TText text) = 0;
    // Where the drawn glyphs reach within the text's box: an accent on a capital (Ü, É, Ї) rises above the
    // capitals, a descender (Ц, Щ, g) below the line.
    virtual TTextInk Ink(const TFont& font, TText text) = 0;
    // Where the face comes from, so that the picture tests can render text themselves from the same file.
    virtual TFontFile FileOf(const TFont& font) = 0;
};

// What makes the engine: the program installs its backend's (UseSdlEngines) before anything draws text, so
// that the platform itself does not depend on the library that renders.
using TFontEngineMaker = std::unique_ptr<IFontEngine> (*)();
void UseFontEngine(TFontEngineMaker maker);

// The process-wide engine (fonts are a shared resource, opened once); created on first use.
IFontEngine& FontEngine();
// Closes the engine and its fonts; the next use makes it anew (the platform's reset).
void ResetFontEngine();

}  // namespace zorvane
