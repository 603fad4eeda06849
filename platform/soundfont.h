// Which General MIDI soundfont the music plays with.
#pragma once
#include <functional>
#include <string>

namespace zorvane {

struct TSoundFontChoice {
    std::string Fonts;  // for Mix_SetSoundFonts: one path, or the variable's list; empty when there is none
    std::string Why;    // when there is none: what was looked for
};

// SDL_SOUNDFONTS when it is set (env, nullptr when unset); else TimGM6mb, small and quick to load; else the
// system's default General MIDI soundfont, as Debian's alternatives name it. exists tells whether a path
// is a file that can be read.
TSoundFontChoice ChooseSoundFont(const char* env, const std::function<bool(const std::string&)>& exists);

}  // namespace zorvane
