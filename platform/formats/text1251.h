// Windows-1251 text: the game keeps every on-screen text and typed character in this one-byte set.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zorvane {

// Maps one Unicode code point to its Windows-1251 byte; -1 when the set has no such character.
constexpr int UnicodeToCp1251(char32_t c) {
    if (c < 0x80) return static_cast<int>(c);
    if (c >= 0x410 && c <= 0x44F) return static_cast<int>(c - 0x410 + 0xC0);
    switch (c) {
        case 0x401:
            return 0xA8;  // Ё
        case 0x451:
            return 0xB8;  // ё
        case 0x402:
            return 0x80;
        case 0x403:
            return 0x81;
        case 0x201A:
            return 0x82;
        case 0x453:
            return 0x83;
        case 0x201E:
            return 0x84;
        case 0x2026:
            return 0x85;
        case 0x2020:
            return 0x86;
        case 0x2021:
            return 0x87;
        case 0x20AC:
            return 0x88;
        case 0x2030:
            return 0x89;
        case 0x409:
            return 0x8A;
        case 0x2039:
            return 0x8B;
        case 0x40A:
            return 0x8C;
        case 0x40C:
            return 0x8D;
        case 0x40B:
            return 0x8E;
        case 0x40F:
            return 0x8F;
        case 0x452:
            return 0x90;
        case 0x2018:
            return 0x91;
        case 0x2019:
            return 0x92;
        case 0x201C:
            return 0x93;
        case 0x201D:
            return 0x94;
        case 0x2022:
            return 0x95;
        case 0x2013:
            return 0x96;
        case 0x2014:
            return 0x97;
        case 0x2122:
            return 0x99;
        case 0x459:
            return 0x9A;
        case 0x203A:
            return 0x9B;
        case 0x45A:
            return 0x9C;
        case 0x45C:
            return 0x9D;
        case 0x45B:
            return 0x9E;
        case 0x45F:
            return 0x9F;
        case 0xA0:
            return 0xA0;
        case 0x40E:
            return 0xA1;
        case 0x45E:
            return 0xA2;
        case 0x408:
            return 0xA3;
        case 0xA4:
            return 0xA4;
        case 0x490:
            return 0xA5;
        case 0xA6:
            return 0xA6;
        case 0xA7:
            return 0xA7;
        case 0xA9:
            return 0xA9;
        case 0x404:
            return 0xAA;
        case 0xAB:
            return 0xAB;
        case 0xAC:
            return 0xAC;
        case 0xAD:
            return 0xAD;
        case 0xAE:
            return 0xAE;
        case 0x407:
            return 0xAF;
        case 0xB0:
            return 0xB0;
        case 0xB1:
            return 0xB1;
        case 0x406:
            return 0xB2;
        case 0x456:
            return 0xB3;
        case 0x491:
            return 0xB4;
        case 0xB5:
            return 0xB5;
        case 0xB6:
            return 0xB6;
        case 0xB7:
            return 0xB7;
        case 0x2116:
            return 0xB9;
        case 0x454:
            return 0xBA;
        case 0xBB:
            return 0xBB;
        case 0x458:
            return 0xBC;
        case 0x405:
            return 0xBD;
        case 0x455:
            return 0xBE;
        case 0x457:
            return 0xBF;
        default:
            return -1;
    }
}

// The code point of a Windows-1251 byte (0x98, the one unassigned byte, maps to U+FFFD).
constexpr char32_t Cp1251ToUnicode(unsigned char b) {
    if (b < 0x80) return b;
    if (b >= 0xC0) return 0x410 + (b - 0xC0);
    for (char32_t c :
         {0x401,  0x451, 0x402,  0x403, 0x201A, 0x453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x409,
          0x2039, 0x40A, 0x40C,  0x40B, 0x40F,  0x452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
          0x2122, 0x459, 0x203A, 0x45A, 0x45C,  0x45B, 0x45F,  0xA0,   0x40E,  0x45E,  0x408,  0xA4,   0x490,
          0xA6,   0xA7,  0xA9,   0x404, 0xAB,   0xAC,  0xAD,   0xAE,   0x407,  0xB0,   0xB1,   0x406,  0x456,
          0x491,  0xB5,  0xB6,   0xB7,  0x2116, 0x454, 0xBB,   0x458,  0x405,  0x455,  0x457}) {
        if (UnicodeToCp1251(c) == b) return c;
    }
    return 0xFFFD;
}

// Decodes one UTF-8 sequence at s[i], advancing i; malformed input yields U+FFFD and moves on by one byte.
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = (b0 >> 5) == 6 ? 1 : (b0 >> 4) == 14 ? 2 : (b0 >> 3) == 30 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // Overlong forms would smuggle in a quote, a line end or a zero; surrogates and numbers past the last
    // code point are no characters at all.
    constexpr char32_t shortest[] = {0, 0x80, 0x800, 0x10000};
    if (c < shortest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += extra + 1;
    return c;
}

// Whether text is well-formed UTF-8 throughout (the shortest forms, no surrogates).
bool IsUtf8(std::string_view text);
// UTF-8 to Windows-1251; characters outside the set become '?'.
std::string Utf8ToCp1251(std::string_view utf8);
// Windows-1251 to UTF-8, for the font renderer and the settings file.
std::string Cp1251ToUtf8(std::string_view cp);
void AppendUtf8(std::string& out, char32_t c);

template <std::size_t N>
struct TUtf8Literal {
    char Text[N]{};
    constexpr TUtf8Literal(const char (&s)[N]) {
        for (std::size_t i = 0; i < N; ++i) Text[i] = s[i];
    }
};

template <TUtf8Literal L>
struct TCp1251Literal {
    static constexpr std::size_t Length() {
        std::string_view s(L.Text, sizeof(L.Text) - 1);
        std::size_t n = 0;
        for (std::size_t i = 0; i < s.size(); ++n) DecodeUtf8(s, i);
        return n;
    }
    static constexpr std::array<char, Length() + 1> Make() {
        std::array<char, Length() + 1> out{};
        std::string_view s(L.Text, sizeof(L.Text) - 1);
        std::size_t n = 0;
        for (std::size_t i = 0; i < s.size();) {
            int b = UnicodeToCp1251(DecodeUtf8(s, i));
            if (b < 0) throw "character outside Windows-1251";  // a compile error in a constant expression
            out[n++] = static_cast<char>(b);
        }
        return out;
    }
    static constexpr std::array<char, Length() + 1> Bytes = Make();
};

// "ИГРА"_w is the Windows-1251 form of a UTF-8 source literal, made at compile time.
template <TUtf8Literal L>
constexpr std::string_view operator""_w() {
    return std::string_view(TCp1251Literal<L>::Bytes.data(), TCp1251Literal<L>::Length());
}

}  // namespace zorvane
