// Fuzz target: the input-log reader must take any bytes without crashing, and what it accepts must
// read back the same after writing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/formats/replay_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvane;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const TReplayLog log = ParseReplayLog(text, nullptr);
    std::string again = "seed " + std::to_string(log.Seed) + "\n";
    for (const TTimedEvent& t : log.Events) again += FormatReplayEvent(t.At, t.Event) + "\n";
    if (log.HasEnd) again += std::to_string(log.EndAt) + " end\n";
    int errors = 0;
    const TReplayLog back = ParseReplayLog(again, [&errors](int, const std::string&) { ++errors; });
    if (errors != 0 || back.Events.size() != log.Events.size() || back.EndAt != log.EndAt) std::abort();
    return 0;
}
