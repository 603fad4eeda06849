// Reference pictures: the test's own compose routines on SDL's BMP reader and SDL_ttf, and the picture
// compare.
#include "tests/unit/reference/reference.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <tuple>

#include "platform/formats/text1251.h"
#include "platform/language.h"

namespace zorvane::test {
namespace {

// Builds expected pictures in memory and compares them with a surface pixel by pixel. Files are
// decoded once into RGB565 and kept; Catalogue adds the parts of the current picture language and
// keeps that result too, and Lay copies either kind into the 1024 x 768 picture of a TReference.
// Text is rendered with fonts that stay open for the run and blended over the pixels already
// there, so backgrounds must be painted before it. Broken input is reported as a test failure
// while composing goes on with an empty picture or no text. MatchesReference then does the compare
// and writes PNGs only when pixels differ.
struct TDecoded {
    int W = 0, H = 0;
    std::vector<std::uint16_t> Pixels;  // RGB565, as the display holds them
};

// Each file is decoded once per run: a test composes many pictures from the same few files.
const TDecoded& Decode(const std::filesystem::path& file) {
    // Keyed by the path alone, so a file must be complete before its first use and stay unchanged
    // afterwards. References handed out stay valid as the map grows, because std::map doesn't move
    // its elements.
    static std::map<std::string, TDecoded> cache;
    if (auto it = cache.find(file.string()); it != cache.end()) return it->second;
    TDecoded d;
    if (SDL_Surface* raw = SDL_LoadBMP(file.c_str())) {
        if (SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB888, 0)) {
            d.W = rgb->w;
            d.H = rgb->h;
            d.Pixels.resize(std::size_t(d.W) * d.H);
            for (int y = 0; y < d.H; ++y) {
                // SDL may pad its rows, so each one is found by the pitch in bytes and not by the
                // width.
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(rgb->pixels) +
                                                                  std::size_t(y) * rgb->pitch);
                for (int x = 0; x < d.W; ++x) {
                    const Uint32 p = row[x];
                    d.Pixels[std::size_t(y) * d.W + x] =
                        ToRgb565(int(p >> 16) & 0xFF, int(p >> 8) & 0xFF, int(p) & 0xFF);
                }
            }
            SDL_FreeSurface(rgb);
        }
        SDL_FreeSurface(raw);
    }
    // The empty picture is stored as well, so an unreadable file is reported once per path, and
    // Lay, with no rows to copy, draws nothing for it.
    if (d.W == 0) ADD_FAILURE() << "reference: cannot read " << file << ": " << SDL_GetError();
    return cache.emplace(file.string(), std::move(d)).first->second;
}

const TPictureEntry* Entry(TImageListId list, int index) {
    for (const TPictureEntry& e : PictureTable) {
        if (e.List == list && e.Index == index) return &e;
    }
    ADD_FAILURE() << "reference: no catalogue picture " << int(list) << "/" << index;
    return nullptr;
}

// Lays decoded pixels into a picture of the given width and height at (x, y), clipped, leaving out the key.
void Lay(std::vector<std::uint16_t>& pixels, int width, int height, const TDecoded& d, int x, int y,
         bool keyed, std::uint16_t key) {
    for (int sy = 0; sy < d.H; ++sy) {
        for (int sx = 0; sx < d.W; ++sx) {
            const std::uint16_t p = d.Pixels[std::size_t(sy) * d.W + sx];
            const int dx = x + sx, dy = y + sy;
            // Keying compares 16-bit values, so any colour that converts to the same value as the
            // key is left out too. Clipping is done pixel by pixel, which lets x and y be
            // negative.
            if ((keyed && p == key) || dx < 0 || dy < 0 || dx >= width || dy >= height) continue;
            pixels[std::size_t(dy) * width + dx] = p;
        }
    }
}

