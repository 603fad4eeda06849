// The texts of the chosen language: one catalogue, read once at start, that maps each Russian original (the
// message id) to what the player reads instead. Without a catalogue every text is its original.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/mo_file.h"
#include "platform/text.h"

namespace zorvane {

// The one text domain: the catalogues are LOCALEDIR/LANG/LC_MESSAGES/zorvane.mo.
inline constexpr std::string_view TextDomain = "zorvane";

// An original (Windows-1251) and the context that tells its role apart where the same word serves twice.
struct TOriginal {
    std::string_view Text;
    std::string_view Context;  // ASCII; empty for none
    constexpr TOriginal(std::string_view text, std::string_view context = {})
        : Text(text), Context(context) {}
    constexpr TOriginal(const char* text) : Text(text) {}
};

// Marks an original for the message extractor (scripts/update-pot.sh) where it is defined; the lookup is
// made where the text is put on screen.
constexpr std::string_view N_(std::string_view original) { return original; }
// The same with its context (msgctxt): for a word whose catalogue entry would otherwise serve two roles.
constexpr TOriginal NC_(std::string_view context, std::string_view original) { return {original, context}; }

// Reads the catalogue at path (UTF-8, as msgfmt writes it) and uses it from now on. A file that cannot be
// read or is no catalogue leaves no catalogue in use, and false with why.
bool LoadTranslation(const std::string& path, std::string& why);
// Uses these pairs (UTF-8; an id with a context is "context\x04original", as in the file) as the catalogue.
void UseTranslation(const std::vector<TMoMessage>& messages);
// Back to the originals.
void ClearTranslation();
bool HasTranslation();

// What the player reads for an original: the catalogue's translation (UTF-8), or the original itself
// (Windows-1251) when there is no catalogue or it lacks the text. The result stays valid until the catalogue
// changes.
TText Translate(TOriginal original);

// A whole table at once; empty entries stay empty (they are lines between paragraphs, or no button).
template <typename TItem, std::size_t N>
std::array<TText, N> TranslateAll(const std::array<TItem, N>& originals) {
    std::array<TText, N> shown{};
    for (std::size_t i = 0; i < N; ++i) {
        const TOriginal o(originals[i]);
        shown[i] = o.Text.empty() ? TText(o.Text) : Translate(o);
    }
    return shown;
}

}  // namespace zorvane
