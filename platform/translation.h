// The texts of the chosen language: one catalogue, read once at start, that maps each Russian original (the
// message id) to what the player reads instead. Without a catalogue every text is its original.
#pragma once
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/mo_file.h"

namespace zorvane {

// The one text domain: the catalogues are LOCALEDIR/LANG/LC_MESSAGES/zorvane.mo.
inline constexpr std::string_view TextDomain = "zorvane";

// Marks an original for the message extractor (scripts/update-pot.sh) where it is defined; the lookup is
// made where the text is put on screen.
constexpr std::string_view N_(std::string_view original) { return original; }

// Reads the catalogue at path (UTF-8, as msgfmt writes it) and uses it from now on. A file that cannot be
// read or is no catalogue leaves no catalogue in use, and false with why.
bool LoadTranslation(const std::string& path, std::string& why);
// Uses these pairs (UTF-8) as the catalogue.
void UseTranslation(const std::vector<TMoMessage>& messages);
// Back to the originals.
void ClearTranslation();
bool HasTranslation();

// What the player reads for a Windows-1251 original: the catalogue's translation, or the original itself
// when there is no catalogue or it lacks the text. The result stays valid until the catalogue changes.
std::string_view Translate(std::string_view original);

// A whole table at once; empty entries stay empty (they are lines between paragraphs, or no button).
template <std::size_t N>
std::array<std::string_view, N> TranslateAll(const std::array<std::string_view, N>& originals) {
    std::array<std::string_view, N> shown{};
    for (std::size_t i = 0; i < N; ++i)
        shown[i] = originals[i].empty() ? originals[i] : Translate(originals[i]);
    return shown;
}

}  // namespace zorvane
