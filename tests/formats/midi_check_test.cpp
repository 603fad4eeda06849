// Reading a MIDI file through before it is taken: small hand-made files, each with one fault.
#include "platform/formats/midi_check.h"

#include <gtest/gtest.h>

#include <string>

namespace zorvane {
namespace {

// A format 0 file of one track holding these event bytes (the track's length says as many, or length).
std::string Midi(const std::string& events, int tracks = 1, long length = -1) {
    // MIDI numbers are big-endian: 400, the false length used below, becomes 00 00 01 90.
    const auto be32 = [](unsigned long v) {
        return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
    };
    // The header takes 14 bytes and the track's tag and length 8, so the events start at offset
    // 22, from which the byte numbers in the expected messages follow. Only one track is written,
    // whatever number is announced.
    return "MThd" + be32(6) + std::string{0, 0, 0, char(tracks), 0, 96} + "MTrk" +
           be32(length < 0 ? events.size() : static_cast<unsigned long>(length)) + events;
}

// Wraps the file in a RIFF container. Its outer size counts the form type, the data tag and the
// data length, 12 bytes, besides the file itself.
std::string Riff(const std::string& smf) {
    const auto le32 = [](unsigned long v) {
        // Low byte first, the reverse of be32: RIFF sizes are little-endian.
        return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
    };
    return "RIFF" + le32(12 + smf.size()) + "RMID" + "data" + le32(smf.size()) + smf;
}

// The end-of-track event after a zero delta. The length is given because the string would
// otherwise stop at its first zero byte.
const std::string End = std::string("\x00\xFF\x2F\x00", 4);
// Note on, then note off 0x30 ticks later; both carry their own status byte.
const std::string Note = std::string("\x00\x90\x3C\x64\x30\x80\x3C\x00", 8);

struct TMidiCase {
    const char* Name;
    std::string Bytes;
    const char* Why;  // nullptr: taken
};

class MidiCheck : public ::testing::TestWithParam<TMidiCase> {};

TEST_P(MidiCheck, TakesWhatPlaysAndSaysWhereTheFaultIs) {
    const TMidiCase& c = GetParam();
    std::string why;
    const bool ok = CheckMidiFile(reinterpret_cast<const std::uint8_t*>(c.Bytes.data()), c.Bytes.size(), why);
    if (c.Why == nullptr) {
        EXPECT_TRUE(ok) << why;
    } else {
        EXPECT_FALSE(ok);
        // The whole text is compared, so the position and byte value named in it are part of the
        // contract.
        EXPECT_EQ(why, c.Why);
    }
}

// Offsets count from 0 at the start of the file: 0xF4 is the sixth event byte, 22 + 5 = 27, and
// the stray 0x3C the second, 22 + 1 = 23. The foreign chunk is inserted at 14, between header and
// track.
const TMidiCase MidiCases[] = {
    {"ANote", Midi(Note + End), nullptr},
    {"RunningStatus", Midi(std::string("\x00\x90\x3C\x64\x10\x3C\x00", 7) + End), nullptr},
    {"MetaAndSysEx", Midi(std::string("\x00\xFF\x03\x02hi\x00\xF0\x02\x7E\xF7", 11) + Note + End), nullptr},
    {"OtherChunkPassedOver", Midi(Note + End).insert(14, std::string("XFIH\0\0\0\2ab", 10)), nullptr},
    {"TrackEndsWithoutItsMark", Midi(Note), nullptr},
    {"InRiff", Riff(Midi(Note + End)), nullptr},
    {"IllegalStatus", Midi(std::string("\x00\x90\x3C\x64\x30\xF4\x3C\x00", 8) + End),
     "track 1, byte 27: 0xF4 is no MIDI file event"},
    {"DataWithNoEvent", Midi(std::string("\x00\x3C\x64", 3) + End),
     "track 1, byte 23: data 0x3C with no event before it"},
    {"FileCutShort", Midi(Note + End, 1, 400), "track 1 is cut short"},
    {"EventCutShort", Midi(std::string("\x00\x90\x3C", 3)), "track 1 is cut short"},
    {"MetaCutShort", Midi(std::string("\x00\xFF\x03\x09hi", 6)), "track 1 is cut short"},
    {"TrackMissing", Midi(Note + End, 2), "2 tracks announced, 1 there"},
    {"NoTrack", Midi("", 0).substr(0, 14), "no track in it"},
    {"HeaderCutShort", std::string("MThd\0\0\0\6\0\0", 10), "no whole MIDI header"},
    {"InRiffWithAFault", Riff(Midi(Note + End, 1, 400)), "track 1 is cut short"},
};

// The case name becomes part of the test name, so it must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, MidiCheck, ::testing::ValuesIn(MidiCases),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace zorvane
