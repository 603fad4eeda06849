// Conversions between Windows-1251 and UTF-8 at the edges of the program.
#include "platform/formats/text1251.h"

namespace zorvane {

// Both string conversions go through code points one character at a time, using the mapping
// functions of the header, and AppendUtf8 writes a code point as one to four bytes without
// checking that it is valid.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        // A malformed sequence decodes to U+FFFD and moves on by one byte; the real U+FFFD takes three.
        if (DecodeUtf8(text, i) == 0xFFFD && i == at + 1) return false;
    }
    return true;
}

std::string Utf8ToCp1251(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        // DecodeUtf8 moves i on by at least one byte even for malformed input, so the loop ends.
        // Its U+FFFD has no Windows-1251 byte and comes out as '?'.
        int b = UnicodeToCp1251(DecodeUtf8(utf8, i));
        out += static_cast<char>(b < 0 ? '?' : b);
    }
    return out;
}

std::string Cp1251ToUtf8(std::string_view cp) {
    std::string out;
    for (char ch : cp) AppendUtf8(out, Cp1251ToUnicode(static_cast<unsigned char>(ch)));
    return out;
}

}  // namespace zorvane
