// The asset catalogue: every item where the game expects it, the optional faces and music at start-up, and
// the colour-key rule.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "app/settings.h"
#include "assets/catalogue.h"
#include "assets/catalogue_table.h"
#include "assets/embedded.h"
#include "platform/formats/face_file.h"
#include "platform/formats/file_read.h"
#include "platform/music.h"
#include "screens/settings_screens.h"
#include "tests/unit/test_fixture.h"

namespace zorvane {
namespace {

// Written out again here, from the game's own tables, rather than taken from the loader's table, so that an
// item moved, renamed or resized in the loader cannot pass.
struct TExpectedPicture {
    // Resolved by TLists::ByName, which knows four names and sends any other string to Help. The
    // names must therefore be spelt as ByName spells them.
    const char* List;
    int Index;
    std::string_view Name;
    int Width, Height, Depth;
    bool Transparent;
    TColor Key;  // only compared for transparent items
};

// The rows do two jobs: each one is compared with the item at its index, and the number of rows
// per list is the count that list must have (29 for DXList, 11 for DXDigit). A picture added to
// the loader needs a row here, or the count check fails.
const TExpectedPicture ExpectedPictures[] = {
    {"DXList", 0, "intro", 927, 508, 24, false, 0},
    {"DXList", 1, "zorvane_menu", 547, 300, 24, false, 0},
    {"DXList", 2, "wall", 44, 22, 24, false, 0},
    {"DXList", 3, "wind", 97, 126, 24, true, clFuchsia},
    {"DXList", 4, "wind_op", 97, 126, 24, true, clFuchsia},
    {"DXList", 5, "enrg_head", 78, 11, 4, true, clWhite},
    {"DXList", 6, "enrg_bot", 78, 6, 4, true, clWhite},
    {"DXList", 7, "leftside", 29, 23, 24, true, clWhite},
    {"DXList", 8, "center", 10, 23, 24, true, clWhite},
    {"DXList", 9, "rightside", 35, 23, 24, true, clWhite},
    {"DXList", 10, "framein", 190, 190, 4, true, clFuchsia},
    {"DXList", 11, "frameact", 190, 190, 4, true, clFuchsia},
    {"DXList", 12, "energy_s", 149, 149, 8, true, clFuchsia},
    {"DXList", 13, "energy_m", 149, 149, 8, true, clFuchsia},
    {"DXList", 14, "energy_l", 149, 149, 8, true, clFuchsia},
    {"DXList", 15, "time_s", 149, 149, 8, true, clFuchsia},
    {"DXList", 16, "time_m", 149, 149, 8, true, clFuchsia},
    {"DXList", 17, "time_l", 149, 149, 8, true, clFuchsia},
    {"DXList", 18, "weapon_s", 149, 149, 8, true, clFuchsia},
    {"DXList", 19, "weapon_m", 149, 149, 8, true, clFuchsia},
    {"DXList", 20, "weapon_l", 149, 149, 8, true, clFuchsia},
    {"DXList", 21, "black", 10, 10, 8, true, clWhite},
    {"DXList", 22, "posv", 372, 75, 8, false, 0},
    {"DXList", 23, "ok", 30, 28, 24, true, clWhite},
    {"DXList", 24, "no", 30, 28, 24, true, clWhite},
    {"DXList", 25, "egg", 29, 29, 24, false, 0},
    {"DXList", 26, "tomato1", 40, 30, 24, false, 0},
    {"DXList", 27, "i1", 34, 30, 24, false, 0},
    {"DXList", 28, "banan", 35, 15, 24, false, 0},
    {"DXDigit", 0, "0", 19, 32, 24, false, 0},
    {"DXDigit", 1, "1", 19, 32, 24, false, 0},
    {"DXDigit", 2, "2", 19, 32, 24, false, 0},
    {"DXDigit", 3, "3", 19, 32, 24, false, 0},
    {"DXDigit", 4, "4", 19, 32, 24, false, 0},
    {"DXDigit", 5, "5", 19, 32, 24, false, 0},
    {"DXDigit", 6, "6", 19, 32, 24, false, 0},
    {"DXDigit", 7, "7", 19, 32, 24, false, 0},
    {"DXDigit", 8, "8", 19, 32, 24, false, 0},
    {"DXDigit", 9, "9", 19, 32, 24, false, 0},
    {"DXDigit", 10, "score", 80, 50, 4, true, clBlack},
    {"DXWeapon", 0, "0", 12, 22, 8, true, clWhite},
    {"DXWeapon", 1, "1", 12, 22, 8, true, clWhite},
    {"DXWeapon", 2, "2", 12, 22, 8, true, clWhite},
    {"DXWeapon", 3, "3", 12, 22, 8, true, clWhite},
    {"DXWeapon", 4, "4", 12, 22, 8, true, clWhite},
    {"DXWeapon", 5, "5", 12, 22, 8, true, clWhite},
    {"DXWeapon", 6, "6", 12, 22, 8, true, clWhite},
    {"DXWeapon", 7, "7", 12, 22, 8, true, clWhite},
    {"DXWeapon", 8, "8", 12, 22, 8, true, clWhite},
    {"DXWeapon", 9, "9", 12, 22, 8, true, clWhite},
    {"DXWeapon", 10, "weap_act", 78, 43, 4, true, clWhite},
    {"DXWeapon", 11, "weap_inact", 78, 43, 4, true, clWhite},
    {"DXWeapon", 12, "weap_head", 78, 11, 4, true, clWhite},
    {"DXWeapon", 13, "_banan", 35, 15, 24, false, 0},
    {"DXWeapon", 14, "banan", 35, 15, 24, false, 0},
    {"DXWeapon", 15, "_egg", 29, 29, 24, false, 0},
    {"DXWeapon", 16, "egg", 29, 29, 24, false, 0},
    {"DXWeapon", 17, "_tomato1", 40, 30, 24, false, 0},
    {"DXWeapon", 18, "tomato1", 40, 30, 24, false, 0},
    {"DXWeapon", 19, "_i1", 34, 30, 24, false, 0},
    {"DXWeapon", 20, "i1", 34, 30, 24, false, 0},
    {"DXWeapon", 21, "~banan", 83, 76, 24, false, 0},
    {"DXWeapon", 22, "~egg", 83, 76, 24, false, 0},
    {"DXWeapon", 23, "~tomato", 83, 76, 24, false, 0},
    {"DXWeapon", 24, "~i1", 83, 76, 24, false, 0},
    {"DXFace", 0, "МИСТЕР ИКС"_w, 83, 76, 8, false, 0},
    {"DXHelp", 0, "help0000", 165, 176, 8, false, 0},
    {"DXHelp", 1, "help0100", 361, 272, 8, false, 0},
};

// Samples equals the byte length of the data chunk, because one sample of 8-bit mono is one byte.
// GAMEOVR, with 18464 samples at 11025 a second, lasts about 1.67 seconds.
struct TExpectedWave {
    int Index;
    const char* Name;
    int Rate, Samples;
};

// Index is used directly to reach into the wave list, so the rows must stay within the 16 items
// the test asserts before it reads any of them.
const TExpectedWave ExpectedWaves[] = {
    {0, "CROSS1", 8000, 1469},     {1, "DIAL1", 8000, 368},       {2, "start1", 8000, 368},
    {3, "Wpnsel21", 8000, 5435},   {4, "Switch", 5988, 1787},     {5, "banana", 5988, 3731},
    {6, "egg", 10989, 3165},       {7, "tomato", 8000, 5210},     {8, "i1", 5988, 17964},
    {9, "GAMEOVR", 11025, 18464},  {10, "Dscrem15", 8000, 10599}, {11, "Dscrem16", 11025, 9634},
    {12, "Dscrem17", 11025, 5486}, {13, "Dscrem18", 8000, 12167}, {14, "Glashevy", 11025, 8620},
    {15, "Lsrbmbwn", 5988, 2585},
};

// Loads all five picture lists together on construction, without a window or a form, so the
// picture tests work on exactly what the loader delivers.
struct TLists {
    TDXImageList List, Digit, Weapon, Face, Help;
    TLists() { LoadCataloguePictures(List, Digit, Weapon, Face, Help); }
    // Returns a reference into this object, so the TLists must outlive whatever is done with the
    // list.
    TDXImageList& ByName(const std::string& n) {
        return n == "DXList"     ? List
               : n == "DXDigit"  ? Digit
               : n == "DXWeapon" ? Weapon
               : n == "DXFace"   ? Face
                                 : Help;
    }
};

// The caller must have four readable bytes at p. The top byte is made unsigned before the shift: a
// byte is promoted to int, and 0x80 or more shifted by 24 would run into the sign bit.
std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}
// Widened to 32 bits so that the result can be stored and compared beside the Le32 fields without
// casts.
std::uint32_t Le16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }

