// Fuzz target: the message catalogue reader on any bytes; what it reads lies inside the bytes it was given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/formats/mo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvane;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::vector<TMoMessage> messages;
    std::string why;
    const bool ok = ParseMoFile(bytes, messages, why);
    if (ok != why.empty() || (!ok && !messages.empty())) std::abort();
    std::size_t total = 0;
    for (const TMoMessage& m : messages) {
        if (m.Id.empty() || m.Translation.empty()) std::abort();
        total += m.Id.size() + m.Translation.size();
    }
    if (total > size) std::abort();
    return 0;
}
