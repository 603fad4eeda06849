// Reference pictures for screen checks, composed by the test's own small code and compared with the back
// surface.
//
// A screen check builds the picture it expects from the catalogue's files and the layout's coordinates, then
// compares it with the whole back surface. Nothing here calls the game's drawing code: pictures are decoded
// from assets/data/*.bmp with SDL's own reader, stretched by nearest neighbour written here, text is measured
// and rendered with SDL_ttf directly on the font file the game draws "Tahoma" from (IFontEngine::FileOf:
// Tahoma itself, or its stand-in DejaVu Sans Condensed), so a fault in the game's routines cannot cancel out.
//
//   TReference ref;                              // 1024 x 768, black
//   ref.Blit(TImageListId::DXList, 1, 238, 15);    // catalogue item by list and index; its own colour key
//   ref.Stretch(TImageListId::DXList, 0, {48, 130, 975, 638});
//   ref.Outline(241, 375, 783, 677, clWhite);    // rectangles cover x1..x2-1, y1..y2-1
//   ref.FillRect(0, 440, 1024, 500, clBlack);
//   TTextExtent e = ref.Measure(TahomaFont(24, TFontStyle::Bold, clRed), text);   // text says its code
//   ref.Text(512 - e.Width / 2, 450, TahomaFont(24, TFontStyle::Bold, clRed), text);
//   ref.Button(574, 670, 400, true, false, "OK");  // the hatched button, from its stripe rule
//   ref.Mask(0, 330, 1024, 685, "credits group at a random place");  // left out of the compare, and said so
//   EXPECT_TRUE(MatchesReference(Form->DXDraw.Surface, ref, "victim_two_faces"));
//
// Every pixel is held as the display holds it (RGB565, platform/formats/color.h), so the compare is exact. On
// a mismatch the message gives the first differing pixel, the bounding box of all differences and the masks
// in use, and writes <state>.actual.png, <state>.expected.png and <state>.diff.png (differences in red over a
// dimmed actual, masks in blue) into $TEST_OUTPUT_DIR, or else into picture-mismatches/ of the test build.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "assets/catalogue_table.h"
#include "platform/font.h"
#include "platform/formats/color.h"
#include "platform/surface.h"

namespace zorvane::test {

class TReference {
  public:
    static constexpr int Width = 1024, Height = 768;

    explicit TReference(TColor fill = clBlack);

    TColor At(int x, int y) const { return FromRgb565(Get(x, y)); }
    std::uint16_t Get(int x, int y) const { return Pixels_[std::size_t(y) * Width + x]; }
    void Put(int x, int y, TColor c);

    // Rectangles cover columns x1..x2-1 and rows y1..y2-1, clipped to the picture.
    void FillRect(int x1, int y1, int x2, int y2, TColor c);
    void Outline(int x1, int y1, int x2, int y2, TColor c);
    // A catalogue picture with its top-left corner at (x, y), its colour key as the catalogue gives it, in
    // the language the test set: a picture with words has that language's parts laid over it.
    void Blit(TImageListId list, int index, int x, int y);
    // Any BMP file; pixels equal to the key (after the 16-bit conversion) are left out when keyed.
    void BlitFile(const std::filesystem::path& file, int x, int y, bool keyed = false, TColor key = clBlack);
    // A catalogue picture, in the test's language, stretched opaque over the rectangle (right, bottom
    // exclusive), nearest neighbour.
    void Stretch(TImageListId list, int index, const TRect& r);
    // Text by its top-left corner, blended in the font colour, clipped to its measured box.
    // Glyphs only: for text on a solid brush, FillRect the measured box first.
    void Text(int x, int y, const TFont& font, TText text);
    static TTextExtent Measure(const TFont& font, TText text);
    // The hatched button at (x, y), width w: stripes, inner box, centred 24-point bold caption.
    void Button(int x, int y, int w, bool active, bool phase, TText caption);
    // Leaves a region out of the compare; the reason is printed with every mismatch.
    void Mask(int x1, int y1, int x2, int y2, std::string why);

    struct TMask {
        TRect Area;
        std::string Why;
    };
    const std::vector<TMask>& Masks() const { return Masks_; }
    bool Masked(int x, int y) const;

  private:
    std::vector<std::uint16_t> Pixels_;
    std::vector<TMask> Masks_;
};

// The file of a catalogue picture in assets/data.
std::filesystem::path CatalogueFile(TImageListId list, int index);
// Writes a picture of the given size as a 24-bit BMP, its colour at (x, y) given by the function.
void WriteTestBmp(const std::filesystem::path& file, int w, int h, TColor (*colour)(int x, int y));

// Compares the whole surface with the reference; on a mismatch says where and writes the three PNGs.
::testing::AssertionResult MatchesReference(const TSurface& actual, const TReference& expected,
                                            const std::string& state);

}  // namespace zorvane::test
