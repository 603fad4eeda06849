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
// Hands the memory pages wholly inside these bytes of an embedded file back to the system. They are part
// of the executable's read-only image, so the next read takes them from the file again; meanwhile they do
// not count against the game's memory. Bytes that are not inside an embedded file are left alone.
void ReleaseEmbedded(const void* data, std::size_t size);
// The same for every embedded file.
void ReleaseAllEmbedded();

}  // namespace zorvane
