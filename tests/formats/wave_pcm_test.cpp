// Decoding our wave files and resampling them for the device.
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/formats/le_bytes.h"
#include "platform/formats/wave_pcm.h"

namespace zorvane::test {
namespace {

// Builds small wave files in memory and checks how DecodePcmWave turns them into a rate and float
// samples, or refuses them. Wave writes a 44-byte header and then the samples, so the refusal test
// can damage a known field by its offset. ResampleToS16 is tested on samples set directly, without
// decoding.
std::vector<std::uint8_t> Wave(int rate, int bits, int channels, const std::vector<std::uint8_t>& pcm) {
    std::vector<std::uint8_t> w;
    // Byte by byte: GCC 12 misreads a vector insert of a braced list here as an overflow.
    auto tag = [&](std::string_view t) {
        for (const char c : t) w.push_back(static_cast<std::uint8_t>(c));
    };
    tag("RIFF");
    // 36 is what follows this field besides the samples: 4 for WAVE, 24 for the fmt chunk, 8 for
    // the data header.
    PutLe32(w, 36 + static_cast<std::uint32_t>(pcm.size()));
    tag("WAVEfmt ");
    PutLe32(w, 16);
    PutLe16(w, 1);
    PutLe16(w, static_cast<std::uint32_t>(channels));
    PutLe32(w, static_cast<std::uint32_t>(rate));
    PutLe32(w, static_cast<std::uint32_t>(rate * channels * bits / 8));
    PutLe16(w, static_cast<std::uint32_t>(channels * bits / 8));
    PutLe16(w, static_cast<std::uint32_t>(bits));
    tag("data");
    PutLe32(w, static_cast<std::uint32_t>(pcm.size()));
    w.insert(w.end(), pcm.begin(), pcm.end());
    return w;
}

TEST(WavePcm, EightBitMonoIsCentredOn128) {
    const auto w = Wave(8000, 8, 1, {128, 255, 0, 192});
    TPcmWave p;
    ASSERT_TRUE(DecodePcmWave(w.data(), w.size(), p));
    EXPECT_EQ(p.Rate, 8000);
    ASSERT_EQ(p.Samples.size(), 4u);
    EXPECT_FLOAT_EQ(p.Samples[0], 0.0f);
    // 255 gives (255 - 128) / 128 = 0.992, just short of 1, hence the tolerance.
    EXPECT_NEAR(p.Samples[1], 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(p.Samples[2], -1.0f);
    EXPECT_FLOAT_EQ(p.Samples[3], 0.5f);
}

TEST(WavePcm, ResamplingKeepsTheDurationAndFillsEveryChannel) {
    TPcmWave p;
    p.Rate = 8000;
    p.Samples.assign(368, 0.5f);
    const auto out = ResampleToS16(p, 44100, 2);
    // 368 * 44100 / 8000 is 2028.6, cut to 2028 frames, so 4056 values for two channels.
    EXPECT_EQ(out.size(), 2u * (368u * 44100u / 8000u));
    EXPECT_EQ(out.front(), 16384);
    EXPECT_EQ(out[1], out[0]);
}

TEST(WavePcm, RefusesWhatIsNotPlainPcm) {
    auto good = Wave(8000, 8, 1, {1, 2, 3});
    TPcmWave p;
    struct TCase {
        const char* Why;
        std::vector<std::uint8_t> Bytes;
    };
    auto compressed = good;
    compressed[20] = 2;  // format tag
    auto bits12 = Wave(8000, 12, 1, {1, 2, 3});
    // The fmt body runs from byte 20 up to byte 36, so 30 bytes end inside it.
    auto cut = std::vector<std::uint8_t>(good.begin(), good.begin() + 30);
    auto hugeChunk = good;
    // Bytes 16 to 19 are the fmt length, low byte first: 0x7FFFFFFF, far past the end.
    hugeChunk[16] = 0xFF;
    hugeChunk[17] = 0xFF;
    hugeChunk[18] = 0xFF;
    hugeChunk[19] = 0x7F;
    for (const TCase& c : {TCase{"empty", {}}, TCase{"compressed", compressed}, TCase{"12 bits", bits12},
                           TCase{"cut inside fmt", cut}, TCase{"chunk longer than the file", hugeChunk}}) {
        EXPECT_FALSE(DecodePcmWave(c.Bytes.data(), c.Bytes.size(), p)) << c.Why;
    }
}

}  // namespace
}  // namespace zorvane::test