// A catalogue picture as the player sees it in the language the test set: its file, and over it that
// language's parts from their own files, at the places the catalogue gives them.
const TDecoded& Catalogue(TImageListId list, int index) {
    // The key holds the result of PictureLanguage, so a change of language between tests gets its
    // own picture, and languages with the same result share one.
    static std::map<std::tuple<TImageListId, int, TLanguage>, TDecoded> cache;
    const TLanguage pictures = PictureLanguage(CurrentLanguage());
    const auto key = std::make_tuple(list, index, pictures);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // A copy on purpose: laying the parts straight into Decode's cached picture would leave one
    // language's words in it for all the others.
    TDecoded d = Decode(CatalogueFile(list, index));
    for (const TTranslatedPart& t : TranslatedParts) {
        if (t.List != list || t.Index != index || t.Language != pictures) continue;
        const std::filesystem::path file = CatalogueFile(list, index).parent_path() / t.File();
        const TDecoded& part = Decode(file);
        // Part positions count from the picture's own corner, not the screen's. Parts are opaque,
        // so they fully cover what the file has there.
        Lay(d.Pixels, d.W, d.H, part, t.X, t.Y, false, 0);
    }
    return cache.emplace(key, std::move(d)).first->second;
}

// Open faces for the life of the run, closed at exit.
class TFonts {
  public:
    ~TFonts() {
        // Fonts that failed to open are kept as null entries and have nothing to close.
        for (auto& [key, f] : Open_) {
            if (f != nullptr) TTF_CloseFont(f);
        }
    }

    TTF_Font* Get(const TFont& font) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) return nullptr;
        const bool bold = font.Style == TFontStyle::Bold;
        // The colour isn't part of the key, since it is applied only when text is drawn; the same
        // face in red and in white is opened once.
        const auto key = std::make_tuple(font.Name, font.Size, bold);
        if (auto it = Open_.find(key); it != Open_.end()) return it->second;
        // The same file as the game's, opened and rendered here on its own.
        const TFontFile file = FontEngine().FileOf(font);
        // At 96 DPI a point is 4/3 of a pixel, so size 24 gives an em of 32 pixels.
        TTF_Font* f = file.Path.empty() ? nullptr : TTF_OpenFontDPI(file.Path.c_str(), font.Size, 96, 96);
        if (f == nullptr) {
            ADD_FAILURE() << "reference: no font file for " << font.Name;
        } else if (file.Embolden) {
            // Bold is synthesised only when the font engine asks for it with this file; a bold
            // request alone doesn't thicken the glyphs.
            TTF_SetFontStyle(f, TTF_STYLE_BOLD);
        }
        // A failure is remembered too, so later calls with the same key return null without
        // reporting it again.
        Open_[key] = f;
        return f;
    }

  private:
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> Open_;
};

TTF_Font* OpenFont(const TFont& font) {
    static TFonts fonts;
    return fonts.Get(font);
}

std::filesystem::path OutputDir() {
    // A variable that is set but empty counts as not set.
    if (const char* dir = std::getenv("TEST_OUTPUT_DIR"); dir != nullptr && *dir != '\0') return dir;
    return ZORVANE_TEST_OUTPUT_DIR;
}

// Saves 24-bit pixels, a row after another, as PNG.
void SavePng(const std::filesystem::path& file, const std::vector<TColor>& pixels) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormat(0, TReference::Width, TReference::Height, 24, SDL_PIXELFORMAT_RGB24);
    if (s == nullptr) return;
    for (int y = 0; y < TReference::Height; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + std::size_t(y) * s->pitch;
        for (int x = 0; x < TReference::Width; ++x) {
            const TColor c = pixels[std::size_t(y) * TReference::Width + x];
            // RGB24 holds its bytes in memory as red, green, blue, whatever the machine's byte
            // order.
            row[3 * x] = Uint8(GetRValue(c));
            row[3 * x + 1] = Uint8(GetGValue(c));
            row[3 * x + 2] = Uint8(GetBValue(c));
        }
    }
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

}  // namespace