// The facts of a RIFF WAVE file, walking its chunks as a player would.
struct TWaveFacts {
    // Stays false when the header is wrong, and the numbers then stay zero, so a bad file cannot
    // be mistaken for one with valid facts.
    bool Riff = false;
    std::uint32_t Format = 0, Channels = 0, Rate = 0, Bits = 0, Samples = 0;
    std::vector<std::uint8_t> Data;
};

// Walks the chunks in whatever order they come and skips the kinds it does not know. A file that
// ends inside a chunk gives the facts gathered up to that point, and the missing ones show as
// zeros in the test.
TWaveFacts ParseWave(const std::vector<std::uint8_t>& w) {
    TWaveFacts f;
    // The size is tested first because the comparisons read up to byte 12: "RIFF" at 0, a length
    // at 4 that is not checked here, and "WAVE" at 8.
    if (w.size() < 12 || std::memcmp(w.data(), "RIFF", 4) != 0 || std::memcmp(w.data() + 8, "WAVE", 4) != 0)
        return f;
    f.Riff = true;
    // A chunk begins with eight bytes, a four-letter name and a length, so the walk ends when
    // fewer than eight are left.
    for (std::size_t at = 12; at + 8 <= w.size();) {
        const std::uint32_t len = Le32(&w[at + 4]);
        // A length that reaches past the end of the file stops the walk before the body is
        // touched; without this the reads below would leave the vector.
        if (at + 8 + len > w.size()) break;
        const std::uint8_t* body = &w[at + 8];
        // Sixteen bytes are the least that hold the fields read here, the last of them being the
        // two bytes at offset 14.
        if (std::memcmp(&w[at], "fmt ", 4) == 0 && len >= 16) {
            f.Format = Le16(body);
            f.Channels = Le16(body + 2);
            f.Rate = Le32(body + 4);
            f.Bits = Le16(body + 14);
        } else if (std::memcmp(&w[at], "data", 4) == 0) {
            f.Data.assign(body, body + len);
        }
        // RIFF pads a chunk of odd length with one byte that its length does not count. A data
        // chunk of 1469 bytes therefore moves the walk on by 8 + 1469 + 1 = 1478; without the last
        // term the next name would be read one byte early.
        at += 8 + len + (len & 1);
    }
    // Worked out after the walk, when both chunks have been seen, so their order does not matter.
    // In any other format a byte is not a sample, and the count is left at zero.
    if (f.Bits == 8 && f.Channels == 1) f.Samples = std::uint32_t(f.Data.size());
    return f;
}

// Matches the loaded lists against the table in both directions: the loop finds items missing or
// changed, and the counts at the end find items that the table does not list.
TEST(Catalogue, EveryPictureAtItsIndexWithItsNameSizeDepthAndTransparency) {
    TLists lists;
    std::map<std::string, int> counts;
    for (const TExpectedPicture& e : ExpectedPictures) {
        ++counts[e.List];
        SCOPED_TRACE(std::string(e.List) + " item " + std::to_string(e.Index));
        TDXImageList& l = lists.ByName(e.List);
        // Must be an ASSERT, since the next line indexes Items and a short list would be read past
        // its end.
        ASSERT_LT(e.Index, l.Count());
        const TPictureItem& item = l.Items[e.Index];
        EXPECT_EQ(item.Name, e.Name);
        EXPECT_EQ(item.Picture.Width(), e.Width);
        EXPECT_EQ(item.Picture.Height(), e.Height);
        EXPECT_EQ(item.Picture.BitCount(), e.Depth);
        EXPECT_EQ(item.Transparent, e.Transparent);
        // The key of an opaque item has no effect on drawing, so the 0 in its row is a filler and
        // is not compared.
        if (e.Transparent) {
            EXPECT_EQ(item.TransparentColor, e.Key);
        }
    }
    // Since the indexes of a list run from 0 without gaps, equal counts mean that nothing follows
    // the last expected item.
    for (auto& [name, n] : counts) EXPECT_EQ(lists.ByName(name).Count(), n) << name;
}

