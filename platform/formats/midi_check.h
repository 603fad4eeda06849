// Reading a standard MIDI file through once, as the synthesiser will, before it is handed a tune it cannot
// play: such a file is then skipped at start with one line, the next place's tune taking its turn, instead
// of being restarted and refused every time the menu asks for music.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace zorvane {

// True when every track the header announces is there in full and each of its events is one a MIDI file may
// hold; else false, with why saying what and where ("track 2 is cut short", "track 1, byte 40: 0xF4 is no
// MIDI event"). Only the file's structure is judged: what the notes sound like is the synthesiser's.
bool CheckMidiFile(const std::uint8_t* data, std::size_t size, std::string& why);

}  // namespace zorvane
