// The faces the player added in the game: kept in a face file of their own under the data folder, listed in
// DXFace after the faces the game's rules give (the built-in one or face.dxg's, then face.bmp).
#pragma once
#include <string>

#include "platform/image_list.h"

namespace zorvane {

// The file they are kept in, given by the program's start ("" keeps none: every save fails).
extern std::string OwnFacesFile;
// The DXFace index of the first of them: the number of faces the rules gave.
extern int OwnFacesFirst;

// Appends the faces of OwnFacesFile to faces; a file that cannot be used gets one line and is left alone
// (it is not overwritten until the player adds or removes a face).
void LoadOwnFaces(TDXImageList& faces);
// Whether DXFace item index is one of the player's.
bool IsOwnFace(const TDXImageList& faces, int index);
// DIFFERENCE(own-faces): the player's faces are saved whole, by way of a temporary file, before the list
// changes: a failed save leaves the file and the list as they were, and false with why.
bool AddOwnFace(TDXImageList& faces, std::string name, TPicture face, std::string& why);
bool RemoveOwnFace(TDXImageList& faces, int index, std::string& why);

void ResetOwnFacesState();

}  // namespace zorvane