// Checks each wave as the bytes that would be played, by parsing it again with ParseWave instead
// of asking the list for its rate or length.
TEST(Catalogue, EverySoundAtItsIndexIsEightBitMonoPcmOfItsRateAndLengthNeitherSilentNorClipped) {
    TDXWaveList waves;
    LoadCatalogueWaves(waves);
    ASSERT_EQ(waves.Count(), 16);
    for (const TExpectedWave& e : ExpectedWaves) {
        SCOPED_TRACE(e.Name);
        const TWaveItem& w = waves.Items[e.Index];
        EXPECT_EQ(w.Name, e.Name);
        const TWaveFacts f = ParseWave(w.Wave);
        ASSERT_TRUE(f.Riff);
        // Format 1 is uncompressed PCM. The sample checks below rely on it, and on 8-bit mono, to
        // treat each data byte as one amplitude.
        EXPECT_EQ(f.Format, 1u);
        EXPECT_EQ(f.Channels, 1u);
        EXPECT_EQ(f.Bits, 8u);
        EXPECT_EQ(f.Rate, std::uint32_t(e.Rate));
        EXPECT_EQ(f.Samples, std::uint32_t(e.Samples));
        int peak = 0;
        for (std::uint8_t s : f.Data) {
            // 8-bit PCM is unsigned with silence at 128, so loudness is the distance from 128: a
            // byte of 87 counts as 41, and so does 169.
            peak = std::max(peak, std::abs(int(s) - 128));
            // 0 and 255 are the ends of the 8-bit range, where a wave that was too loud is cut
            // flat. One such byte is enough to fail the sound.
            ASSERT_TRUE(s != 0 && s != 255) << "clipped";
        }
        EXPECT_GT(peak, 40) << "all but silent";
    }
}

// Ties the window pictures to the face drawn in them. Item 4 must be pure white over the whole
// face rectangle, so a redrawn window with a shifted or smaller opening fails at the first wrong
// pixel.
TEST(Catalogue, WindowsOpenWhereTheFaceIsDrawnAndHaveTransparentCorners) {
    TLists lists;
    const TPicture& open = lists.List.Items[4].Picture;
    // The face (83 x 76 at offset 7, 42) covers exactly the white opening.
    for (int y = 42; y < 42 + 76; ++y)
        for (int x = 7; x < 7 + 83; ++x) ASSERT_EQ(open.Pixel(x, y), clWhite) << x << "," << y;
    // Both windows are 97 x 126, so the corners are at 0 and 96 across and at 0 and 125 down. The
    // point at 48, 3 is the middle of the top edge, which must not be the key colour, or the frame
    // would have a hole there.
    for (int i : {3, 4}) {
        const TPicture& w = lists.List.Items[i].Picture;
        for (auto [x, y] : {std::pair{0, 0}, {96, 0}, {0, 125}, {96, 125}})
            EXPECT_EQ(w.Pixel(x, y), clFuchsia);
        EXPECT_NE(w.Pixel(48, 3), clFuchsia);
    }
}

// Draws a one-pixel picture of the given colour, keyed on fuchsia, over a grey surface.
TColor DrawnOverGrey(TColor c, bool transparent) {
    // Goes through a real list and surface, so that the answer includes the rounding of colours to
    // 16 bits as well as the key test.
    TDXImageList l;
    TPicture p(1, 1);
    p.SetPixel(0, 0, c);
    l.Add("dot", p, transparent, clFuchsia);
    TSurface s(2, 2);
    s.Fill(clGray);
    // The last argument is the item's index and the two before it are the position. Only the pixel
    // at 0, 0 is covered; the surface is larger than the picture.
    l.Draw(s, 0, 0, 0);
    return s.ColorAt(0, 0);
}

// The key is compared after colours lose their low bits, three of red and blue and two of green.
// RGB(250, 2, 251) becomes 31, 0, 31, the same as fuchsia, while a green of 4 becomes 1 and so
// differs.
TEST(Catalogue, ColoursThatShareTheKeysSixteenBitValueAreTransparent) {
    struct TCase {
        TColor Color;
        bool Transparent;
        bool Shows;
    } cases[] = {
        {clFuchsia, true, false},
        {RGB(250, 2, 251), true, false},  // lands on the same 16-bit value as fuchsia
        {RGB(255, 4, 255), true, true},   // the next green step does not
        {clFuchsia, false, true},         // an opaque item is drawn whole
    };
    // The background is compared as grey taken to 16 bits and back, because that is how a surface
    // returns it; plain clGray might not be equal even where nothing was drawn.
    for (const TCase& c : cases)
        EXPECT_EQ(DrawnOverGrey(c.Color, c.Transparent) != FromRgb565(ToRgb565(clGray)), c.Shows)
            << std::hex << c.Color;

    // And the real window: its fuchsia corner leaves the wall behind it.
    TLists lists;
    // Exactly the window's size, so its top left corner falls on 0, 0 and the point 48, 60 lies
    // well inside the picture.
    TSurface s(97, 126);
    s.Fill(clGray);
    lists.List.Draw(s, 0, 0, 3);
    EXPECT_EQ(s.ColorAt(0, 0), FromRgb565(ToRgb565(clGray)));
    EXPECT_NE(s.ColorAt(48, 60), FromRgb565(ToRgb565(clGray)));
}

