// The asset catalogue: fills the five image lists and the wave list, and the start-up steps that pick up
// extra faces and the music file from the working directory or the data folders.
#pragma once
#include <cstddef>
#include <string_view>

#include "platform/formats/text1251.h"
#include "platform/translation.h"

namespace zorvane {

class TFormMain;
class TDXImageList;
class TDXWaveList;

// Fills DXList, DXDigit, DXWeapon, DXFace (the built-in face), DXHelp and DXWave from the embedded files.
// It does not attach DXWave to DXSound; the form does that once its sound output exists.
void LoadCatalogue(TFormMain& form);
// The start-up steps run by FormCreate: sound detached when off, face.dxg, face.bmp, the FaceIndex clamp,
// music.mid.
void CatalogueStartup(TFormMain& form);

// The pieces, on bare lists, so that they can be used without a whole window.
void LoadCataloguePictures(TDXImageList& list, TDXImageList& digit, TDXImageList& weapon, TDXImageList& face,
                           TDXImageList& help);
void LoadCatalogueWaves(TDXWaveList& wave);
// Steps 2 and 3: face.dxg replaces the faces (unless it holds none), face.bmp of 83 x 76 is appended. A file
// that exists but cannot be read is skipped with one line on stderr.
void LoadOptionalFaces(TDXImageList& faces);

// face.bmp holds one 83 x 76 face: about 26 KB at 32 bits with the largest header. The limit leaves room for
// what paint programs add (an embedded colour profile, a gap before the pixels); past it, it is not one.
inline constexpr std::size_t MaxFaceBmpBytes = std::size_t(1) << 20;
// The name given to the face taken from face.bmp (Windows-1251); shown translated, as the built-in face's.
// TRANSLATORS: the name shown on the victim screen for the face read from the file face.bmp.
inline constexpr std::string_view FaceBmpName = N_("ЗАГРУЖЕНО ИЗ FACE.BMP"_w);

}  // namespace zorvane
