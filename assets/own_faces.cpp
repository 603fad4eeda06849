// The player's own faces: read once at start-up, written whole at every change.
#include "assets/own_faces.h"

#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/atomic_file.h"
#include "platform/formats/face_file.h"
#include "platform/formats/file_read.h"

namespace zorvane {

// Keeps the player's faces as the tail of the face list, from OwnFacesFirst to the end, and
// mirrors that tail in one file. LoadOwnFaces has to run once the other faces are in the list,
// since it takes the boundary from the list's length. Adding and removing build the new tail with
// Entries, write it with Save, and change the list only when that succeeds.
std::string OwnFacesFile;
int OwnFacesFirst = 0;

void ResetOwnFacesState() {
    OwnFacesFile.clear();
    OwnFacesFirst = 0;
}

namespace {

// The faces from OwnFacesFirst on, with one left out (skip) and one more at the end (extra).
std::vector<TFaceEntry> Entries(const TDXImageList& faces, int skip, const TFaceEntry* extra) {
    // A skip of -1 matches no index, so nothing is left out.
    std::vector<TFaceEntry> out;
    for (int i = OwnFacesFirst; i < faces.Count(); ++i) {
        if (i == skip) continue;
        const TPictureItem& item = faces.Items[std::size_t(i)];
        out.push_back({item.Name, item.Picture, item.Transparent, item.TransparentColor});
    }
    if (extra) out.push_back(*extra);
    return out;
}

bool Save(const std::vector<TFaceEntry>& entries, std::string& why) {
    if (OwnFacesFile.empty()) {
        why = "there is no home folder to keep them in";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    // Encoded fully in memory first, so faces that cannot be written leave the old file untouched.
    if (!WriteFaceFile(entries, bytes, why)) return false;
    // An empty text back means success.
    why = ReplaceFileAtomically(OwnFacesFile,
                                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return why.empty();
}

}  // namespace

void LoadOwnFaces(TDXImageList& faces) {
    // Set before any return, so faces added later count as the player's even if no file was read.
    OwnFacesFirst = faces.Count();
    if (OwnFacesFile.empty()) return;
    std::vector<std::uint8_t> bytes;
    std::vector<TFaceEntry> read;
    std::string why;
    // None yet is the usual case: nothing to say.
    const TFileRead got = ReadBoundedFile(OwnFacesFile, MaxFaceFileBytes, bytes, why);
    if (got == TFileRead::Missing) return;
    if (got != TFileRead::Read || !ReadFaceFile(bytes.data(), bytes.size(), read, why)) {
        std::fprintf(stderr, "zorvane: %s: %s; the faces you added are not shown\n", OwnFacesFile.c_str(),
                     why.c_str());
        return;
    }
    for (TFaceEntry& f : read) faces.Add(std::move(f.Name), std::move(f.Picture), f.Transparent, f.Key);
}

// With 2 given faces and 4 in all, 2 and 3 are the player's.
bool IsOwnFace(const TDXImageList& faces, int index) {
    return index >= OwnFacesFirst && index < faces.Count();
}

bool AddOwnFace(TDXImageList& faces, std::string name, TPicture face, std::string& why) {
    if (faces.Count() - OwnFacesFirst >= int(MaxFaceCount)) {
        why = "there are " + std::to_string(MaxFaceCount) + " already, as many as one face file holds";
        return false;
    }
    // Copies name and face, which are still needed for the list below.
    const TFaceEntry entry{name, face, false, clBlack};
    if (!Save(Entries(faces, -1, &entry), why)) return false;
    faces.Add(std::move(name), std::move(face), false, clBlack);
    return true;
}

bool RemoveOwnFace(TDXImageList& faces, int index, std::string& why) {
    if (!IsOwnFace(faces, index)) {
        why = "not a face you added";
        return false;
    }
    if (!Save(Entries(faces, index, nullptr), why)) return false;
    faces.Delete(index);
    return true;
}

}  // namespace zorvane