// Collects the file names that the three tables use and looks up each embedded file among them, so
// a data file that nothing refers to fails by name. It does not look the other way, for a table
// entry without a file.
TEST(Catalogue, EveryDataFileBelongsToAnItem) {
    std::set<std::string> named;
    for (const TPictureEntry& e : PictureTable) named.insert(std::string(e.File));
    for (const TWaveEntry& e : WaveTable) named.insert(std::string(e.File));
    for (const TTranslatedPart& t : TranslatedParts) named.insert(t.File());
    // The array carries no length; an entry with a null Name ends it, and that entry must stay
    // last.
    for (const TEmbeddedFile* f = EmbeddedFiles; f->Name; ++f) EXPECT_TRUE(named.count(f->Name)) << f->Name;
    EXPECT_EQ(FindEmbedded("no such file.bmp"), nullptr);
}

// ---- Start-up, on a whole window -----------------------------------------------------------------------

TPicture Solid(int w, int h, TColor c) {
    TPicture p(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.SetPixel(x, y, c);
    return p;
}

// The stream is a temporary, closed at the end of the statement, so the file is complete when this
// returns and Start can read it. An existing file is overwritten.
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& b) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

// Makes a face.dxg through the game's own writer, with opaque faces of the required 83 x 76. An
// empty list of names gives a valid file without faces, which one of the cases needs. The ASSERT
// inside requires a function that returns void, and it leaves only this helper, not the test.
void WriteFaces(const std::string& path, const std::vector<std::string>& names) {
    std::vector<TFaceEntry> faces;
    for (const std::string& n : names) faces.push_back({n, Solid(83, 76, RGB(10, 200, 30)), false, clBlack});
    std::string why;
    ASSERT_TRUE(SaveFaceFile(path, faces, why)) << why;
}

// Each test puts files in the working folder first and calls Start afterwards, since the optional
// files are read during start-up. The result is then seen in Form->DXFace.
class CatalogueStartupTest : public test::TGameFixture {
  protected:
    // Keeps the order of the list, which matters: the tests compare whole vectors, so a face in
    // the wrong place fails as surely as a missing one.
    std::vector<std::string> FaceNames() {
        std::vector<std::string> n;
        for (const TPictureItem& i : Form->DXFace.Items) n.push_back(i.Name);
        return n;
    }
};

// Files that are not what their names say, named: a braced list inside a lambda inside the table is laid out
// differently by each clang-format release we build with.
const std::vector<std::uint8_t> CorruptFaceFile = {'Z', 'V', 'F', 'C', 1, 0, 3, 0, 9};
// Only the signature of another picture format, with no content after it, to be saved under the
// name of a bitmap.
const std::vector<std::uint8_t> GifHeader = {'G', 'I', 'F', '8', '9', 'a'};

struct TFaceCase {
    const char* What;
    // Runs after both face files have been removed and before Start, so it sees an empty place and
    // need not clean up after the case before it.
    std::function<void()> Prepare;
    std::vector<std::string> Names;
    // True means exactly one line on stderr that names a face file; false means that nothing at
    // all is written.
    bool Complains;
};

TEST_F(CatalogueStartupTest, OptionalFacesMakeTheFaceList) {
    // Through a string_view: clang 14 crashes on a std::string built straight from the literal.
    constexpr std::string_view builtin = "МИСТЕР ИКС"_w;
    const std::string Builtin(builtin), FromBmp(FaceBmpName);
    const TFaceCase cases[] = {
        {"no files", [] {}, {Builtin}, false},
        {"face.bmp 83x76",
         [] { WriteBytes("face.bmp", Solid(83, 76, clRed).SaveToBmp()); },
         {Builtin, FromBmp},
         false},
        {"face.bmp 83x76 run-length, as ImageMagick writes it",
         [] {
             // copy_file throws when the target exists, so this depends on the loop having removed
             // face.bmp beforehand.
             std::filesystem::copy_file(std::string(ZORVANE_SOURCE_DIR) + "/tests/data/bmp/face-rle8.bmp",
                                        "face.bmp");
         },
         {Builtin, FromBmp},
         false},
        {"face.bmp 83x76 of OS/2, as ImageMagick writes it",
         [] {
             std::filesystem::copy_file(std::string(ZORVANE_SOURCE_DIR) + "/tests/data/bmp/face-os2.bmp",
                                        "face.bmp");
         },
         {Builtin, FromBmp},
         false},
        {"face.bmp 84x76", [] { WriteBytes("face.bmp", Solid(84, 76, clRed).SaveToBmp()); }, {Builtin}, true},
        {"face.bmp 83x75", [] { WriteBytes("face.bmp", Solid(83, 75, clRed).SaveToBmp()); }, {Builtin}, true},
        {"face.dxg of three and face.bmp",
         [] {
             // The list becomes ONE, TWO, THREE and then the bitmap's face, without the built-in
             // one, which appears only when face.dxg gives no faces.
             WriteFaces("face.dxg", {"ONE", "TWO", "THREE"});
             WriteBytes("face.bmp", Solid(83, 76, clRed).SaveToBmp());
         },
         {"ONE", "TWO", "THREE", FromBmp},
         false},
        {"empty face.dxg", [] { WriteFaces("face.dxg", {}); }, {Builtin}, true},
        {"corrupt face.dxg", [] { WriteBytes("face.dxg", CorruptFaceFile); }, {Builtin}, true},
        {"corrupt face.dxg, good face.bmp",
         [] {
             WriteBytes("face.dxg", {'n', 'o', 'p', 'e'});
             WriteBytes("face.bmp", Solid(83, 76, clRed).SaveToBmp());
         },
         {Builtin, FromBmp},
         true},
        {"face.bmp not a bitmap", [] { WriteBytes("face.bmp", GifHeader); }, {Builtin}, true},
        {"face.bmp truncated",
         [] {
             auto b = Solid(83, 76, clRed).SaveToBmp();
             // The headers at the front survive the cut and still promise 83 x 76, so the fault
             // can be found only by noticing that the pixels run out.
             b.resize(b.size() / 2);
             WriteBytes("face.bmp", b);
         },
         {Builtin},
         true},
    };
    for (const TFaceCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove("face.dxg");
        std::filesystem::remove("face.bmp");
        c.Prepare();
        // Puts the module's globals back before the next start in the same process, so a case does
        // not depend on those that ran before it.
        ResetModuleState();
        testing::internal::CaptureStderr();
        Start(false);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(FaceNames(), c.Names);
        EXPECT_EQ(!err.empty(), c.Complains) << err;
        if (c.Complains) {
            // Counts line ends rather than searching for one message, so a second complaint about
            // the same file would fail too.
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_NE(err.find("face."), std::string::npos) << "the line names the file: " << err;
        }
        // The window is taken down before the files change and the next Start makes a new one.
        Form.reset();
    }
}

