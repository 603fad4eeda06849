// The input the window delivers, in back-surface coordinates, as the game and the input log both hold it.
#pragma once
#include <cstdint>
#include <string>

namespace zorvane {

enum class TEventKind : std::uint8_t {
    MouseDown,  // Button: 1 left, 2 middle, 3 right
    MouseMove,
    KeyPress,  // Key: a Windows-1251 code (8 Backspace, 9 Tab, 13 Enter, 27 Escape, 1..26 Ctrl+letter);
               // -1 for a character outside the set, which still counts as typed
    Close,     // the system's close command
    Resize,    // the window's size changed (minimised or resized by the system)
    Repaint,   // the window must show the back surface again
    MusicFinished,
    SurfaceLost,  // the display lost its surfaces and must prepare them again
    Mark,         // a replay log's request to write the back surface out
    MouseUp,      // Button as for MouseDown: the end of a drag
    Wheel,        // the mouse wheel at (X, Y): Key notches, away from the player positive
    Drop,         // a file dropped onto the window from a file manager: Path
};

// The back surface's size, which every position an event carries lies in (TDXDraw's surface).
inline constexpr int BackSurfaceWidth = 1024, BackSurfaceHeight = 768;

struct TEvent {
    TEventKind Kind = TEventKind::MouseMove;
    int X = 0, Y = 0;
    int Button = 1;
    int Key = 0;
    std::string Path;  // Drop: the file, as the file system names it
};

// An event at its time: one line of an input log, one step of a test's script.
struct TTimedEvent {
    std::uint64_t At = 0;  // milliseconds since the start of the run (on the manual clock when replayed)
    TEvent Event;
};

}  // namespace zorvane
