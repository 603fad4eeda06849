// The real font engine: faces found through fontconfig, measured and rendered by SDL_ttf onto RGB565.
#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>
#include <strings.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/font.h"

namespace zorvane {
namespace {

bool FileExists(const std::string& path) {
    struct stat st = {};
    return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Asks fontconfig for a family and weight; returns the file only when the match really is that family,
// because fontconfig never says "no": it answers the nearest face it has.
// A face lighter than asked (a family installed without its bold file) sets *embolden.
std::string MatchFamily(const std::string& family, bool bold, bool requireFamily, bool* embolden = nullptr) {
    FcPattern* pattern = FcPatternCreate();
    if (pattern == nullptr) return {};
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return {};
    std::string file;
    bool familyMatches = !requireFamily;
    FcChar8* value = nullptr;
    for (int i = 0; !familyMatches && FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        familyMatches = strcasecmp(reinterpret_cast<const char*>(value), family.c_str()) == 0;
    }
    if (familyMatches && FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch) {
        file = reinterpret_cast<const char*>(value);
    }
    int weight = FC_WEIGHT_REGULAR;
    if (embolden != nullptr && FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) {
        *embolden = bold && weight < FC_WEIGHT_DEMIBOLD;
    }
    FcPatternDestroy(match);
    return FileExists(file) ? file : std::string();
}

class TTtfFontEngine : public IFontEngine {
  public:
    TTtfFontEngine() {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            std::fprintf(stderr, "zorvane: the font renderer cannot start: %s\n", TTF_GetError());
            Broken_ = true;
        }
        if (FcInit() == FcFalse) FcBroken_ = true;
    }

    ~TTtfFontEngine() override {
        for (auto& [key, font] : Fonts_) {
            if (font != nullptr) TTF_CloseFont(font);
        }
        // TTF_Quit is left to process exit: other parts of the run may still hold the library.
    }

    TTextExtent Measure(const TFont& font, TText text) override {
        TTF_Font* f = Open(font);
        if (f == nullptr) return {};
        TTextExtent e;
        e.Height = TTF_FontHeight(f);
        if (!text.empty()) {
            const std::string utf8 = text.Utf8();
            int w = 0, h = 0;
            if (TTF_SizeUTF8(f, utf8.c_str(), &w, &h) == 0) e.Width = w;
        }
        return e;
    }

    void Draw(TSurface& surface, int x, int y, const TFont& font, TText text) override {
        int w = 0, h = 0;
        SDL_Surface* argb = Render(font, text, w, h);
        if (argb == nullptr) return;
        const int x0 = std::max(0, -x), y0 = std::max(0, -y);
        const int x1 = std::min(w, surface.Width() - x), y1 = std::min(h, surface.Height() - y);
        const int r = GetRValue(font.Color), g = GetGValue(font.Color), b = GetBValue(font.Color);
        for (int row = y0; row < y1; ++row) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                              std::size_t(row) * argb->pitch);
            std::uint16_t* dst = surface.Pixels() + std::size_t(y + row) * surface.Width() + x;
            for (int col = x0; col < x1; ++col) {
                const int a = static_cast<int>(src[col] >> 24);
                if (a == 0) continue;
                if (a == 255) {
                    dst[col] = ToRgb565(r, g, b);
                    continue;
                }
                const TColor under = FromRgb565(dst[col]);
                const auto mix = [a](int fg, int bg) { return (fg * a + bg * (255 - a) + 127) / 255; };
                dst[col] =
                    ToRgb565(mix(r, GetRValue(under)), mix(g, GetGValue(under)), mix(b, GetBValue(under)));
            }
        }
        surface.MarkChanged();
        SDL_FreeSurface(argb);
    }

    TTextInk Ink(const TFont& font, TText text) override {
        // Asked of every caption at every draw of its button: kept, as the captions are few. The colour
        // changes no ink.
        std::string key = font.Name + '\n' + std::to_string(font.Size) + '\n' +
                          (font.Style == TFontStyle::Bold ? "b" : "r") + '\n' + text.Utf8();
        if (auto it = Inks_.find(key); it != Inks_.end()) return it->second;
        if (Inks_.size() >= 512) Inks_.clear();  // a bound, should texts without end come this way
        const TTextInk ink = MeasureInk(font, text);
        Inks_.emplace(std::move(key), ink);
        return ink;
    }

    TFontFile FileOf(const TFont& font) override {
        const TFace face = FindFace(font.Name, font.Style == TFontStyle::Bold);
        return {face.File, face.Embolden};
    }