TReference::TReference(TColor fill) : Pixels_(std::size_t(Width) * Height, ToRgb565(fill)) {}

void TReference::Put(int x, int y, TColor c) {
    // Points outside are dropped here, but Get and At don't check their range, so code that reads
    // must clip first.
    if (x >= 0 && y >= 0 && x < Width && y < Height) Pixels_[std::size_t(y) * Width + x] = ToRgb565(c);
}

void TReference::FillRect(int x1, int y1, int x2, int y2, TColor c) {
    // Clipping the bounds beforehand also makes an empty or reversed rectangle paint nothing.
    for (int y = std::max(0, y1); y < std::min(Height, y2); ++y) {
        for (int x = std::max(0, x1); x < std::min(Width, x2); ++x)
            Pixels_[std::size_t(y) * Width + x] = ToRgb565(c);
    }
}

void TReference::Outline(int x1, int y1, int x2, int y2, TColor c) {
    FillRect(x1, y1, x2, y1 + 1, c);
    FillRect(x1, y2 - 1, x2, y2, c);
    FillRect(x1, y1, x1 + 1, y2, c);
    FillRect(x2 - 1, y1, x2, y2, c);
}

void TReference::Blit(TImageListId list, int index, int x, int y) {
    // For an unknown picture Entry has already failed the test, and nothing is drawn.
    if (const TPictureEntry* e = Entry(list, index))
        Lay(Pixels_, Width, Height, Catalogue(list, index), x, y, e->Transparent, ToRgb565(e->Key));
}

void TReference::BlitFile(const std::filesystem::path& file, int x, int y, bool keyed, TColor key) {
    Lay(Pixels_, Width, Height, Decode(file), x, y, keyed, ToRgb565(key));
}

void TReference::Stretch(TImageListId list, int index, const TRect& r) {
    const TDecoded& d = Catalogue(list, index);
    const int w = r.Right - r.Left, h = r.Bottom - r.Top;
    if (w <= 0 || h <= 0 || d.W == 0) return;
    // Destination pixel i of n takes source pixel floor(i * size / n): each source pixel covers an equal run.
    for (int i = 0; i < h; ++i) {
        // Multiplying before dividing keeps the fraction: with 4 source rows over 8, row 5 takes 5
        // * 4 / 8 = 2. As i stays below h, the result stays below d.H.
        const int sy = i * d.H / h;
        for (int j = 0; j < w; ++j) {
            const int dx = r.Left + j, dy = r.Top + i;
            // Clipped only after the source position is known, so a rectangle that runs off the
            // screen keeps its scale.
            if (dx < 0 || dy < 0 || dx >= Width || dy >= Height) continue;
            Pixels_[std::size_t(dy) * Width + dx] = d.Pixels[std::size_t(sy) * d.W + j * d.W / w];
        }
    }
}

TTextExtent TReference::Measure(const TFont& font, TText text) {
    TTextExtent e;
    TTF_Font* f = OpenFont(font);
    if (f == nullptr) return e;
    // The height is the font's own and doesn't depend on the text, so an empty string still has a
    // line's height.
    e.Height = TTF_FontHeight(f);
    if (!text.empty()) TTF_SizeUTF8(f, text.Utf8().c_str(), &e.Width, nullptr);
    return e;
}