// face.bmp is taken at 83 x 76 exactly, and a pixel too few or too many either way is not used, with one line
// that gives its size and the face's; a bitmap stored top down (a negative height) is the same size.
TEST_F(CatalogueStartupTest, FaceBmpIsTakenAtExactlyItsSizeAndNoOther) {
    constexpr std::string_view builtin = "МИСТЕР ИКС"_w;
    const std::string Builtin(builtin), FromBmp(FaceBmpName);
    struct TSize {
        int W, H;
        bool TopDown;
    };
    // The nine sizes within one pixel of 83 x 76, then three stored top down, then the right
    // numbers the wrong way round, which has the right area but must still be refused.
    const TSize sizes[] = {{82, 75, false}, {82, 76, false}, {82, 77, false}, {83, 75, false},
                           {83, 76, false}, {83, 77, false}, {84, 75, false}, {84, 76, false},
                           {84, 77, false}, {83, 76, true},  {82, 76, true},  {83, 77, true},
                           {76, 83, false}};
    for (const TSize& size : sizes) {
        SCOPED_TRACE(std::to_string(size.W) + " x " + std::to_string(size.H) +
                     (size.TopDown ? " top down" : ""));
        std::vector<std::uint8_t> bmp = Solid(size.W, size.H, clRed).SaveToBmp();
        // The height is the signed 32-bit number at byte 22 of a bitmap file, low byte first. For
        // 76 rows, -76 is stored as B4 FF FF FF. The pixel rows need no reordering, as the picture
        // is a single colour.
        if (size.TopDown) {
            const std::int32_t height = -size.H;
            for (int i = 0; i < 4; ++i)
                bmp[22 + i] = static_cast<std::uint8_t>(std::uint32_t(height) >> (8 * i));
        }
        WriteBytes("face.bmp", bmp);
        ResetModuleState();
        testing::internal::CaptureStderr();
        Start(false);
        const std::string err = testing::internal::GetCapturedStderr();
        const bool exact = size.W == 83 && size.H == 76;
        const std::vector<std::string> want =
            exact ? std::vector<std::string>{Builtin, FromBmp} : std::vector<std::string>{Builtin};
        EXPECT_EQ(FaceNames(), want);
        if (exact) {
            EXPECT_EQ(err, "");
        } else {
            // Built from size.H, which is positive, so for a top-down bitmap too the message must
            // give the height without its sign.
            const std::string line = "face.bmp: is " + std::to_string(size.W) + " x " +
                                     std::to_string(size.H) +
                                     " pixels, and a face must be 83 x 76; not used\n";
            // Checks the two ends separately, which leaves room for a folder before the file's
            // name, and then that this is the only line.
            EXPECT_TRUE(err.starts_with("zorvane: ") && err.ends_with(line) &&
                        std::count(err.begin(), err.end(), '\n') == 1)
                << err;
        }
        Form.reset();
    }
}

TEST_F(CatalogueStartupTest, BlackOfFaceBmpShowsTheWindowWhileTheBuiltInFaceDrawsBlack) {
    TPicture face = Solid(83, 76, clBlack);
    // One pixel that is not black, to show that the face is really drawn; with an all-black
    // picture a face never drawn would look the same.
    face.SetPixel(40, 40, clRed);
    WriteBytes("face.bmp", face.SaveToBmp());
    Start(false);
    ASSERT_EQ(Form->DXFace.Count(), 2);
    TSurface s(83, 76);
    s.Fill(clWhite);
    // Item 1 is the face from face.bmp and item 0 the built-in one, as the cases above have it.
    // Its black pixels must leave the white behind them, and the red one must cover it.
    Form->DXFace.Draw(s, 0, 0, 1);
    EXPECT_EQ(s.ColorAt(0, 0), clWhite);
    EXPECT_EQ(s.ColorAt(40, 40), FromRgb565(ToRgb565(clRed)));
    // The built-in silhouette is black where the loaded face would be clear.
    s.Fill(clWhite);
    Form->DXFace.Draw(s, 0, 0, 0);
    int black = 0;
    for (int y = 0; y < 76; ++y)
        for (int x = 0; x < 83; ++x) black += s.ColorAt(x, y) == clBlack;
    // The face has 83 * 76 = 6308 pixels, so more than 1261 of them must come out black. If black
    // were treated as clear here too, the count would be zero.
    EXPECT_GT(black, 83 * 76 / 5);
}

TEST_F(CatalogueStartupTest, FaceIndexOutsideTheListComesBackToZero) {
    // Without face files the list holds one face, so 0 is the only valid index: -1 lies below the
    // range, 1 is the first past its end, and 7 is far outside.
    for (int start : {-1, 1, 7}) {
        ResetModuleState();
        // Set after the reset, which could otherwise undo it, and before Start, which is where the
        // index is checked against the list.
        FaceIndex = start;
        Start(false);
        EXPECT_EQ(FaceIndex, 0) << start;
        Form.reset();
    }
    WriteFaces("face.dxg", {"A", "B", "C"});
    ResetModuleState();
    // The last valid index of three faces. It must survive start-up, which shows that the index is
    // corrected only when it is out of range.
    FaceIndex = 2;
    Start(false);
    EXPECT_EQ(FaceIndex, 2);
}

