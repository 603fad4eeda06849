// XXH64, a fast 64-bit hash with full avalanche: what the window keeps of each row it sent.
#pragma once
#include <cstddef>
#include <cstdint>

namespace zorvane {

// XXH64 of size bytes (seed 0): the published algorithm, bytes read little-endian whatever the machine.
std::uint64_t Hash64(const void* data, std::size_t size);

}  // namespace zorvane
