// A text on its way to the screen: its bytes and the code they are written in. The game's own texts, names
// and typed letters are Windows-1251; a catalogue's translations stay UTF-8, as msgfmt wrote them, so that a
// language whose letters Windows-1251 lacks (ä, é, ñ, ї) is drawn as it was written.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/formats/text1251.h"

namespace zorvane {

enum class TTextCode : std::uint8_t { Cp1251, Utf8 };

struct TText {
    std::string_view Bytes;
    TTextCode Code = TTextCode::Cp1251;

    constexpr TText() = default;
    // A text without a code named is the game's own: Windows-1251.
    constexpr TText(std::string_view bytes, TTextCode code = TTextCode::Cp1251) : Bytes(bytes), Code(code) {}
    constexpr TText(const char* bytes) : Bytes(bytes) {}
    TText(const std::string& bytes) : Bytes(bytes) {}

    constexpr bool empty() const { return Bytes.empty(); }
    // The text as the font renderer takes it.
    std::string Utf8() const { return Code == TTextCode::Utf8 ? std::string(Bytes) : Cp1251ToUtf8(Bytes); }
};

// Equal bytes: a test asks what a screen holds, in whichever code it is.
constexpr bool operator==(const TText& a, std::string_view b) { return a.Bytes == b; }

}  // namespace zorvane
