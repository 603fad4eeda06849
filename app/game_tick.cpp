// The game tick: energy drain, the enemy's move to a new window, and the weapon box's clock and placement.
#include "app/game_tick.h"

#include "app/form_main.h"
#include "app/hud.h"
#include "app/play_state.h"
#include "assets/catalogue_pictures.h"
#include "assets/catalogue_weapons.h"
#include "platform/random.h"
#include "screens/dispatch.h"
#include "screens/screen_state.h"
#include "screens/settings_screens.h"

namespace zorvane {

void GameTick() {
    TFormMain& f = *FormMain;
    TSurface& s = f.DXDraw.Surface;

    // The enemy of the past interval escaped.
    if (!HitThisTick) Energy -= 2;
    DrawEnergyBar();
    if (Energy < 1) {
        // The last face stays on the screen under the game-over text.
        ShowScreen(ScreenNo::GameOver);
        return;
    }
    HitThisTick = false;

    f.DXList.Draw(s, WindowX(EnemyCol), WindowY(EnemyRow), ListItem::wind);
    Randomize();
    // Never in the row or the column of the last box, even one long closed: the two never share either,
    // so closing one window never covers the other.
    int col = 0, row = 0;
    do {
        col = Random(8);
        row = Random(5);
    } while (col == BoxCol || row == BoxRow);
    EnemyCol = col;
    EnemyRow = row;
    f.DXList.Draw(s, WindowX(EnemyCol), WindowY(EnemyRow), ListItem::wind_op);
    f.DXFace.Draw(s, PictureX(EnemyCol), PictureY(EnemyRow), FaceIndex);
    f.DXDraw.Flip();

    if (BoxTicks >= 0) {
        ++BoxTicks;
    } else {
        --BoxTicks;
    }
    if (BoxTicks >= BoxThreshold(PlayTimeLevel())) {
        BoxKind = -1;
        BoxTicks = -1;
        f.DXList.Draw(s, WindowX(BoxCol), WindowY(BoxRow), ListItem::wind);
        f.DXDraw.Flip();
    }

    // By chance, or forced after a long time without a box.
    const int r = Random(100);
    if (!(r <= 10 || (BoxTicks <= -20 && BoxKind < 0))) return;
    int k = 0;
    do {
        col = Random(8);
        row = Random(5);
        k = Random(100);
    } while (col == EnemyCol || row == EnemyRow);
    BoxTicks = 0;
    BoxKind = BoxKindOf(k);
    f.DXList.Draw(s, WindowX(BoxCol), WindowY(BoxRow), ListItem::wind);
    BoxCol = col;
    BoxRow = row;
    f.DXList.Draw(s, WindowX(BoxCol), WindowY(BoxRow), ListItem::wind_op);
    f.DXWeapon.Draw(s, PictureX(BoxCol), PictureY(BoxRow), WeaponAssetsOf(BoxKind).Box);
    f.DXDraw.Flip();
}

}  // namespace zorvane
