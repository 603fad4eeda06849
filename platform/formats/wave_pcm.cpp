// PCM wave decoding and linear resampling.
#include "platform/formats/wave_pcm.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/formats/le_bytes.h"

namespace zorvane {

// Turns a RIFF WAVE held in memory into mono float samples, and those into interleaved 16-bit
// frames at another rate. ReadPcmLayout walks the chunks and gives a pointer into the caller's
// buffer, which must outlive the layout. DecodePcmWave reads through that pointer and averages the
// channels into samples of its own, so ResampleToS16 no longer needs the file bytes.
bool ReadPcmLayout(const std::uint8_t* data, std::size_t size, TPcmLayout& out) {
    out = {};
    if (data == nullptr || size < 12 || std::memcmp(data, "RIFF", 4) != 0 ||
        std::memcmp(data + 8, "WAVE", 4) != 0)
        return false;
    int channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmBytes = 0;
    for (std::size_t at = 12; at + 8 <= size;) {
        const std::uint32_t len = ReadLe32(data + at + 4);
        const std::uint8_t* body = data + at + 8;
        const std::size_t room = size - at - 8;
        if (std::memcmp(data + at, "fmt ", 4) == 0) {
            if (len < 16 || len > room || ReadLe16(body) != 1) return false;
            channels = static_cast<int>(ReadLe16(body + 2));
            rate = ReadLe32(body + 4);
            bits = static_cast<int>(ReadLe16(body + 14));
        } else if (std::memcmp(data + at, "data", 4) == 0) {
            pcm = body;
            // A chunk that claims more bytes than the file has left is cut to what is there, so a
            // truncated file still decodes.
            pcmBytes = std::min<std::size_t>(len, room);
            break;
        }
        if (len > room) return false;
        // Chunk bodies are padded to an even length: a 5-byte body moves at by 8 + 5 + 1 = 14.
        at += 8 + len + (len & 1);
    }
    // The walk stops at the data chunk, so a format chunk placed after it is never read and
    // channels, still 0, fails here.
    if (pcm == nullptr || (channels != 1 && channels != 2) || (bits != 8 && bits != 16) || rate == 0 ||
        rate > 192000)
        return false;
    out.Channels = channels;
    out.Bits = bits;
    out.Rate = static_cast<int>(rate);
    out.Data = pcm;
    // The division drops an incomplete last frame: 10 bytes of 16-bit stereo give 2 frames.
    out.Frames = pcmBytes / (std::size_t(channels) * (bits / 8));
    return true;
}

bool DecodePcmWave(const std::uint8_t* data, std::size_t size, TPcmWave& out) {
    out = {};
    TPcmLayout l;
    if (!ReadPcmLayout(data, size, l)) return false;
    const std::size_t sampleBytes = std::size_t(l.Bits / 8);
    const std::size_t frameBytes = std::size_t(l.Channels) * sampleBytes;
    out.Rate = l.Rate;
    out.Samples.resize(l.Frames);
    for (std::size_t f = 0; f < l.Frames; ++f) {
        float sum = 0;
        for (int c = 0; c < l.Channels; ++c) {
            const std::uint8_t* s = l.Data + f * frameBytes + std::size_t(c) * sampleBytes;
            // 8-bit samples are unsigned with silence at 128, so 0 becomes -1 and 255 becomes
            // 127/128; 16-bit ones are signed.
            sum += l.Bits == 8 ? (s[0] - 128) / 128.0f : static_cast<std::int16_t>(ReadLe16(s)) / 32768.0f;
        }
        out.Samples[f] = sum / l.Channels;
    }
    return true;
}

std::size_t ResampledFrames(std::size_t frames, int fromRate, int toRate) {
    if (fromRate <= 0 || toRate <= 0) return 0;
    return static_cast<std::size_t>(double(frames) * toRate / fromRate);
}

std::vector<std::int16_t> ResampleToS16(const TPcmWave& wave, int rate, int channels) {
    std::vector<std::int16_t> out;
    if (wave.Rate <= 0 || rate <= 0 || channels <= 0 || wave.Samples.empty()) return out;
    const std::size_t n = wave.Samples.size();
    const std::size_t frames = ResampledFrames(n, wave.Rate, rate);
    out.resize(frames * channels);
    const double step = double(wave.Rate) / rate;
    for (std::size_t f = 0; f < frames; ++f) {
        const double pos = f * step;
        const std::size_t i = static_cast<std::size_t>(pos);
        const double t = pos - i;
        // When upsampling, the last positions lie past the final sample, which is then repeated: 2
        // samples at double rate put frame 3 at 1.5, where both indexes clamp to 1.
        const float a = wave.Samples[std::min(i, n - 1)], b = wave.Samples[std::min(i + 1, n - 1)];
        const double v = std::clamp((a + (b - a) * t) * 32767.0, -32768.0, 32767.0);
        std::fill_n(out.begin() + static_cast<std::ptrdiff_t>(f * channels), channels,
                    static_cast<std::int16_t>(std::lround(v)));
    }
    return out;
}

}  // namespace zorvane
