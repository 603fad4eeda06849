// A collection of pictures drawn by index, each plain or with a colour key.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/formats/picture.h"
#include "platform/language.h"
#include "platform/surface.h"

namespace zorvane {

// A piece of a picture in another language: laid over the picture at (X, Y) while the player reads it.
struct TTranslation {
    TLanguage Language = TLanguage::Russian;
    TPicture Picture;
    int X = 0, Y = 0;
};

struct TPictureItem {
    std::string Name;  // Windows-1251
    TPicture Picture;  // the original, with its words (if any) in Russian
    bool Transparent = false;
    TColor TransparentColor = clBlack;
    std::vector<TTranslation> Translations;  // empty for a picture without words
};

class TDXImageList {
  public:
    std::vector<TPictureItem> Items;

    int Count() const { return static_cast<int>(Items.size()); }
    const std::string& Name(int i) const { return Items.at(i).Name; }
    int Width(int i) const { return Items.at(i).Picture.Width(); }
    int Height(int i) const { return Items.at(i).Picture.Height(); }
    void Add(std::string name, TPicture picture, bool transparent, TColor key);
    // Gives item i a piece in another language; a piece that does not lie wholly inside the picture is
    // refused. The picture keeps its size in every language.
    bool AddTranslation(int i, TTranslation translation);
    void Clear();
    // Takes item i out; those after it move up one. An index outside the list changes nothing.
    void Delete(int i);

    // Forgets the display's 16-bit copies; the display calls it whenever it prepares its surfaces. Each
    // picture is converted again on its first draw after that, so a start converts only what it shows. A
    // picture with words is converted in the language of that draw, and again when the language changed.
    void Restore();
    // Draws item i with its top-left corner at (x, y), clipped, leaving out key-coloured pixels of a
    // transparent item (compared after conversion). An index outside the list draws nothing.
    void Draw(TSurface& dest, int x, int y, int i);
    // Stretches item i over the rectangle (nearest-neighbour sampling), drawn whole.
    void StretchDraw(TSurface& dest, const TRect& r, int i);
    // Called once a picture has been converted for the display, with the picture it came from, and once
    // with each piece laid over it.
    std::function<void(const TPicture&)> OnPrepared;

  private:
    struct TPrepared {
        TSurface Surface;
        TLanguage Language = TLanguage::Russian;
    };
    std::vector<TPrepared> Prepared_;
    const TSurface* Prepared(int i);
};

}  // namespace zorvane
