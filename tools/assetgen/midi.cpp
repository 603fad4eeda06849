// The background tune: eight bars in C major for marimba, bass and drums, written as a format-0 MIDI file.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "tools/assetgen/sounds.h"

namespace zorvane::gen {

namespace {

// One message at an absolute tick. Delta times are worked out only when the track is written,
// after sorting, so the parts can be added one after another although they sound together.
struct TEvent {
    std::uint32_t At;
    int Order;  // note-offs before note-ons at the same tick
    std::vector<std::uint8_t> Bytes;
};

constexpr std::uint32_t Quarter = 480, Eighth = 240;

// Adds the note-on and its note-off as a pair. The channel is OR-ed into the low half of the
// status byte, so it must stay within 0 to 15.
void Note(std::vector<TEvent>& ev, std::uint32_t at, std::uint32_t len, int channel, int key, int velocity) {
    ev.push_back({at, 1, {std::uint8_t(0x90 | channel), std::uint8_t(key), std::uint8_t(velocity)}});
    ev.push_back({at + len, 0, {std::uint8_t(0x80 | channel), std::uint8_t(key), 0}});
}

// Seven bits to a byte, high group first, with the top bit set on all but the last byte. The
// groups come out of v low end first, hence the buffer emptied backwards: 480 gives 0x60, then
// 0x83, and is written as 83 60.
void VarLen(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t buf[5];
    int n = 0;
    buf[n++] = v & 0x7F;
    while (v >>= 7) buf[n++] = std::uint8_t(0x80 | (v & 0x7F));
    while (n) out.push_back(buf[--n]);
}

}  // namespace

std::vector<std::uint8_t> MusicFile() {
    std::vector<TEvent> ev;
    // Tempo 150 beats a minute; programs: marimba, fingered bass.
    ev.push_back({0, 0, {0xFF, 0x51, 0x03, 0x06, 0x1A, 0x80}});
    ev.push_back({0, 0, {0xC0, 12}});
    ev.push_back({0, 0, {0xC1, 33}});
    ev.push_back({0, 0, {0xB0, 7, 110}});
    ev.push_back({0, 0, {0xB1, 7, 100}});
    ev.push_back({0, 0, {0xB9, 7, 80}});
    // Melody: (key, length in eighths); 0 is a rest.
    const int melody[][2] = {
        {76, 1}, {79, 1}, {84, 1}, {79, 1}, {81, 1}, {79, 1}, {76, 1}, {79, 1},  // C
        {81, 1}, {84, 1}, {88, 1}, {84, 1}, {83, 1}, {81, 1}, {76, 1}, {81, 1},  // Am
        {77, 1}, {81, 1}, {84, 1}, {81, 1}, {79, 1}, {77, 1}, {74, 1}, {77, 1},  // F
        {79, 1}, {83, 1}, {86, 1}, {83, 1}, {84, 2}, {83, 2},                    // G
        {84, 2}, {79, 1}, {76, 1}, {79, 2}, {72, 2},                             // C
        {81, 2}, {76, 1}, {72, 1}, {76, 2}, {69, 2},                             // Am
        {77, 1}, {79, 1}, {81, 1}, {84, 1}, {86, 2}, {84, 2},                    // F
        {83, 1}, {81, 1}, {79, 1}, {74, 1}, {72, 4},                             // G, home
    };
    std::uint32_t t = 0;
    for (auto& m : melody) {
        // Released 20 ticks early, so that a repeated key is struck afresh; an eighth sounds for
        // 220 ticks. A rest only moves the time on.
        if (m[0]) Note(ev, t, m[1] * Eighth - 20, 0, m[0], 100);
        t += m[1] * Eighth;
    }
    // The melody sets the length: 64 eighths make 15360 ticks, the same as the bass loop's eight
    // bars of four quarters. Change one and the other must follow.
    const std::uint32_t end = t;
    const int roots[] = {48, 45, 41, 43, 48, 45, 41, 43};
    for (int bar = 0; bar < 8; ++bar)
        for (int beat = 0; beat < 4; ++beat)
            Note(ev, (bar * 4 + beat) * Quarter, Quarter - 40, 1, roots[bar] + (beat % 2 ? 7 : 0),
                 beat == 0 ? 105 : 90);
    // Channel 9 is General MIDI's percussion channel, where the key picks the drum.
    for (std::uint32_t at = 0; at < end; at += Eighth) {
        const std::uint32_t beat = at / Quarter;
        Note(ev, at, 60, 9, 42, at % Quarter ? 55 : 75);  // closed hi-hat
        if (at % Quarter == 0) Note(ev, at, 80, 9, beat % 2 ? 38 : 36, 100);
    }
    // The setup messages have order 0, so they precede the notes of tick 0, and the stable sort
    // keeps them in the order they were added.
    std::stable_sort(ev.begin(), ev.end(), [](const TEvent& a, const TEvent& b) {
        return a.At != b.At ? a.At < b.At : a.Order < b.Order;
    });
    std::vector<std::uint8_t> track;
    std::uint32_t last = 0;
    for (const TEvent& e : ev) {
        // Both lines clamp alike, so the unsigned difference cannot wrap below zero.
        VarLen(track, std::min(e.At, end) - last);
        last = std::min(e.At, end);
        track.insert(track.end(), e.Bytes.begin(), e.Bytes.end());
    }
    // The last note ends at 15340; these 20 ticks fill up the final bar.
    VarLen(track, end - last);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<std::uint8_t> out = {
        'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, std::uint8_t(Quarter >> 8), std::uint8_t(Quarter & 0xFF),
        'M', 'T', 'r', 'k'};
    const std::uint32_t len = std::uint32_t(track.size());
    // The chunk length is big-endian and counts the track data alone, so the track has to be
    // complete first.
    for (int i = 3; i >= 0; --i) out.push_back(std::uint8_t(len >> (8 * i)));
    out.insert(out.end(), track.begin(), track.end());
    return out;
}

}  // namespace zorvane::gen
