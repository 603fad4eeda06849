// The files of assets/data, compiled into the executable.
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

}  // namespace zorvane
