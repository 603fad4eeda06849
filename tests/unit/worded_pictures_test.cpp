// The pictures that carry words: in each language with pictures of its own each shows that language's words
// at its own size, in Russian the original, and a language chosen or changed between draws shows at the next
// draw.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "assets/catalogue.h"
#include "assets/catalogue_table.h"
#include "platform/image_list.h"
#include "platform/language.h"
#include "tests/unit/reference/reference.h"

namespace zorvane::test {
namespace {

using enum TImageListId;

// Written out again from what each picture shows, rather than taken from the loader's table, so that a
// picture with words that lost its English cannot pass.
struct TWorded {
    TImageListId List;
    int Index;
    const char* Name;  // for the test's name: the item's own
};

void PrintTo(const TWorded& w, std::ostream* os) { *os << w.Name; }

const TWorded Worded[] = {
    {DXList, 0, "intro"},     {DXList, 1, "zorvane_menu"}, {DXList, 5, "enrg_head"},
    {DXList, 12, "energy_s"}, {DXList, 13, "energy_m"},    {DXList, 14, "energy_l"},
    {DXList, 15, "time_s"},   {DXList, 16, "time_m"},      {DXList, 17, "time_l"},
    {DXList, 18, "weapon_s"}, {DXList, 19, "weapon_m"},    {DXList, 20, "weapon_l"},
    {DXList, 22, "posv"},     {DXDigit, 10, "score"},      {DXWeapon, 12, "weap_head"},
    {DXHelp, 0, "help0000"},  {DXHelp, 1, "help0100"},
};

// A ground no picture uses, so that what a keyed picture leaves out shows.
const TColor Ground = RGB(0x12, 0x9c, 0x56);
constexpr int X = 5, Y = 7;

// A worded item in a language that draws its own pictures (a row of the table of languages).
using TWordedParam = std::tuple<TWorded, std::size_t>;

class WordedPictures : public ::testing::TestWithParam<TWordedParam> {
  protected:
    WordedPictures() { LoadCataloguePictures(Lists[0], Lists[1], Lists[2], Lists[3], Lists[4]); }
    void TearDown() override { SetCurrentLanguage(TLanguage::Russian); }

    TDXImageList& Of(TImageListId l) { return Lists[static_cast<int>(l)]; }

    // The item drawn at (X, Y) over the ground, in the language set now.
    TSurface Drawn() {
        TSurface s(TReference::Width, TReference::Height);
        s.Fill(Ground);
        Of(std::get<0>(GetParam()).List).Draw(s, X, Y, std::get<0>(GetParam()).Index);
        return s;
    }
    static TReference Expected() {
        TReference ref(Ground);
        ref.Blit(std::get<0>(GetParam()).List, std::get<0>(GetParam()).Index, X, Y);
        return ref;
    }
    static long Differences(const TSurface& a, const TSurface& b) {
        long n = 0;
        for (int y = 0; y < a.Height(); ++y)
            for (int x = 0; x < a.Width(); ++x) n += a.Get(x, y) != b.Get(x, y) ? 1 : 0;
        return n;
    }

    TDXImageList Lists[5];
};

TEST_P(WordedPictures, ItsOwnWordsInEachLanguageTheOriginalInRussianEachAtTheNextDraw) {
    const TLanguage language = LanguageAt(std::get<1>(GetParam()));
    const std::string name =
        std::string(std::get<0>(GetParam()).Name) + "_" + std::string(LanguageRow(language).Pictures);
    TDXImageList& list = Of(std::get<0>(GetParam()).List);
    const int i = std::get<0>(GetParam()).Index;
    const int width = list.Width(i), height = list.Height(i);
    // Chosen after the catalogue was loaded, before the picture's first draw: as at the game's start.
    SetCurrentLanguage(language);
    const TSurface translated = Drawn();
    EXPECT_TRUE(MatchesReference(translated, Expected(), name));
    EXPECT_EQ(list.Width(i), width);
    EXPECT_EQ(list.Height(i), height);
    SetCurrentLanguage(TLanguage::Russian);
    const TSurface russian = Drawn();
    EXPECT_TRUE(MatchesReference(russian, Expected(), name + "_russian"));
    // The translation really is another picture.
    EXPECT_GT(Differences(translated, russian), 0);
    SetCurrentLanguage(language);
    EXPECT_EQ(Differences(Drawn(), translated), 0) << "back in " << LanguageRow(language).Name;
}

// The rows that draw their own pictures: each Pictures code's first row.
std::vector<std::size_t> PictureRows() {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < LanguageCount; ++i)
        if (!LanguageTable[i].Pictures.empty() && PictureLanguage(LanguageAt(i)) == LanguageAt(i))
            rows.push_back(i);
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, WordedPictures,
                         ::testing::Combine(::testing::ValuesIn(Worded), ::testing::ValuesIn(PictureRows())),
                         [](const ::testing::TestParamInfo<TWordedParam>& p) {
                             return std::string(std::get<0>(p.param).Name) + "_" +
                                    std::string(LanguageTable[std::get<1>(p.param)].Pictures);
                         });

TEST(WordedPicturesCatalogue, OnlyThePicturesWithWordsComeTranslatedAndEachInEveryLanguage) {
    TDXImageList lists[5];
    LoadCataloguePictures(lists[0], lists[1], lists[2], lists[3], lists[4]);
    const std::vector<std::size_t> rows = PictureRows();
    for (int l = 0; l < 5; ++l)
        for (int i = 0; i < lists[l].Count(); ++i) {
            const bool worded = std::any_of(std::begin(Worded), std::end(Worded), [&](const TWorded& w) {
                return static_cast<int>(w.List) == l && w.Index == i;
            });
            const auto& parts = lists[l].Items[std::size_t(i)].Translations;
            for (const std::size_t row : rows) {
                const bool translated = std::any_of(parts.begin(), parts.end(), [&](const TTranslation& t) {
                    return t.Language == LanguageAt(row);
                });
                EXPECT_EQ(translated, worded) << "list " << l << " item " << i << " (" << lists[l].Name(i)
                                              << ") in " << LanguageTable[row].Name;
            }
        }
}

}  // namespace
}  // namespace zorvane::test
