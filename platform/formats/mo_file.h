// The compiled message catalogue of gettext (.mo): the pairs of original and translated text it holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

struct TMoMessage {
    std::string Id;           // the original, as the catalogue has it (UTF-8 for the game's own); with a
                              // context, "context\x04original"
    std::string Translation;  // its first form
};

// A catalogue file is a few kilobytes; past this it is not one.
constexpr std::size_t MaxMoFileBytes = std::size_t(1) << 20;

// Reads a catalogue of either byte order. The header entry (empty id) and entries without a translation
// are left out; a plural entry keeps its singular pair. False, with why filled, when
// the bytes are no catalogue or point outside themselves.
bool ParseMoFile(std::string_view bytes, std::vector<TMoMessage>& messages, std::string& why);

}  // namespace zorvane
