// The parts of the worded pictures in the other languages, written beside the originals.
#pragma once
#include <string>

namespace zorvane::gen {

// Writes every part of the catalogue's translated parts into dataDir; the number of parts that failed. A
// translation that changes its picture outside its parts fails, and says where.
int WriteTranslations(const std::string& dataDir);

}  // namespace zorvane::gen
