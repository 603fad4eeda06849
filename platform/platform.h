// The backends one run of the game uses: real ones over SDL, or headless ones for tests and replays.
#pragma once
#include <memory>
#include <string>

#include "platform/calendar.h"
#include "platform/display.h"
#include "platform/events.h"
#include "platform/music.h"
#include "platform/random.h"
#include "platform/sound.h"

namespace zorvane {

struct TPlatform {
    IDisplayBackend* Display = nullptr;
    IEventSource* Events = nullptr;
    IClock* Clock = nullptr;
    ISoundBackend* Sound = nullptr;  // nullptr: no sound device, every effect is silent
    IMusicBackend* Music = nullptr;
    TRandomSource* Random = nullptr;
    ICalendar* Calendar = nullptr;  // nullptr: the system's local date and time
};

}  // namespace zorvane
