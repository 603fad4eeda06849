// MD5, for the one place it is asked for: the freedesktop thumbnail cache names a thumbnail by the MD5 of
// its picture's URI.
#pragma once
#include <string>
#include <string_view>

namespace zorvane {

// The digest of the bytes as 32 lower-case hexadecimal digits.
std::string Md5Hex(std::string_view bytes);

}  // namespace zorvane
