// Writing one file of the generator's output, with one line on stderr when it cannot be written.
#pragma once
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace zorvane::gen {

inline bool WriteFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) std::fprintf(stderr, "assetgen: %s: cannot be written\n", path.c_str());
    return bool(out);
}

}  // namespace zorvane::gen
