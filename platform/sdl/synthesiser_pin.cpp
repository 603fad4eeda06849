// Keeps the MIDI synthesiser's library loaded until the process ends, once SDL_mixer has loaded it.
#include <dlfcn.h>

#include "platform/sdl/backends.h"

namespace zorvane {

// SDL_mixer 2.8 opens FluidSynth itself and closes it again at Mix_Quit. FluidSynth's OpenMP runtime keeps
// worker threads parked inside its own code, so unloading it under them crashes the process on its way out
// (seen at every third exit on Debian 13). Marking the library never-unloaded keeps it and what it needs in
// place; RTLD_NOLOAD loads nothing where the mixer has not loaded it, and where the mixer links it outright
// (SDL_mixer 2.6) it was never going to be unloaded anyway.
void PinSynthesiser() {
    static_cast<void>(::dlopen("libfluidsynth.so.3", RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE));
}

}  // namespace zorvane
