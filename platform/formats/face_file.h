// face.dxg: the file of extra victim faces that players make with zorvane-faces, its reader and its writer.
//
// Layout, every number little-endian:
//   magic     4 bytes  "ZVFC"
//   version   u16      1
//   count     u16      number of faces, 0 to 256
//   then, for each face:
//     nameLen     u8       0 to 64
//     name        nameLen bytes, Windows-1251, no control characters
//     transparent u8       0 or 1
//     key         u32      key colour 0x00BBGGRR (the top byte 0)
//     bmpLen      u32      at most 4 MiB
//     bmp         bmpLen bytes: a whole Windows bitmap file (any that TPicture reads), at most
//                 1024 x 1024 pixels
// Nothing may follow the last face, and the whole file is at most 8 MiB. The file comes from outside the
// game, so the reader checks every count and length against both its bound and the bytes actually left
// before it takes anything. A face is shown at 83 x 76: one of another size is scaled to cover that and
// cropped about its centre as soon as it is read, so the memory a file takes is bounded by the file, not by
// the sizes its faces claim.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/formats/color.h"
#include "platform/formats/picture.h"

namespace zorvane {

struct TFaceEntry {
    std::string Name;  // Windows-1251
    TPicture Picture;
    bool Transparent = false;
    TColor Key = clBlack;
};

constexpr char FaceFileMagic[4] = {'Z', 'V', 'F', 'C'};
constexpr std::uint16_t FaceFileVersion = 1;
constexpr std::size_t MaxFaceCount = 256;
constexpr std::size_t MaxFaceNameBytes = 64;
constexpr std::size_t MaxFaceBitmapBytes = std::size_t(4) << 20;
constexpr int MaxFaceSide = 1024;
// 256 faces as zorvane-faces writes them (83 x 76 at 24 bits) take about 5 MB.
constexpr std::size_t MaxFaceFileBytes = std::size_t(8) << 20;
constexpr int FaceWidth = 83, FaceHeight = 76;

// Reads a whole face file held in memory; every face comes out 83 x 76. On failure faces is left empty and
// error says why.
bool ReadFaceFile(const std::uint8_t* data, std::size_t size, std::vector<TFaceEntry>& faces,
                  std::string& error);
bool LoadFaceFile(const std::string& path, std::vector<TFaceEntry>& faces, std::string& error);

// Whether a name can stand in the file (length and characters), with the reason when it cannot.
bool ValidFaceName(const std::string& name, std::string& error);

// Writes the faces; false (with the reason) when one of them cannot be stored.
bool WriteFaceFile(const std::vector<TFaceEntry>& faces, std::vector<std::uint8_t>& out, std::string& error);
bool SaveFaceFile(const std::string& path, const std::vector<TFaceEntry>& faces, std::string& error);

}  // namespace zorvane