  private:
    TTextInk MeasureInk(const TFont& font, TText text) {
        int w = 0, h = 0;
        SDL_Surface* argb = Render(font, text, w, h);
        if (argb == nullptr) return {};
        TTextInk ink;
        for (int row = 0; row < h; ++row) {
            const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                              std::size_t(row) * argb->pitch);
            if (std::none_of(src, src + w, [](Uint32 p) { return (p >> 24) != 0; })) continue;
            if (ink.Bottom == 0) ink.Top = row;
            ink.Bottom = row + 1;
        }
        SDL_FreeSurface(argb);
        return ink;
    }

    bool Broken_ = false;
    bool FcBroken_ = false;
    bool Warned_ = false;
    struct TFace {
        std::string File;  // "" for none
        bool Embolden = false;
    };
    std::map<std::pair<std::string, bool>, TFace> Files_;     // (family, bold) -> face
    std::map<std::pair<std::string, int>, TTF_Font*> Fonts_;  // (file, points) -> open face
    std::map<std::string, TTextInk> Inks_;                    // font and text -> where its ink reaches

    // The text rendered in the font's colour as ARGB, with the part of it that its measured box bounds (w x
    // h): as with the old text output, nothing spills past the extent the layout measured. The caller frees
    // it.
    SDL_Surface* Render(const TFont& font, TText text, int& w, int& h) {
        if (text.empty()) return nullptr;
        TTF_Font* f = Open(font);
        if (f == nullptr) return nullptr;
        const std::string utf8 = text.Utf8();
        int boxW = 0;
        const int boxH = TTF_FontHeight(f);
        if (TTF_SizeUTF8(f, utf8.c_str(), &boxW, nullptr) != 0) return nullptr;
        const SDL_Color colour{static_cast<Uint8>(GetRValue(font.Color)),
                               static_cast<Uint8>(GetGValue(font.Color)),
                               static_cast<Uint8>(GetBValue(font.Color)), 255};
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, utf8.c_str(), colour);
        if (glyphs == nullptr) return nullptr;
        SDL_Surface* argb = glyphs;
        if (glyphs->format->format != SDL_PIXELFORMAT_ARGB8888) {
            argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(glyphs);
            if (argb == nullptr) return nullptr;
        }
        w = std::min(argb->w, boxW);
        h = std::min(argb->h, boxH);
        return argb;
    }

    TFace FindFace(const std::string& family, bool bold) {
        const auto key = std::make_pair(family, bold);
        if (auto it = Files_.find(key); it != Files_.end()) return it->second;
        std::string file;
        bool embolden = false;
        if (!FcBroken_) file = MatchFamily(family, bold, true, &embolden);
        // Without the asked face the stand-in keeps the layout: DejaVu Sans, what fontconfig would answer,
        // is too wide for the buttons, the condensed cut is close to the original widths.
        if (file.empty() && !FcBroken_) file = MatchFamily("DejaVu Sans Condensed", bold, true);
        if (file.empty()) {
            const std::string fallback = bold
                                             ? "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"
                                             : "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
            if (FileExists(fallback)) file = fallback;
        }
        if (file.empty() && !FcBroken_) file = MatchFamily(family, bold, false);  // any face at all
        if (file.empty() && !Warned_) {
            std::fprintf(stderr, "zorvane: no font file found for \"%s\"; text is not drawn\n",
                         family.c_str());
            Warned_ = true;
        }
        TFace face{file, embolden && !file.empty()};
        Files_[key] = face;
        return face;
    }

    TTF_Font* Open(const TFont& font) {
        if (Broken_ || font.Size <= 0) return nullptr;
        const TFace face = FindFace(font.Name, font.Style == TFontStyle::Bold);
        if (face.File.empty()) return nullptr;
        // A synthetic bold is a different rendering of the same file, so it gets its own cache entry.
        const auto key = std::make_pair(face.File + (face.Embolden ? "\n+bold" : ""), font.Size);
        if (auto it = Fonts_.find(key); it != Fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFontDPI(face.File.c_str(), font.Size, 96, 96);
        if (f == nullptr) {
            std::fprintf(stderr, "zorvane: cannot open font %s: %s\n", face.File.c_str(), TTF_GetError());
        } else if (face.Embolden) {
            TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        Fonts_[key] = f;
        return f;
    }
};

}  // namespace

std::unique_ptr<IFontEngine> MakeTtfFontEngine() { return std::make_unique<TTtfFontEngine>(); }

}  // namespace zorvane
