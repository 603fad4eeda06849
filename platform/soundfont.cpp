// The soundfont order: the player's own choice, then the small TimGM6mb, then whatever the system calls its
// default General MIDI soundfont.
#include "platform/soundfont.h"

namespace zorvane {

namespace {

constexpr const char* SystemFonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

}  // namespace

TSoundFontChoice ChooseSoundFont(const char* env, const std::function<bool(const std::string&)>& exists) {
    TSoundFontChoice c;
    if (env != nullptr && *env != 0) {
        // SDL_mixer splits the list at ':' and ';'; one font of it that exists is enough.
        const std::string list = env;
        std::size_t pos = 0;
        while (pos <= list.size()) {
            std::size_t end = list.find_first_of(":;", pos);
            if (end == std::string::npos) end = list.size();
            if (end > pos && exists(list.substr(pos, end - pos))) {
                c.Fonts = list;
                return c;
            }
            pos = end + 1;
        }
        c.Why = "SDL_SOUNDFONTS names no soundfont that can be read (" + list + ")";
        return c;
    }
    for (const char* f : SystemFonts) {
        if (exists(f)) {
            c.Fonts = f;
            return c;
        }
    }
    c.Why = "no General MIDI soundfont (install timgm6mb-soundfont, or set SDL_SOUNDFONTS)";
    return c;
}

}  // namespace zorvane
