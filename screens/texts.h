// The texts of every screen in the language of the run, put in place once when the catalogue changes.
#pragma once

namespace zorvane {

// Takes every screen's texts from the current catalogue (the originals without one). Called at start once
// the language is chosen, and by the state reset.
void TranslateScreens();

}  // namespace zorvane