// The settings file has to be in place before Start, as the sound setting is read there. With
// sound off the wave list has no sound object, no sound is live, and Play on a valid index does
// nothing.
TEST_F(CatalogueStartupTest, SoundOffAtStartUpDetachesTheWaves) {
    // Opening a stream for writing does not create folders, so without this the settings would not
    // be written and sound would stay on.
    std::filesystem::create_directories(Home.SettingsFile().parent_path());
    std::ofstream(Home.SettingsFile()) << "Windows Registry Editor Version 5.00\r\n\r\n"
                                          "[HKEY_CURRENT_USER\\Software\\Zorvane]\r\n"
                                          "\"Sound\"=dword:00000000\r\n";
    Start(false);
    ASSERT_FALSE(SoundOn);
    EXPECT_EQ(Form->DXWave.DXSound(), nullptr);
    EXPECT_EQ(Sound.Live, 0);
    Form->DXWave.Play(9);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(CatalogueStartupTest, SoundOnAtStartUpKeepsTheWavesPrepared) {
    Start(false);
    ASSERT_TRUE(SoundOn);
    EXPECT_EQ(Form->DXWave.DXSound(), &Form->DXSound);
    // One live sound for each of the 16 waves in the catalogue, so this number changes when a wave
    // is added.
    EXPECT_EQ(Sound.Live, 16);
}

// Two starts: without the file the player is not ready, and with it the player is stopped and
// knows the file's name. In neither has the tune reached the music backend, which happens at Play.
TEST_F(CatalogueStartupTest, MusicFileIsOpenedOnlyWhenPresent) {
    Start(false);
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpNotReady);
    EXPECT_TRUE(Music.Opened.empty());
    Form.reset();
    std::ofstream("music.mid") << test::TinyMidi();
    ResetModuleState();
    Start(false);
    EXPECT_EQ(Form->MediaPlayer.FileName, "music.mid");
    EXPECT_EQ(Form->MediaPlayer.Mode(), TMPModes::mpStopped);
    // The tune itself goes to the player only when it is first played.
    EXPECT_TRUE(Music.Opened.empty());
    Form->MediaPlayer.Play();
    const std::string tiny = test::TinyMidi();
    // The backend must receive the file byte for byte, with nothing cut or converted on the way.
    EXPECT_EQ(Music.Opened, std::vector<std::uint8_t>(tiny.begin(), tiny.end()));
}

}  // namespace
}  // namespace zorvane

