// The asset catalogue: fills the five image lists and the wave list, and the start-up steps that pick up
// extra faces and the music file from the working directory.
#pragma once

namespace zorvane {

class TFormMain;

// Fills DXList, DXDigit, DXWeapon, DXFace (the built-in face) and DXWave from the embedded files.
void LoadCatalogue(TFormMain& form);
// The start-up steps run by FormCreate: sound detached when off, face.dxg, face.bmp, the FaceIndex clamp,
// music.mid.
void CatalogueStartup(TFormMain& form);

}  // namespace zorvane