void TReference::Text(int x, int y, const TFont& font, TText text) {
    TTF_Font* f = OpenFont(font);
    if (f == nullptr || text.empty()) return;
    const TTextExtent box = Measure(font, text);
    const SDL_Color ink{Uint8(GetRValue(font.Color)), Uint8(GetGValue(font.Color)),
                        Uint8(GetBValue(font.Color)), 255};
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, text.Utf8().c_str(), ink);
    if (rendered == nullptr) return;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (argb == nullptr) return;
    for (int row = 0; row < std::min(argb->h, box.Height); ++row) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          std::size_t(row) * argb->pitch);
        for (int col = 0; col < std::min(argb->w, box.Width); ++col) {
            // Only the alpha of the rendered text is used, from the top byte of ARGB8888; the ink
            // comes from the font colour below.
            const int a = int(src[col] >> 24), px = x + col, py = y + row;
            if (a == 0 || px < 0 || py < 0 || px >= Width || py >= Height) continue;
            // Straight alpha over what the picture holds, rounded to the nearest level.
            const TColor under = At(px, py);
            const auto over = [a](int ink8, int under8) {
                // Adding 127 rounds instead of cutting off: ink 128 over 0 at alpha 101 is 50.7
                // and gives 51. Alpha 255 gives the ink exactly.
                return (ink8 * a + under8 * (255 - a) + 127) / 255;
            };
            Put(px, py,
                RGB(over(GetRValue(font.Color), GetRValue(under)),
                    over(GetGValue(font.Color), GetGValue(under)),
                    over(GetBValue(font.Color), GetBValue(under))));
        }
    }
    SDL_FreeSurface(argb);
}

void TReference::Button(int x, int y, int w, bool active, bool phase, TText caption) {
    const TColor stripe = active ? clYellow : clOlive, frame = active ? clWhite : clGray,
                 ink = active ? clRed : clMaroon;
    // Diagonal stripes 20 pixels wide in the band's 60 rows below y; the other half keeps what was there.
    for (int py = y + 1; py <= y + 60; ++py) {
        for (int px = x; px < x + w; ++px) {
            // Pixels with the same sum of column and row offsets share a stripe, so each row is
            // shifted one pixel left of the row above. In the first row, without phase, offsets
            // 0..18 are painted and 19..38 kept; phase swaps the two.
            if ((((px - x) + (py - y)) / 20) % 2 == (phase ? 1 : 0)) Put(px, py, stripe);
        }
    }
    // Painted after the stripes to cover them behind the caption. For x = 574 and w = 400 it spans
    // columns 587..960.
    FillRect(x + 13, y + 13, x + w - 13, y + 47, clBlack);
    Outline(x + 13, y + 13, x + w - 13, y + 47, frame);
    TFont font;
    font.Name = "Tahoma";
    font.Size = 24;
    font.Style = TFontStyle::Bold;
    font.Color = ink;
    const TTextExtent e = Measure(font, caption);
    // A caption 40 wide on a button 400 wide starts 180 from its left edge.
    Text(x + (w - e.Width) / 2, y + 28 - e.Height / 2, font, caption);
}

void TReference::Mask(int x1, int y1, int x2, int y2, std::string why) {
    // Only the compare is affected: the pixels stay as composed, and masks may overlap. Right and
    // bottom are exclusive, as in FillRect.
    Masks_.push_back({{x1, y1, x2, y2}, std::move(why)});
}

bool TReference::Masked(int x, int y) const {
    return std::any_of(Masks_.begin(), Masks_.end(), [&](const TMask& m) {
        return x >= m.Area.Left && x < m.Area.Right && y >= m.Area.Top && y < m.Area.Bottom;
    });
}

std::filesystem::path CatalogueFile(TImageListId list, int index) {
    const TPictureEntry* e = Entry(list, index);
    // For an unknown picture this gives the data directory itself, after Entry has recorded the
    // failure.
    return std::filesystem::path(ZORVANE_SOURCE_DIR) / "assets" / "data" / (e ? std::string(e->File) : "");
}

void WriteTestBmp(const std::filesystem::path& file, int w, int h, TColor (*colour)(int x, int y)) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_BGR24);
    // ASSERT macros return from this function only, so a caller that must stop as well has to
    // check for the failure itself.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        auto* row = static_cast<Uint8*>(s->pixels) + std::size_t(y) * s->pitch;
        for (int x = 0; x < w; ++x) {
            const TColor c = colour(x, y);
            // BGR24 puts blue first in memory, the reverse of the order in SavePng.
            row[3 * x] = Uint8(GetBValue(c));
            row[3 * x + 1] = Uint8(GetGValue(c));
            row[3 * x + 2] = Uint8(GetRValue(c));
        }
    }
    // The result is kept so that the surface is freed before the assertion, which would otherwise
    // return without freeing it.
    const int saved = SDL_SaveBMP(s, file.c_str());
    SDL_FreeSurface(s);
    ASSERT_EQ(saved, 0) << SDL_GetError();
}

