// Reading a MIDI file through before it is taken: small hand-made files, each with one fault.
#include "platform/formats/midi_check.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace zorvane {
namespace {

std::string Be32(unsigned long v) {
    return std::string{char(v >> 24), char(v >> 16 & 0xFF), char(v >> 8 & 0xFF), char(v & 0xFF)};
}

std::string Le32(unsigned long v) {
    return std::string{char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24)};
}

// A track chunk holding these event bytes.
std::string Track(const std::string& events) { return "MTrk" + Be32(events.size()) + events; }

// A format 0 file of one track holding these event bytes (the track's length says as many, or length).
std::string Midi(const std::string& events, int tracks = 1, long length = -1) {
    return "MThd" + Be32(6) + std::string{0, 0, 0, char(tracks), 0, 96} + "MTrk" +
           Be32(length < 0 ? events.size() : static_cast<unsigned long>(length)) + events;
}

std::string Riff(const std::string& smf) {
    return "RIFF" + Le32(12 + smf.size()) + "RMID" + "data" + Le32(smf.size()) + smf;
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

// The file format's own rules, each where a reader that got it wrong would take a broken file or refuse a
// good one. The tracks hold no end mark where the last event must end the track exactly: a data length
// read wrong then runs past the end, or leaves bytes over that are no event.
std::string MidiBytes(std::initializer_list<int> b) {
    std::string s;
    for (const int v : b) s.push_back(static_cast<char>(v));
    return s;
}

// A file of these track chunks (and other chunks) after a header of headerLength bytes.
std::string Smf(const std::string& chunks, int tracks, unsigned long headerLength = 6) {
    return "MThd" + Be32(headerLength) + std::string{0, 1, 0, char(tracks), 0, 96} +
           std::string(headerLength > 6 ? headerLength - 6 : 0, '\0') + chunks;
}

// A RIFF wrapping of these chunks, each (name, body) padded to an even length as RIFF requires.
std::string RiffOf(const std::vector<std::pair<std::string, std::string>>& chunks) {
    std::string body = "RMID";
    for (const auto& [name, bytes] : chunks)
        body += name + Le32(bytes.size()) + bytes + (bytes.size() % 2 ? "\x7F" : "");
    return "RIFF" + Le32(body.size()) + body;
}

const std::string OneTrack =
    Smf(Track(MidiBytes({0, 0x90, 60, 100, 0, 0xFF, 0x2F, 0})), 1);   // 22 + 8 bytes, even
const std::string OddTrack = Smf(Track(MidiBytes({0, 0xC0, 5})), 1);  // 25 bytes, odd

const TMidiCase FormatRules[] = {
    // Each channel message's data: two bytes for notes, key pressure, controllers and pitch bend; one for a
    // program change and channel pressure.
    {"NoteOffTwoDataBytes", Midi(MidiBytes({0, 0x81, 60, 0})), nullptr},
    {"NoteOnTwoDataBytes", Midi(MidiBytes({0, 0x9F, 60, 100})), nullptr},
    {"KeyPressureTwoDataBytes", Midi(MidiBytes({0, 0xA2, 60, 50})), nullptr},
    {"ControllerTwoDataBytes", Midi(MidiBytes({0, 0xB3, 7, 90})), nullptr},
    {"ProgramChangeOneDataByte", Midi(MidiBytes({0, 0xC4, 5})), nullptr},
    {"ChannelPressureOneDataByte", Midi(MidiBytes({0, 0xD5, 40})), nullptr},
    {"PitchBendTwoDataBytes", Midi(MidiBytes({0, 0xE6, 0, 64})), nullptr},
    {"NoteOnShortOfItsSecondByte", Midi(MidiBytes({0, 0x90, 60})), "track 1 is cut short"},
    {"PitchBendShortOfItsSecondByte", Midi(MidiBytes({0, 0xE0, 0})), "track 1 is cut short"},
    {"ProgramChangeWithNoByte", Midi(MidiBytes({0, 0xC0})), "track 1 is cut short"},
    // Running status: a data byte continues the last channel message, with that message's own length.
    {"RunningProgramChanges", Midi(MidiBytes({0, 0xC0, 5, 0, 6, 0, 7})), nullptr},
    {"RunningStatusFollowsTheLastChannelMessage", Midi(MidiBytes({0, 0x90, 60, 100, 0, 0xD0, 40, 0, 41})),
     nullptr},
    // A meta event or a system exclusive message (either form) ends running status.
    {"NoRunningStatusAfterAMetaEvent", Midi(MidiBytes({0, 0x90, 60, 100, 0, 0xFF, 0x01, 1, 'x', 0, 60, 0})),
     "track 1, byte 32: data 0x3C with no event before it"},
    {"NoRunningStatusAfterASysEx", Midi(MidiBytes({0, 0x90, 60, 100, 0, 0xF0, 2, 0x7E, 0xF7, 0, 60, 0})),
     "track 1, byte 32: data 0x3C with no event before it"},
    {"NoRunningStatusAfterAnEscape", Midi(MidiBytes({0, 0x90, 60, 100, 0, 0xF7, 1, 0xF8, 0, 60, 0})),
     "track 1, byte 31: data 0x3C with no event before it"},
    {"AChannelMessageAfterAMetaEventStartsItAgain",
     Midi(MidiBytes({0, 0x90, 60, 100, 0, 0xFF, 0x01, 0, 0, 0x90, 60, 0, 0, 61, 0})), nullptr},
    // Nor does it carry from one track into the next.
    {"NoRunningStatusIntoTheNextTrack",
     Smf(Track(MidiBytes({0, 0x90, 60, 100})) + Track(MidiBytes({0, 60, 0})), 2),
     "track 2, byte 35: data 0x3C with no event before it"},
    // Real-time and system common messages belong to the wire: a file carries them only inside an escape
    // (0xF7 and a length), never as events of their own.
    {"RealTimeClockIsNoFileEvent", Midi(MidiBytes({0, 0x90, 60, 100, 0, 0xF8, 0, 60, 0})),
     "track 1, byte 27: 0xF8 is no MIDI file event"},
    {"ActiveSensingIsNoFileEvent", Midi(MidiBytes({0, 0xFE})),
     "track 1, byte 23: 0xFE is no MIDI file event"},
    {"SongPositionIsNoFileEvent", Midi(MidiBytes({0, 0xF2, 0, 0})),
     "track 1, byte 23: 0xF2 is no MIDI file event"},
    {"RealTimeInsideAnEscape", Midi(MidiBytes({0, 0xF7, 1, 0xF8, 0, 0xF7, 1, 0xFC})), nullptr},
    // The header's length says where the first chunk starts: longer headers are read past, shorter ones
    // are not whole.
    {"HeaderOfEightBytes", Smf(Track(MidiBytes({0, 0xC0, 5})), 1, 8), nullptr},
    {"HeaderOfSevenBytes", Smf(Track(MidiBytes({0, 0xC0, 5})), 1, 7), nullptr},
    {"HeaderOfFiveBytes", "MThd" + Be32(5) + MidiBytes({0, 0, 0, 1, 0, 96}) + Track(MidiBytes({0, 0xC0, 5})),
     "no whole MIDI header"},
    {"HeaderLongerThanTheFile", Smf(Track(MidiBytes({0, 0xC0, 5})), 1, 6).replace(4, 4, Be32(1000)),
     "1 tracks announced, 0 there"},
    // In a RIFF wrapping every chunk is padded to an even length; the standard file is the "data" chunk.
    {"RiffDataAfterAnOddChunk", RiffOf({{"LIST", "abc"}, {"data", OneTrack}}), nullptr},
    {"RiffOddDataChunk", RiffOf({{"data", OddTrack}}), nullptr},
    {"RiffOddDataAfterAnOddChunk", RiffOf({{"INFO", "a"}, {"data", OddTrack}, {"LIST", "xyz"}}), nullptr},
    {"RiffDataChunkCutShort", RiffOf({{"data", OneTrack}}).substr(0, 12 + 8 + 25), "track 1 is cut short"},
    {"RiffWithNoDataChunk", RiffOf({{"LIST", "abc"}}), "no MIDI data in its RIFF wrapping"},
    {"RiffWithAFaultInItsData", RiffOf({{"LIST", "abc"}, {"data", Smf(Track(MidiBytes({0, 0xF4})), 1)}}),
     "track 1, byte 23: 0xF4 is no MIDI file event"},
};

INSTANTIATE_TEST_SUITE_P(FormatRules, MidiCheck, ::testing::ValuesIn(FormatRules),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace zorvane
