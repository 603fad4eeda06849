// Every catalogue the build compiled, whether or not the table of languages has its row yet: each translation
// keeps its original's lines, and every letter it uses is one the font the game draws with has.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/formats/mo_file.h"
#include "platform/formats/text1251.h"

namespace zorvane::test {
namespace {

struct TCatalogue {
    std::string Code;
    std::vector<TMoMessage> Messages;
};

std::vector<TCatalogue> BuiltCatalogues() {
    std::vector<TCatalogue> all;
    for (const auto& dir : std::filesystem::directory_iterator(ZORVANE_BUILD_LOCALEDIR)) {
        const std::filesystem::path file = dir.path() / "LC_MESSAGES" / "zorvane.mo";
        if (!std::filesystem::is_regular_file(file)) continue;
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        TCatalogue c{dir.path().filename().string(), {}};
        std::string why;
        EXPECT_TRUE(ParseMoFile(bytes, c.Messages, why)) << file << ": " << why;
        all.push_back(std::move(c));
    }
    return all;
}

// A help paragraph keeps its page's layout only with as many lines as the original; every other text is one
// line in every language.
TEST(Catalogues, EveryTranslationHasTheLinesOfItsOriginal) {
    const std::vector<TCatalogue> all = BuiltCatalogues();
    ASSERT_FALSE(all.empty());
    for (const TCatalogue& c : all) {
        EXPECT_FALSE(c.Messages.empty()) << c.Code;
        for (const TMoMessage& m : c.Messages) {
            EXPECT_EQ(std::count(m.Translation.begin(), m.Translation.end(), '\n'),
                      std::count(m.Id.begin(), m.Id.end(), '\n'))
                << c.Code << ": " << m.Translation;
        }
    }
}

// A letter the face lacks is drawn as an empty box: every letter of every translation must be in the faces
// the game draws its regular and bold text from.
TEST(Catalogues, EveryLetterIsInTheFont) {
    std::vector<TTF_Font*> faces;
    for (const TFontStyle style : {TFontStyle::Regular, TFontStyle::Bold}) {
        TFont font;
        font.Style = style;
        const TFontFile file = FontEngine().FileOf(font);
        if (file.Path.empty()) GTEST_SKIP() << "no font file on this machine";
        if (TTF_WasInit() == 0) {
            ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
        }
        TTF_Font* f = TTF_OpenFont(file.Path.c_str(), 12);
        ASSERT_NE(f, nullptr) << file.Path << ": " << TTF_GetError();
        faces.push_back(f);
    }
    for (const TCatalogue& c : BuiltCatalogues())
        for (const TMoMessage& m : c.Messages) {
            for (std::size_t i = 0; i < m.Translation.size();) {
                const char32_t letter = DecodeUtf8(m.Translation, i);
                if (letter == '\n') continue;
                for (TTF_Font* f : faces)
                    EXPECT_NE(TTF_GlyphIsProvided32(f, letter), 0)
                        << c.Code << ": U+" << std::hex << std::uppercase << static_cast<unsigned>(letter)
                        << " in \"" << m.Translation << "\" is not in the font";
            }
        }
    for (TTF_Font* f : faces) TTF_CloseFont(f);
}

}  // namespace
}  // namespace zorvane::test
