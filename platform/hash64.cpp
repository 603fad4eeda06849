// XXH64: four lanes of 64-bit multiply-rotate rounds, merged and avalanched.
#include "platform/hash64.h"

namespace zorvane {

namespace {
// Hash64 builds little-endian words from single bytes, so the result does not depend on the
// machine's byte order and the data needs no alignment. Blocks of 32 bytes feed four lanes through
// Round, Merge folds the lanes into one value, and the tail follows in smaller steps. The
// constants, rotations and order define the result, so altering one breaks agreement with hashes
// made earlier.
constexpr std::uint64_t P1 = 0x9E3779B185EBCA87ULL, P2 = 0xC2B2AE3D27D4EB4FULL, P3 = 0x165667B19E3779F9ULL,
                        P4 = 0x85EBCA77C2B2AE63ULL, P5 = 0x27D4EB2F165667C5ULL;

constexpr std::uint64_t Rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// Compilers make one load of these on a little-endian machine.
std::uint64_t Read64(const std::uint8_t* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
    return v;
}
std::uint32_t Read32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

constexpr std::uint64_t Round(std::uint64_t acc, std::uint64_t input) {
    return Rotl(acc + input * P2, 31) * P1;
}
constexpr std::uint64_t Merge(std::uint64_t acc, std::uint64_t lane) {
    return (acc ^ Round(0, lane)) * P1 + P4;
}
}  // namespace

std::uint64_t Hash64(const void* data, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    const std::uint8_t* const end = p + size;
    std::uint64_t h = 0;
    if (size >= 32) {
        // The XXH64 starting values for seed 0; the unsigned sums wrap on purpose.
        std::uint64_t v1 = P1 + P2, v2 = P2, v3 = 0, v4 = 0 - P1;
        for (; end - p >= 32; p += 32) {
            v1 = Round(v1, Read64(p));
            v2 = Round(v2, Read64(p + 8));
            v3 = Round(v3, Read64(p + 16));
            v4 = Round(v4, Read64(p + 24));
        }
        h = Rotl(v1, 1) + Rotl(v2, 7) + Rotl(v3, 12) + Rotl(v4, 18);
        h = Merge(Merge(Merge(Merge(h, v1), v2), v3), v4);
    } else {
        h = P5;
    }
    h += size;
    for (; end - p >= 8; p += 8) h = Rotl(h ^ Round(0, Read64(p)), 27) * P1 + P4;
    // Fewer than 8 bytes remain, so one four-byte step is enough: 47 bytes go in as 32 + 8 + 4 and
    // three singles.
    if (end - p >= 4) {
        h = Rotl(h ^ (std::uint64_t(Read32(p)) * P1), 23) * P2 + P3;
        p += 4;
    }
    for (; p < end; ++p) h = Rotl(h ^ (*p * P5), 11) * P1;
    // Multiplication carries changes only upward, so the shifts bring high bits back down.
    h ^= h >> 33;
    h *= P2;
    h ^= h >> 29;
    h *= P3;
    h ^= h >> 32;
    return h;
}

}  // namespace zorvane
