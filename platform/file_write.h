// Writing a file whole or not at all, for outputs the player asked for (the pictures of --dump).
#pragma once
#include <string>
#include <string_view>

namespace zorvane {

// Every byte of text to the file descriptor, through short writes and interrupted ones that wrote nothing;
// false at the first write that fails (errno says why).
bool WriteAll(int fd, std::string_view text);

// Writes bytes as the file at path, made or emptied first. Gives "" when done, else why not; a regular file
// that could not be written whole is then removed, so no part of one is left (a FIFO or a device there is
// left as it was).
std::string WriteWholeFile(const std::string& path, std::string_view bytes);

}  // namespace zorvane
