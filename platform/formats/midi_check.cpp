// The structure of a standard MIDI file: header, track chunks, and the events in each track.
#include "platform/formats/midi_check.h"

#include <algorithm>
#include <cstdio>

namespace zorvane {

namespace {

std::uint32_t Be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

std::string Hex(unsigned v) {
    char b[8];
    std::snprintf(b, sizeof b, "0x%02X", v);
    return b;
}

// Reads a variable-length number (at most four bytes) at p, not past end; false when it runs off or is
// longer than four bytes.
bool Vlq(const std::uint8_t*& p, const std::uint8_t* end, std::uint32_t& v) {
    v = 0;
    for (int i = 0; i < 4; ++i) {
        if (p >= end) return false;
        const std::uint8_t b = *p++;
        v = v << 7 | (b & 0x7F);
        if ((b & 0x80) == 0) return true;
    }
    return false;
}

// The events of one track, from p to end; why names the track and the byte of the file.
bool CheckTrack(const std::uint8_t* file, const std::uint8_t* p, const std::uint8_t* end, int track,
                std::string& why) {
    const std::string name = "track " + std::to_string(track);
    const auto cut = [&] {
        why = name + " is cut short";
        return false;
    };
    unsigned running = 0;  // the status a data byte continues, 0 when none may
    while (p < end) {
        std::uint32_t delta = 0;
        if (!Vlq(p, end, delta) || p >= end) return cut();
        const std::size_t at = static_cast<std::size_t>(p - file);
        unsigned status = *p;
        if (status < 0x80) {
            if (running == 0) {
                why = name + ", byte " + std::to_string(at) + ": data " + Hex(status) +
                      " with no event before it";
                return false;
            }
            status = running;
        } else {
            ++p;
        }
        if (status < 0xF0) {
            running = status;
            const int data = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (end - p < data) return cut();
            p += data;
        } else if (status == 0xF0 || status == 0xF7 || status == 0xFF) {
            running = 0;
            unsigned type = 0;
            if (status == 0xFF) {
                if (p >= end) return cut();
                type = *p++;
            }
            std::uint32_t length = 0;
            if (!Vlq(p, end, length) || static_cast<std::uint32_t>(end - p) < length) return cut();
            p += length;
            if (status == 0xFF && type == 0x2F) return true;  // the end of the track: the rest is not read
        } else {
            why = name + ", byte " + std::to_string(at) + ": " + Hex(status) + " is no MIDI file event";
            return false;
        }
    }
    return true;
}

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
}

}  // namespace

bool CheckMidiFile(const std::uint8_t* data, std::size_t size, std::string& why) {
    if (size >= 12 && Be32(data) == 0x52494646 && Be32(data + 8) == 0x524D4944) {  // "RIFF" ... "RMID"
        // The standard file is the "data" chunk of the wrapping.
        for (std::size_t pos = 12; pos <= size && size - pos >= 8;) {
            const std::size_t length = Le32(data + pos + 4);
            if (Be32(data + pos) == 0x64617461) {  // "data"
                pos += 8;
                return CheckMidiFile(data + pos, std::min(length, size - pos), why);
            }
            pos += 8 + length + (length & 1);
        }
        why = "no MIDI data in its RIFF wrapping";
        return false;
    }
    if (size < 14 || Be32(data) != 0x4D546864 || Be32(data + 4) < 6) {  // "MThd", a header of 6 bytes or more
        why = "no whole MIDI header";
        return false;
    }
    const std::size_t tracks = std::size_t(data[10]) << 8 | data[11];
    if (tracks == 0) {
        why = "no track in it";
        return false;
    }
    std::size_t pos = 8 + Be32(data + 4);
    for (std::size_t t = 1; t <= tracks;) {
        if (pos > size || size - pos < 8) {
            why = std::to_string(tracks) + " tracks announced, " + std::to_string(t - 1) + " there";
            return false;
        }
        const std::uint32_t length = Be32(data + pos + 4);
        const bool isTrack = Be32(data + pos) == 0x4D54726B;  // "MTrk"; other chunks are passed over
        pos += 8;
        if (size - pos < length) {
            why = isTrack ? "track " + std::to_string(t) + " is cut short" : "cut short";
            return false;
        }
        if (isTrack && !CheckTrack(data, data + pos, data + pos + length, static_cast<int>(t++), why))
            return false;
        pos += length;
    }
    return true;
}

}  // namespace zorvane
