// What a folder holds, as the picture chooser lists it: its sub-folders and the pictures in it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace zorvane {

struct TFolderEntry {
    std::string Name;  // as the file system has it (UTF-8 on a desktop)
    bool Folder = false;
    std::int64_t MTime = 0;  // seconds
};

// Whether the name ends as a picture's does: .jpg, .jpeg, .png, .webp, .bmp in any case.
bool PictureName(const std::string& name);

// The folders, then the pictures, of path, each group by name (letters compared without case), without
// the hidden ones (a leading dot). False, with why, when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<TFolderEntry>& entries, std::string& why);

// The folder above path ("/" stays "/").
std::string ParentFolder(const std::string& path);
// path and name joined by one slash.
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace zorvane
