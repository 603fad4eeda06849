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
    // The settings store's file: the user's own in the game (RegistryFilePath), a folder of its own in a
    // replay, the test's in a test. "" when there is no home folder to keep one in.
    std::string SettingsFile;
    // The faces the player added in the game: $XDG_DATA_HOME/zorvane/own-faces.dxg in the game, the test's
    // in a test, "" in a replay (whose saves of a face fail, and which shows no faces of the player's).
    std::string OwnFacesFile;
};

// Puts the platform's module state back to its program-start value: no random source and no cursor source
// (the form sets both at its creation and takes them back at its end), the language Russian without a
// catalogue, the font engine closed until its next use, the sound device closed and its module's state as at
// start. The game's reset calls it.
void ResetPlatformState();
// The installed backends' share of that reset (the real sound device's module state), which the platform
// calls without knowing the backends.
void UseBackendReset(void (*reset)());

}  // namespace zorvane
