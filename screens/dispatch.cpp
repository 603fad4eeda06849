// Drawscr, Movescr, Mprsscr and keyscr: the screen table.
#include "screens/dispatch.h"

#include "screens/game.h"
#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/intro.h"
#include "screens/menus.h"
#include "screens/name_entry.h"
#include "screens/settings_screens.h"
#include "screens/screen_state.h"

namespace zorvane {

std::int32_t Screen = 0;
std::int32_t HoverItem = 0;

void ResetScreenState() {
    Screen = 0;
    HoverItem = 0;
}

void DrawScreen(std::int32_t n) {
    HoverItem = 0;
    switch (n) {
        case 0: DrawIntro(); break;
        case 1: DrawMenuScreen(); break;
        case 2: DrawNameEntry(); break;
        case 3: DrawGame(); break;
        case 4: DrawCredits(); break;
        case 5: DrawOptions(); break;
        case 6: DrawVictim(); break;
        case 7: DrawDifficulty(); break;
        case 9: DrawGameOver(); break;
        case 10: DrawTopFive(); break;
        case 11: DrawSound(); break;
        case 12: DrawMenuScreen(); break;
        case 13: DrawHelpGoal(); break;
        case 14: DrawHelpWeapons(); break;
        case 15: DrawHelpDifficulty(); break;
        default: break;
    }
}

void HoverScreen(std::int32_t n, int x, int y) {
    switch (n) {
        case 1: HoverMainMenu(x, y); break;
        case 2: HoverNameEntry(x, y); break;
        case 4: case 13: case 14: case 15: HoverHelpPage(x, y); break;
        case 5: HoverOptions(x, y); break;
        case 6: HoverVictim(x, y); break;
        case 7: HoverDifficulty(x, y); break;
        case 10: HoverTopFive(x, y); break;
        case 11: HoverSound(x, y); break;
        case 12: HoverHelpMenu(x, y); break;
        default: break;
    }
}

void PressScreen(std::int32_t n, int x, int y) {
    switch (n) {
        case 0: PressIntro(x, y); break;
        case 1: PressMainMenu(x, y); break;
        case 2: PressNameEntry(x, y); break;
        case 3: PressGame(x, y); break;
        case 4: case 13: case 14: case 15: PressHelpPage(x, y); break;
        case 5: PressOptions(x, y); break;
        case 6: PressVictim(x, y); break;
        case 7: PressDifficulty(x, y); break;
        case 9: PressGameOver(); break;
        case 10: PressTopFive(x, y); break;
        case 11: PressSound(x, y); break;
        case 12: PressHelpMenu(x, y); break;
        default: break;
    }
}

void KeyScreen(int key) {
    if (Screen == 2) {
        EditName(key);
    } else if (Screen == 3) {
        EndGameByKey();
    }
}

}  // namespace zorvane
