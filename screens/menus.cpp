// The main, options and help menus: a column of five hatched buttons under the menu header.
#include "screens/menus.h"

#include "app/form_main.h"
#include "app/settings.h"
#include "platform/text1251.h"
#include "screens/dispatch.h"
#include "screens/game_over.h"
#include "screens/iface.h"
#include "screens/screen_state.h"

namespace zorvane {

const std::array<std::string_view, 5> MainMenuItems{"НАЧАТЬ ИГРУ"_w, "ЛУЧШАЯ ПЯТЕРКА"_w, "ОПЦИИ"_w,
                                                    "ПОМОЩЬ"_w, "ВЫХОД"_w};
const std::array<std::string_view, 5> OptionsItems{"ЖЕРТВА"_w, "СЛОЖНОСТЬ"_w, "ЗВУК"_w, std::string_view{},
                                                   "ГЛАВНОЕ МЕНЮ"_w};
const std::array<std::string_view, 5> HelpItems{"ЦЕЛЬ ИГРЫ"_w, "ОРУЖИЕ"_w, "ВЫБОР СЛОЖНОСТИ"_w,
                                                "О ПРОГРАММЕ"_w, "ГЛАВНОЕ МЕНЮ"_w};

int MenuSlot(int x, int y) { return (x >= 242 && x <= 782 && y >= 375) ? (y - 375) / 60 : -1; }

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot <= 4; }

// The column: static parts are black, so every button is drawn over what the menu drawer left.
void HoverMenu(const std::array<std::string_view, 5>& items, int x, int y) {
    const int slot = MenuSlot(x, y);
    UpdateHoverItem(slot, IsSlot(slot) && !items[slot].empty());
    for (int i = 0; i < 5; ++i) {
        if (items[i].empty()) continue;
        DrawButton(Draw(), 242, 375 + 60 * i, 540, i == slot, i % 2 == 1, items[i]);
    }
    Present();
}

void DrawMenuBackground() {
    Draw().Surface.Fill(clBlack);
    DrawMenuHeader();
}

void HoverAtCursor() {
    int x = 0, y = 0;
    Mouse.CursorPos(x, y);
    HoverScreen(Screen, x, y);
}

}  // namespace

void DrawMenuScreen() {
    DrawMenuBackground();
    // A player paused by the music toggle is not stopped, so this leaves it paused.
    if (FormMain->MediaPlayer.Mode() == TMPModes::mpStopped && MusicOn) FormMain->MediaPlayer.Play();
    TCanvas& c = Canvas();
    c.Pen.Color = clWhite;
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(241, 375, 783, 677);
    c.Release();
    HoverAtCursor();
}

void DrawOptions() {
    DrawMenuBackground();
    TCanvas& c = Canvas();
    c.Pen.Color = clWhite;
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(241, 375, 783, 557);
    c.Rectangle(241, 615, 783, 677);
    c.Release();
    HoverAtCursor();
}

void HoverMainMenu(int x, int y) { HoverMenu(MainMenuItems, x, y); }
void HoverOptions(int x, int y) { HoverMenu(OptionsItems, x, y); }
void HoverHelpMenu(int x, int y) { HoverMenu(HelpItems, x, y); }

void PressMainMenu(int x, int y) {
    NewRecordRow = -1;
    const int slot = MenuSlot(x, y);
    switch (slot) {
        case 0:
            Screen = 2;
            break;
        case 1:
            Screen = 10;
            break;
        case 2:
            Screen = 5;
            break;
        case 3:
            Screen = 12;
            break;
        case 4:
            FormMain->Close();
            break;  // the close handler saves the store; the run ends after this event
        default:
            break;
    }
    if (IsSlot(slot)) PlayWave(1);
    if (Screen != 1) DrawScreen(Screen);
}

void PressOptions(int x, int y) {
    const int slot = MenuSlot(x, y);
    switch (slot) {
        case 0:
            Screen = 6;
            break;
        case 1:
            Screen = 7;
            break;
        case 2:
            Screen = 11;
            break;
        case 4:
            Screen = 1;
            break;
        default:
            return;  // the empty slot 3 and everything outside the column
    }
    PlayWave(1);
    DrawScreen(Screen);
}

void PressHelpMenu(int x, int y) {
    NewRecordRow = -1;
    const int slot = MenuSlot(x, y);
    switch (slot) {
        case 0:
            Screen = 13;
            break;
        case 1:
            Screen = 14;
            break;
        case 2:
            Screen = 15;
            break;
        case 3:
            Screen = 4;
            break;
        case 4:
            Screen = 1;
            break;
        default:
            break;
    }
    if (IsSlot(slot)) PlayWave(1);
    if (Screen != 12) DrawScreen(Screen);
}

}  // namespace zorvane