namespace zorvane {
namespace {

namespace fs = std::filesystem;

// What a start-up made of one optional file: the lines on stderr, and whether the file was taken.
struct TOptionalKind {
    const char* What;
    // Takes the name of any of the three optional files and makes something by that name in the
    // working folder. When it is called, nothing by that name exists.
    std::function<void(const std::string& name)> Make;
    const char*
        Why;  // the line's reason after "zorvane: NAME: " ("" for no line), or nullptr for the parser's own
};

// The name decides the content, and each name fits one branch; any other name makes no file. The
// three faces of face.dxg are counted by the test below.
void MakeGood(const std::string& name) {
    if (name == "music.mid") std::ofstream(name, std::ios::binary) << test::TinyMidi();
    if (name == "face.bmp") WriteBytes(name, Solid(83, 76, clRed).SaveToBmp());
    if (name == "face.dxg") WriteFaces(name, {"ONE", "TWO", "THREE"});
}

// The sizes the player is told, written out here so that a changed constant cannot move the test with it.
std::size_t LimitOf(const std::string& name) {
    return name == "face.dxg" ? std::size_t(8) << 20 : std::size_t(1) << 20;  // music.mid and face.bmp: 1 MiB
}

// Low byte first, for counts of 1 to 4 bytes: PutLe(b, 3, 2) adds 03 00.
void PutLe(std::vector<std::uint8_t>& b, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// A good file of exactly its kind's limit, the bytes that fill it where its reader takes them: a text event
// in the tune's one track, unused bytes after a bitmap's pixels (in face.dxg, inside the faces' bitmap
// lengths).
void MakeAtLimit(const std::string& name) {
    const std::size_t limit = LimitOf(name);
    std::vector<std::uint8_t> b;
    if (name == "music.mid") {
        // The length 18 is given because the text contains zero bytes, at the first of which a
        // plain literal would end. It is a 14-byte header for format 0 with one track and 96 ticks
        // (octal 140) to the quarter note, then the track's name, whose length follows below.
        const std::string head("MThd\0\0\0\6\0\0\0\1\0\140MTrk", 18);
        b.assign(head.begin(), head.end());
        // The 32 bytes are these 18, the track length's 4, 6 to open the text event and 4 to end
        // the track. The track itself starts after the first 22, hence limit - 22 on the next
        // line, or 1048554 for 1 MiB.
        const auto text = static_cast<std::uint32_t>(limit - 32);  // what the other 32 bytes leave
        const auto track = static_cast<std::uint32_t>(limit - 22);
        // MIDI stores its lengths high byte first, so PutLe cannot be used: 1048554 is written as
        // 00 0F FF EA.
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(static_cast<std::uint8_t>(track >> shift));
        // A text event's length is written seven bits at a time, with the top bit set on all but
        // the last byte. 1048544 becomes BF FF 60. Three bytes reach 2097151, so a limit above
        // about 2 MiB would need a fourth, and the 32 above would change.
        b.insert(b.end(), {0x00, 0xFF, 0x01, static_cast<std::uint8_t>(0x80 | ((text >> 14) & 0x7F)),
                           static_cast<std::uint8_t>(0x80 | ((text >> 7) & 0x7F)),
                           static_cast<std::uint8_t>(text & 0x7F)});
        b.resize(b.size() + text, 'x');
        // The end-of-track event, which a track must finish with; its 4 bytes are part of the
        // track length.
        b.insert(b.end(), {0x00, 0xFF, 0x2F, 0x00});
    }
    if (name == "face.bmp") {
        b = Solid(83, 76, clRed).SaveToBmp();
        b.resize(limit, 0);
    }
    if (name == "face.dxg") {
        const std::vector<std::uint8_t> bmp = Solid(83, 76, RGB(10, 200, 30)).SaveToBmp();
        const std::vector<std::string> names = {"ONE", "TWO", "THREE"};
        // 8 bytes open the file: four letters and two 2-byte numbers. The first face keeps its
        // bitmap at its natural size, so that is fixed as well.
        std::size_t fixed = 8 + bmp.size();
        // Around a name each face spends 1 byte on its length, 1 zero byte, 4 more zero bytes and
        // 4 for the bitmap's length, which makes 10.
        for (const std::string& n : names) fixed += 10 + n.size();
        const std::size_t rest = limit - fixed;  // the second and third faces' bitmaps
        // Halving may lose a byte, so the third takes what the second leaves and the sum is exact.
        // Each share must be at least the size of the bitmap, or the padding below would come out
        // negative.
        const std::size_t second = rest / 2, third = rest - second;
        b = {'Z', 'V', 'F', 'C'};
        PutLe(b, 1, 2);
        PutLe(b, 3, 2);
        for (std::size_t i = 0; i < names.size(); ++i) {
            b.push_back(static_cast<std::uint8_t>(names[i].size()));
            b.insert(b.end(), names[i].begin(), names[i].end());
            b.push_back(0);
            PutLe(b, 0, 4);
            const std::size_t length = i == 0 ? bmp.size() : i == 1 ? second : third;
            PutLe(b, static_cast<std::uint32_t>(length), 4);
            b.insert(b.end(), bmp.begin(), bmp.end());
            // Fills up to the length just written, so the next face begins where the reader
            // expects it. For the first face the length is the bitmap's own and nothing is added.
            b.resize(b.size() + length - bmp.size(), 0);
        }
    }
    // Guards the arithmetic above: a file one byte short would still load, and the case would no
    // longer test the limit itself.
    ASSERT_EQ(b.size(), limit) << name;
    WriteBytes(name, b);
}

// A reader that simply opened these would wait on the FIFO for a writer and never reach the end of
// /dev/zero, so the kind must be known before any content is read. The test finds the size case by
// its text, "one byte past its limit", so that wording must be changed in both places.
const TOptionalKind OptionalKinds[] = {
    {"a folder", [](const std::string& n) { fs::create_directory(n); }, "is a folder, not a file"},
    {"a FIFO", [](const std::string& n) { ASSERT_EQ(mkfifo(n.c_str(), 0600), 0); }, "is a FIFO, not a file"},
    {"a link to /dev/zero", [](const std::string& n) { fs::create_symlink("/dev/zero", n); },
     "is a device, not a file"},
    {"one byte past its limit",
     [](const std::string& n) {
         // A good file stretched with zeros to one byte over, so its size is the only thing that
         // changes; in the case at the limit the file is taken.
         MakeGood(n);
         fs::resize_file(n, LimitOf(n) + 1);
     },
     nullptr},
    {"exactly at its limit", MakeAtLimit, ""},
    {"empty", [](const std::string& n) { std::ofstream{n}; }, nullptr},
    {"garbage", [](const std::string& n) { std::ofstream(n) << "GIF89a and more that is not it"; }, nullptr},
    {"good", MakeGood, ""},
};

class OptionalFilesTest : public CatalogueStartupTest {
  protected:
    // Starts with whatever the case made, and returns the lines on stderr.
    std::vector<std::string> StartCapturing() {
        testing::internal::CaptureStderr();
        Start(true);
        std::string err = testing::internal::GetCapturedStderr();
        std::vector<std::string> lines;
        std::size_t pos = 0;
        while (pos < err.size()) {
            const std::size_t nl = err.find('\n', pos);
            // If the last line has no line end, nl is npos and the length is far too large, which
            // substr cuts to the end of the text. The line is kept, and pos then moves to the end
            // to finish the loop.
            lines.push_back(err.substr(pos, nl - pos));
            pos = nl == std::string::npos ? err.size() : nl + 1;
        }
        return lines;
    }
};

// Runs three names against eight kinds, 24 starts in all, with one optional file present each
// time. Either the file is taken in silence or it gets one line, and in both cases the opening
// screen must be up.
TEST_F(OptionalFilesTest, EveryKindOfFileGetsOneLineOrIsTakenAndTheGameGoesOn) {
    const std::string faceBmp(FaceBmpName);
    for (const std::string name : {"music.mid", "face.bmp", "face.dxg"}) {
        for (const TOptionalKind& k : OptionalKinds) {
            SCOPED_TRACE(name + " " + k.What);
            // remove_all, because the last case may have left a folder, a FIFO or a link, and
            // because the name changes between rounds. A link is removed itself and what it points
            // to is untouched.
            for (const char* f : {"music.mid", "face.bmp", "face.dxg"}) fs::remove_all(f);
            k.Make(name);
            ResetModuleState();
            Music = TScriptedMusic();
            const std::vector<std::string> lines = StartCapturing();
            // A null Why means that the reason comes from the file's reader. For the size case it
            // is built from the limit, and for the others it stays empty, so only the start of the
            // line and "; skipped" are checked.
            const std::string why = k.Why != nullptr ? k.Why
                                    : k.What == std::string("one byte past its limit")
                                        ? "is larger than " + SizeText(LimitOf(name))
                                        : "";
            const bool good = k.Why != nullptr && *k.Why == 0;
            if (good) {
                EXPECT_TRUE(lines.empty()) << lines[0];
            } else {
                ASSERT_EQ(lines.size(), 1U);
                // rfind from position 0 can match only at the very start, so this asks whether the
                // line begins with the text.
                EXPECT_EQ(lines[0].rfind("zorvane: " + name + ": " + why, 0), 0U) << lines[0];
                EXPECT_NE(lines[0].find("; skipped"), std::string::npos) << lines[0];
            }
            // The game goes on: the dedication is up, with the faces and music the files gave.
            EXPECT_EQ(Screen, -1);
            EXPECT_TRUE(Form->DXTimerPosv.Enabled());
            const bool tune = good && name == "music.mid";
            EXPECT_EQ(Form->MediaPlayer.Mode(), tune ? TMPModes::mpStopped : TMPModes::mpNotReady);
            EXPECT_TRUE(Music.Calls.empty()) << "the tune is loaded only when first played";
            // One built-in face when nothing usable was given or when the good file is the tune,
            // two with face.bmp added to it, and three when face.dxg replaces it.
            const std::size_t faces = !good ? 1 : name == "face.bmp" ? 2 : name == "face.dxg" ? 3 : 1;
            EXPECT_EQ(FaceNames().size(), faces);
            Form.reset();
        }
    }
}

TEST_F(OptionalFilesTest, MusicMessagesNameWhatHappenedOnce) {
    struct TMusicCase {
        const char* What;
        std::string Bytes;
        // Opens false makes the scripted player refuse the tune, and Device false starts the game
        // without a music device. They are separate because a refusal gets a line about the file
        // and a missing device does not.
        bool Opens, Device;
        std::vector<std::string> Lines;
    };
    // The RIFF texts carry explicit lengths because they contain zero bytes. In the last case the
    // octal \32 is 26, the length of the tune, and \46 is 38: 4 for "RMID", 8 for the chunk's head
    // and 26 for the tune.
    const TMusicCase cases[] = {
        {"empty", "", true, true, {"zorvane: music.mid: is empty; skipped"}},
        {"not MIDI",
         std::string("RIFF\4\0\0\0WAVE", 12),
         true,
         true,
         {"zorvane: music.mid: is not a MIDI file; skipped"}},
        {"refused by the player",
         test::TinyMidi(),
         false,
         true,
         {"zorvane: music.mid: cannot be played: refused by the test; skipped"}},
        // The sound device's own line has said why there is no music.
        {"no sound device", test::TinyMidi(), true, false, {}},
        {"a RIFF MIDI file",
         std::string("RIFF\46\0\0\0RMIDdata\32\0\0\0", 20) + test::TinyMidi(),
         true,
         true,
         {}},
    };
    for (const TMusicCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::ofstream("music.mid", std::ios::binary) << c.Bytes;
        ResetModuleState();
        Music = TScriptedMusic();
        // Set after Music is replaced, which would put it back, and before the start that reads
        // it.
        Music.Opens = c.Opens;
        WithMusic = c.Device;
        EXPECT_EQ(StartCapturing(), c.Lines);
        Form.reset();
    }
}

// The order is the working folder, the player's data folder, then the installed one. The first
// usable tune is played, and a bad one costs a line without ending the search.
TEST_F(OptionalFilesTest, LookedForInTheStartingFolderThenTheDataFolders) {
    const fs::path cwd = ".", home = Home.Dir() / "data-home" / "zorvane",
                   dirs = Home.Dir() / "data-dirs" / "zorvane";
    struct TPlaceCase {
        const char* What;
        std::vector<std::pair<fs::path, const char*>> Files;  // folder, tune ("" makes a folder by that name)
        const char* Played;
        std::size_t Lines;
    };
    const TPlaceCase cases[] = {
        {"only installed", {{dirs, "installed"}}, "installed", 0},
        {"the player's data folder first", {{home, "mine"}, {dirs, "installed"}}, "mine", 0},
        {"the starting folder first", {{cwd, "here"}, {home, "mine"}}, "here", 0},
        {"a bad one is skipped with a line", {{cwd, ""}, {dirs, "installed"}}, "installed", 1},
        {"nowhere", {}, "", 0},
    };
    for (const TPlaceCase& c : cases) {
        SCOPED_TRACE(c.What);
        // Clears all three places, since a tune left in an earlier one would be found first and
        // hide what the case sets up.
        for (const fs::path& d : {cwd, home, dirs}) fs::remove_all(d / "music.mid");
        for (const auto& [dir, tune] : c.Files) {
            fs::create_directories(dir);
            if (*tune == 0) {
                // A folder by the tune's name stands for the unusable file in the first place
                // looked at.
                fs::create_directory(dir / "music.mid");
            } else {
                std::ofstream(dir / "music.mid")
                    << test::TinyMidi() << tune;  // told apart by what follows it
            }
        }
        ResetModuleState();
        Music = TScriptedMusic();
        EXPECT_EQ(StartCapturing().size(), c.Lines);
        // Needed before Music.Opened can be read, because the tune's bytes are handed over only on
        // the first Play.
        Form->MediaPlayer.Play();
        const std::string opened(Music.Opened.begin(), Music.Opened.end());
        // Drops the tune shared by all the files, leaving the word written after it. The min is
        // for the case where nothing was opened: substr throws when its start is past the end, and
        // here it yields the empty text that the case expects.
        EXPECT_EQ(opened.substr(std::min(opened.size(), test::TinyMidi().size())), c.Played);
        Form.reset();
    }
    // Faces too: an installed face.dxg, and a face.bmp of the player's data folder.
    fs::remove_all(dirs / "music.mid");
    // The two folders exist from the cases above, which removed only music.mid from them. The
    // expected list shows that face.dxg and face.bmp are looked for separately and may come from
    // different places.
    WriteFaces((dirs / "face.dxg").string(), {"A", "B"});
    WriteBytes((home / "face.bmp").string(), Solid(83, 76, clRed).SaveToBmp());
    ResetModuleState();
    Start(false);
    EXPECT_EQ(FaceNames(), (std::vector<std::string>{"A", "B", std::string(FaceBmpName)}));
}

// A file where a data folder should be (the player's zorvane folder, or the data-home folder itself): no
// optional file is there, so nothing is said, and the next place is still looked in.
TEST_F(OptionalFilesTest, AFileWhereADataFolderShouldBeIsPassedOverInSilence) {
    const fs::path home = Home.Dir() / "data-home", dirs = Home.Dir() / "data-dirs" / "zorvane";
    fs::create_directories(dirs);
    std::ofstream(dirs / "music.mid") << test::TinyMidi() << "installed";
    WriteFaces((dirs / "face.dxg").string(), {"A", "B"});
    // First data-home is a folder with a plain file named zorvane in it, then data-home is itself
    // a plain file, so the path to the optional files breaks at a different depth.
    for (const fs::path& stray : {home / "zorvane", home}) {
        SCOPED_TRACE(stray.string());
        // Removes the folder from the first round, which would otherwise stand where the second
        // round has to write its file.
        fs::remove_all(home);
        fs::create_directories(stray.parent_path());
        std::ofstream(stray) << "not a folder";
        ResetModuleState();
        Music = TScriptedMusic();
        // Unlike the folder named music.mid above, which gets a line, a broken path to the folder
        // counts as no file at all.
        EXPECT_EQ(StartCapturing(), std::vector<std::string>{});
        EXPECT_EQ(FaceNames(), (std::vector<std::string>{"A", "B"}));
        Form->MediaPlayer.Play();
        const std::string opened(Music.Opened.begin(), Music.Opened.end());
        EXPECT_EQ(opened.substr(std::min(opened.size(), test::TinyMidi().size())), "installed");
        Form.reset();
    }
}

}  // namespace
}  // namespace zorvane
