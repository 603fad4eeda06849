// The game screen: set-up and arena, the throw and the weapon choice, the end by a key.
#pragma once

namespace zorvane {

void DrawGame();
void PressGame(int x, int y);
void EndGameByKey();

}  // namespace zorvane
