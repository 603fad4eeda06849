// Where the game's window goes on its monitor when it is a window: its size, shrunk to fit, and centred.
#pragma once
#include <cstdint>

#include "platform/surface.h"

namespace zorvane {

// What a window manager's frame adds around a window's own pixels, in pixels a side.
struct TFrame {
    int Top = 0, Left = 0, Bottom = 0, Right = 0;
};

inline bool operator==(const TFrame& a, const TFrame& b) {
    return a.Top == b.Top && a.Left == b.Left && a.Bottom == b.Bottom && a.Right == b.Right;
}

// The window's own pixels for a window of w x h in area (the part of the monitor that panels leave free),
// with the frame around it: as asked where that fits, else shrunk with its shape kept until window and frame
// fit; centred in the area, frame included. An area too small even for the frame gives the window 1 x 1.
TRect PlaceWindowIn(const TRect& area, const TFrame& frame, int w, int h);

// News of where a window the game placed now stands, and what the game asked of it.
struct TPlaceNews {
    TRect Now;         // where the window stands
    TRect Asked;       // where the game last put it
    TRect Before;      // where it stood when the game began placing it (the full screen it left)
    TRect Place;       // where the frame known now puts it
    int Attempts = 0;  // how often the game has put it
    bool FrameKnown = false;
};
// What the game does then: waits for more news, puts the window at Place again, or ends the placing, the
// window where it belongs (Placed) or left where someone else put it (LeftBe).
enum class TPlaceStep : std::uint8_t { Wait, PlaceAgain, Placed, LeftBe };
TPlaceStep NextPlaceStep(const TPlaceNews& news);

}  // namespace zorvane
