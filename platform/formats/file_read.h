// Reading a whole file that comes from outside: only a regular file (or a link to one), and never more than a
// limit that fits its kind.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zorvane {

enum class TFileRead : std::uint8_t {
    Read,     // bytes hold the whole file
    Missing,  // nothing by that name (a dangling link included): optional files are passed over in silence
    Refused,  // a folder, FIFO or device, larger than the limit, or unreadable
};

// Opens what is named for reading, with the checks below, and hands over the descriptor (the caller closes
// it): Read when fd is an open regular file, else Missing or Refused with why.
TFileRead OpenRegularFile(const std::string& path, int& fd, std::string& why);

// Refuses what is named if it is no regular file before opening it (opening a FIFO or device acts on it),
// opens without blocking (a FIFO swapped in cannot hang the game), checks on the opened file that it is a
// regular one of at most limit bytes, then reads at most limit + 1 bytes, so a file that grows meanwhile is
// still caught. Whatever is not Read comes with why: what happened, to follow the file's name in a message.
TFileRead ReadBoundedFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                          std::string& why);

// A size for a message: "1 MiB", "64 KiB", "300 bytes".
std::string SizeText(std::size_t bytes);

}  // namespace zorvane
