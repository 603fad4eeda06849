// One call for the texts of all screens, so that no screen keeps the texts of an earlier catalogue.
#include "screens/texts.h"

#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/intro.h"
#include "screens/menus.h"
#include "screens/name_entry.h"
#include "screens/settings_screens.h"

namespace zorvane {

void TranslateScreens() {
    TranslateIntro();
    TranslateMenus();
    TranslateNameEntry();
    TranslateSettingsScreens();
    TranslateHelp();
    TranslateGameOver();
}

}  // namespace zorvane
