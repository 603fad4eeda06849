// Saving a whole file so that a crash at any moment leaves either the old file or the new one, never a torn one.
#pragma once
#include <string>
#include <string_view>

namespace zorvane {

// Writes text to a temporary file in the folder of path (made, the user's alone, when missing), flushes it, renames
// it over path and flushes the folder. Gives "" when done, else why not; the old file is then as it was.
std::string ReplaceFileAtomically(const std::string& path, std::string_view text);

}  // namespace zorvane