::testing::AssertionResult MatchesReference(const TSurface& actual, const TReference& expected,
                                            const std::string& state) {
    // Checked first because the loops below read the surface over the reference's full size. No
    // PNGs are written in this case.
    if (actual.Width() != TReference::Width || actual.Height() != TReference::Height) {
        return ::testing::AssertionFailure()
               << state << ": the surface is " << actual.Width() << " x " << actual.Height();
    }
    long differing = 0;
    int firstX = -1, firstY = -1;
    // Starts inside out, so the first differing pixel sets all four sides through min and max.
    TRect box{TReference::Width, TReference::Height, -1, -1};
    for (int y = 0; y < TReference::Height; ++y) {
        for (int x = 0; x < TReference::Width; ++x) {
            // Compares the 16-bit values themselves, with no tolerance.
            if (expected.Masked(x, y) || actual.Get(x, y) == expected.Get(x, y)) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
            box = {std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1),
                   std::max(box.Bottom, y + 1)};
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();

    std::vector<TColor> a, e, diff;
    for (int y = 0; y < TReference::Height; ++y) {
        for (int x = 0; x < TReference::Width; ++x) {
            const TColor ca = actual.ColorAt(x, y);
            a.push_back(ca);
            e.push_back(expected.At(x, y));
            if (expected.Masked(x, y)) {
                // A masked pixel is coloured as masked even if it differs, so red marks just the
                // counted differences.
                diff.push_back(RGB(GetRValue(ca) / 4, GetGValue(ca) / 4, 96 + GetBValue(ca) / 2));
            } else if (actual.Get(x, y) != expected.Get(x, y)) {
                diff.push_back(clRed);
            } else {
                diff.push_back(RGB(GetRValue(ca) / 3, GetGValue(ca) / 3, GetBValue(ca) / 3));
            }
        }
    }
    const std::filesystem::path dir = OutputDir();
    std::error_code ec;
    // With an error code the call doesn't throw on a file system error, and the test still gets
    // its message about the pixels.
    std::filesystem::create_directories(dir, ec);
    // The state is the file name, so two compares that use the same state and directory write to
    // the same files.
    SavePng(dir / (state + ".actual.png"), a);
    SavePng(dir / (state + ".expected.png"), e);
    SavePng(dir / (state + ".diff.png"), diff);

    // Despite its name it prints decimals: clRed gives RGB(255, 0, 0).
    const auto hex = [](TColor c) {
        std::ostringstream s;
        s << "RGB(" << GetRValue(c) << ", " << GetGValue(c) << ", " << GetBValue(c) << ")";
        return s.str();
    };
    auto failure = ::testing::AssertionFailure();
    // Right and bottom of the box are exclusive, so one is taken off to name the last differing
    // column and row.
    failure << state << ": " << differing << " pixels differ; first at (" << firstX << ", " << firstY
            << "): actual " << hex(actual.ColorAt(firstX, firstY)) << ", expected "
            << hex(expected.At(firstX, firstY)) << "; all within x " << box.Left << ".." << box.Right - 1
            << ", y " << box.Top << ".." << box.Bottom - 1 << ".";
    for (const TReference::TMask& m : expected.Masks()) {
        failure << "\n  masked (" << m.Area.Left << ", " << m.Area.Top << ")-(" << m.Area.Right << ", "
                << m.Area.Bottom << "): " << m.Why;
    }
    failure << "\n  pictures: " << (dir / (state + ".{actual,expected,diff}.png")).string();
    return failure;
}

}  // namespace zorvane::test
