// Saving a whole file so that a crash at any moment leaves either the old file or the new one, never a torn
// one.
#pragma once
#include <sys/types.h>

#include <string>
#include <string_view>

namespace zorvane {

// DIFFERENCE(store-atomic-save): a crash or a full disk during a save leaves the old store, never half a one.
// Writes text to a temporary file, flushes it, renames it over the file and flushes the folder. Gives "" when
// done, else why not, naming the folder or the step that failed; the old file is then as it was. The folder
// of path is made (the user's alone) when missing. A link at path stays a link: the file it leads to is the
// one replaced, through a temporary file in that file's own folder, which is never made. Temporary files that
// an interrupted save left there are removed first.
std::string ReplaceFileAtomically(const std::string& path, std::string_view text);

// Holds the folder the links at path lead to, against every other holder of it, until the descriptor it
// gives is closed (-1: nothing is held, the folder is not there yet or takes no lock). Another holder is
// waited for a few seconds at most: one stopped in the middle of its save must not stop this one for good.
int HoldFolderOf(const std::string& path);

// Removes the temporary files that saves of file were killed in the middle of: regular files of owner named
// as a save names them, never one that a live save holds, never through a link.
void RemoveLeftoverTemps(const std::string& file, uid_t owner);

}  // namespace zorvane
