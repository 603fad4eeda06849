// The screen table: DrawScreen, HoverScreen, PressScreen and KeyScreen, one dispatcher per kind of event
// (the units Drawscr, Movescr, Mprsscr and keyscr, kept in one file), each branching on Screen.
#include "screens/dispatch.h"

#include "screens/game.h"
#include "screens/game_over.h"
#include "screens/help.h"
#include "screens/intro.h"
#include "screens/menus.h"
#include "screens/name_entry.h"
#include "screens/own_faces.h"
#include "screens/screen_state.h"
#include "screens/settings_screens.h"

namespace zorvane {

// Sends each event to the functions of the screen it belongs to. Drawing and the pointer events go
// by the number the caller passes, while keys go by Screen, which ShowScreen sets before it draws.
// A number without a case in a switch is ignored. A new screen therefore needs its case in
// DrawScreen and in each of the events it answers to.
std::int32_t Screen = 0;
// Back to 0 at the start of every DrawScreen, so a value left by the screen before does not reach
// the next one's drawing.
std::int32_t HoverItem = 0;

// Changes the two variables only and draws nothing; the picture stays until the next DrawScreen or
// ShowScreen.
void ResetScreenState() {
    Screen = 0;
    HoverItem = 0;
}

// Leaves Screen alone: called directly with another number, it draws that screen while keys still
// go to the one in Screen.
void DrawScreen(std::int32_t n) {
    // Must come before the switch: after it, this would wipe out whatever a screen's drawing had
    // set.
    HoverItem = 0;
    switch (n) {
        case ScreenNo::Intro:
            DrawIntro();
            break;
        case ScreenNo::MainMenu:
            DrawMenuScreen();
            break;
        case ScreenNo::NameEntry:
            DrawNameEntry();
            break;
        case ScreenNo::Game:
            DrawGame();
            break;
        case ScreenNo::Credits:
            DrawCredits();
            break;
        case ScreenNo::Options:
            DrawOptions();
            break;
        case ScreenNo::Victim:
            DrawVictim();
            break;
        case ScreenNo::Difficulty:
            DrawDifficulty();
            break;
        case ScreenNo::GameOver:
            DrawGameOver();
            break;
        case ScreenNo::TopFive:
            DrawTopFive();
            break;
        case ScreenNo::Sound:
            DrawSound();
            break;
        case ScreenNo::HelpMenu:
            // The main menu's function again, and the call does not pass on which of the two is
            // meant; hovering and pressing have a function for each menu.
            DrawMenuScreen();
            break;
        case ScreenNo::HelpGoal:
            DrawHelpGoal();
            break;
        case ScreenNo::HelpWeapons:
            DrawHelpWeapons();
            break;
        case ScreenNo::HelpDifficulty:
            DrawHelpDifficulty();
            break;
        case ScreenNo::PictureChooser:
            DrawPictureChooser();
            break;
        case ScreenNo::FaceFraming:
            DrawFaceFraming();
            break;
        case ScreenNo::FaceNaming:
            DrawFaceNaming();
            break;
        default:
            break;
    }
}

void ShowScreen(std::int32_t n) {
    // Set before the drawing, so that code run by it which reads Screen finds the new number and
    // not the one being left.
    Screen = n;
    DrawScreen(n);
}

// The intro, the game and the game over screen have no case, so moving the pointer over them does
// nothing here.
void HoverScreen(std::int32_t n, int x, int y) {
    switch (n) {
        case ScreenNo::MainMenu:
            HoverMainMenu(x, y);
            break;
        case ScreenNo::NameEntry:
            HoverNameEntry(x, y);
            break;
        // The credits behave as a help page: the four share one function for hovering and one for
        // pressing, and it gets only the position, not the number.
        case ScreenNo::Credits:
        case ScreenNo::HelpGoal:
        case ScreenNo::HelpWeapons:
        case ScreenNo::HelpDifficulty:
            HoverHelpPage(x, y);
            break;
        case ScreenNo::Options:
            HoverOptions(x, y);
            break;
        case ScreenNo::Victim:
            HoverVictim(x, y);
            break;
        case ScreenNo::Difficulty:
            HoverDifficulty(x, y);
            break;
        case ScreenNo::TopFive:
            HoverTopFive(x, y);
            break;
        case ScreenNo::Sound:
            HoverSound(x, y);
            break;
        case ScreenNo::HelpMenu:
            HoverHelpMenu(x, y);
            break;
        case ScreenNo::PictureChooser:
            HoverPictureChooser(x, y);
            break;
        case ScreenNo::FaceFraming:
            HoverFaceFraming(x, y);
            break;
        case ScreenNo::FaceNaming:
            HoverFaceNaming(x, y);
            break;
        default:
            break;
    }
}

// Has a case for every screen that DrawScreen draws, unlike hovering.
void PressScreen(std::int32_t n, int x, int y) {
    switch (n) {
        case ScreenNo::Intro:
            PressIntro(x, y);
            break;
        case ScreenNo::MainMenu:
            PressMainMenu(x, y);
            break;
        case ScreenNo::NameEntry:
            PressNameEntry(x, y);
            break;
        case ScreenNo::Game:
            PressGame(x, y);
            break;
        case ScreenNo::Credits:
        case ScreenNo::HelpGoal:
        case ScreenNo::HelpWeapons:
        case ScreenNo::HelpDifficulty:
            PressHelpPage(x, y);
            break;
        case ScreenNo::Options:
            PressOptions(x, y);
            break;
        case ScreenNo::Victim:
            PressVictim(x, y);
            break;
        case ScreenNo::Difficulty:
            PressDifficulty(x, y);
            break;
        case ScreenNo::GameOver:
            // Takes no position, so a press counts the same wherever it lands.
            PressGameOver();
            break;
        case ScreenNo::TopFive:
            PressTopFive(x, y);
            break;
        case ScreenNo::Sound:
            PressSound(x, y);
            break;
        case ScreenNo::HelpMenu:
            PressHelpMenu(x, y);
            break;
        case ScreenNo::PictureChooser:
            PressPictureChooser(x, y);
            break;
        case ScreenNo::FaceFraming:
            PressFaceFraming(x, y);
            break;
        case ScreenNo::FaceNaming:
            PressFaceNaming(x, y);
            break;
        default:
            break;
    }
}

// Only the framing drags and zooms.
void ReleaseScreen(std::int32_t n, int x, int y) {
    // On other screens a release is dropped, so a press there has to do its work by itself.
    if (n == ScreenNo::FaceFraming) ReleaseFaceFraming(x, y);
}

void WheelScreen(std::int32_t n, int x, int y, int notches) {
    if (n == ScreenNo::FaceFraming) WheelFaceFraming(x, y, notches);
}

// Takes no number but reads Screen, so a key goes to the screen last set there. On a screen other
// than these three it does nothing.
void KeyScreen(int key) {
    if (Screen == ScreenNo::NameEntry) {
        EditName(key);
    } else if (Screen == ScreenNo::Game) {
        // The key is not passed on: whichever one arrives here makes the same call, so any choice
        // among keys has to be made before KeyScreen.
        EndGameByKey();
    } else if (Screen == ScreenNo::FaceNaming) {
        EditFaceName(key);
    }
}

}  // namespace zorvane
