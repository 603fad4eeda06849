// The files of assets/data, and the window icon, compiled into the executable.
#pragma once
#include <cstddef>
#include <string_view>

namespace zorvane {

struct TEmbeddedFile {
    const char* Name;
    const unsigned char* Data;
    std::size_t Size;
};

// Ends with an entry whose Name is nullptr.
extern const TEmbeddedFile EmbeddedFiles[];

// The embedded file of that name, or nullptr.
const TEmbeddedFile* FindEmbedded(std::string_view name);

// The application icon as a PNG, the desktop icon's 64 px size from data/icons, for the window to show.
extern const TEmbeddedFile WindowIcon;

}  // namespace zorvane
