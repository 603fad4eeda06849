// The main, options and help menus: a column of five hatched buttons under the menu header.
#include "screens/menus.h"

#include "app/form_main.h"
#include "app/settings.h"
#include "platform/formats/text1251.h"
#include "platform/translation.h"
#include "screens/dispatch.h"
#include "screens/game_over.h"
#include "screens/iface.h"
#include "screens/screen_state.h"

namespace zorvane {

namespace {

constexpr std::array<TOriginal, 5> MainMenuOriginals{N_("НАЧАТЬ ИГРУ"_w), N_("ЛУЧШАЯ ПЯТЕРКА"_w),
                                                     N_("ОПЦИИ"_w), N_("ПОМОЩЬ"_w), N_("ВЫХОД"_w)};
constexpr std::array<TOriginal, 5> OptionsOriginals{
    N_("ЖЕРТВА"_w), N_("СЛОЖНОСТЬ"_w),
    // TRANSLATORS: the options menu's button that opens the music and sound effects settings.
    NC_("options menu", "ЗВУК"_w), std::string_view{}, MainMenuCaptionOriginal};
constexpr std::array<TOriginal, 5> HelpOriginals{N_("ЦЕЛЬ ИГРЫ"_w), N_("ОРУЖИЕ"_w), N_("ВЫБОР СЛОЖНОСТИ"_w),
                                                 N_("О ПРОГРАММЕ"_w), MainMenuCaptionOriginal};

}  // namespace

namespace {
std::array<TText, 5> Shown(const std::array<TOriginal, 5>& originals) {
    return {originals[0].Text, originals[1].Text, originals[2].Text, originals[3].Text, originals[4].Text};
}
}  // namespace

std::array<TText, 5> MainMenuItems = Shown(MainMenuOriginals);
std::array<TText, 5> OptionsItems = Shown(OptionsOriginals);
std::array<TText, 5> HelpItems = Shown(HelpOriginals);

void TranslateMenus() {
    MainMenuItems = TranslateAll(MainMenuOriginals);
    OptionsItems = TranslateAll(OptionsOriginals);
    HelpItems = TranslateAll(HelpOriginals);
}

int MenuSlot(int x, int y) { return (x >= 242 && x <= 782 && y >= 375) ? (y - 375) / 60 : -1; }

namespace {

bool IsSlot(int slot) { return slot >= 0 && slot <= 4; }

// The column: static parts are black, so every button is drawn over what the menu drawer left.
void HoverMenu(const std::array<TText, 5>& items, int x, int y) {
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

namespace {

// What a press on each slot leads to: a screen, nothing (the empty slot), or the window's close.
constexpr std::int32_t Nothing = -1, CloseWindow = -2;

// The click sounds after the close: the store is saved before it plays.
void PressMenu(const std::array<std::int32_t, 5>& leads, int x, int y) {
    const int slot = MenuSlot(x, y);
    if (!IsSlot(slot) || leads[slot] == Nothing) return;
    if (leads[slot] == CloseWindow) {
        FormMain->Close();  // the close handler saves the store; the run ends after this event
        PlayWave(Wave::DIAL1);
        return;
    }
    PlayWave(Wave::DIAL1);
    ShowScreen(leads[slot]);
}

}  // namespace

void PressMainMenu(int x, int y) {
    NewRecordRow = -1;
    PressMenu({ScreenNo::NameEntry, ScreenNo::TopFive, ScreenNo::Options, ScreenNo::HelpMenu, CloseWindow}, x,
              y);
}

void PressOptions(int x, int y) {
    PressMenu({ScreenNo::Victim, ScreenNo::Difficulty, ScreenNo::Sound, Nothing, ScreenNo::MainMenu}, x, y);
}

void PressHelpMenu(int x, int y) {
    NewRecordRow = -1;
    PressMenu({ScreenNo::HelpGoal, ScreenNo::HelpWeapons, ScreenNo::HelpDifficulty, ScreenNo::Credits,
               ScreenNo::MainMenu},
              x, y);
}

}  // namespace zorvane
