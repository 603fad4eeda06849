// The screens of a face of the player's own: choosing a picture (16), framing it in the window's opening
// (17) and naming it (18), reached from the victim screen's button or by dropping a picture onto the window.
#pragma once
#include <cstdint>
#include <string>

namespace zorvane {

void DrawPictureChooser();
void HoverPictureChooser(int x, int y);
void PressPictureChooser(int x, int y);

void DrawFaceFraming();
void HoverFaceFraming(int x, int y);
void PressFaceFraming(int x, int y);
void ReleaseFaceFraming(int x, int y);
void WheelFaceFraming(int x, int y, int notches);

void DrawFaceNaming();
void HoverFaceNaming(int x, int y);
void PressFaceNaming(int x, int y);
void EditFaceName(int key);

// The victim screen's way in: the chooser in the desktop's pictures folder.
void OpenPictureChooser();
// A file dropped onto the window: framed at once, or the chooser in its folder saying why it cannot be.
// Nothing happens while a game runs (or before the intro, or on the game-over screen).
void AddDroppedPicture(const std::string& path);
// The thumbnails timer's handler: makes one missing thumbnail of the chooser's page, and stops when none
// is left.
void MakeNextThumbnail();

// The chooser's first folder and the time each thumbnail took, for the tests and benchmarks.
extern std::string ChooserFolder;

void ResetOwnFacesScreensState();

}  // namespace zorvane
