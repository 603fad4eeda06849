// The game screen (to be written).
#include "screens/game.h"

#include "screens/dispatch.h"
#include "screens/screen_state.h"

namespace zorvane {

void DrawGame() {}
void PressGame(int, int) {}
void EndGameByKey() {
    Screen = 9;
    DrawScreen(9);
}

}  // namespace zorvane
