// Name entry: the player's name, filtered, capitalised, at most 10 characters, and the way into the game.
#include "screens/name_entry.h"

#include "app/form_main.h"
#include "platform/formats/text1251.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/screen_state.h"

namespace zorvane {

std::string PlayerName;
namespace {
constexpr std::string_view NamePromptOriginal = N_("ВВЕДИТЕ СВОЕ ИМЯ:"_w);
TText MainMenuCaption = MainMenuCaptionOriginal;
}  // namespace

TText NamePrompt = NamePromptOriginal;

void TranslateNameEntry() {
    NamePrompt = Translate(NamePromptOriginal);
    MainMenuCaption = Translate(MainMenuCaptionOriginal);
}
const std::string_view NameChars =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
    "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯабвгдеёжзийклмнопрстуфхцчшщьыъэюя"
    "0123456789-_!:?*()+=.,\\|/~{}@#$%^& "_w;
const std::string_view UpperChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZАБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЬЫЪЭЮЯ"_w;
const std::string_view LowerChars = "abcdefghijklmnopqrstuvwxyzабвгдеёжзийклмнопрстуфхцчшщьыъэюя"_w;

namespace {

constexpr std::size_t MaxNameLength = 10;
constexpr int Backspace = 8;

bool OnMainMenuButton(int x, int y) { return Inside(x, y, 50, 670, 450, 730); }

}  // namespace

bool NameKeyAccepted(int key) {
    // -1 is a character outside Windows-1251; it is in no table.
    if (key == Backspace) return true;
    return key >= 1 && key <= 255 && NameChars.find(static_cast<char>(key)) != std::string_view::npos;
}

std::string Capitalised(std::string name) {
    for (char& ch : name) {
        const std::size_t n = LowerChars.find(ch);
        if (n != std::string_view::npos) ch = UpperChars[n];
    }
    return name;
}

void DrawNameEntry() {
    PlayerName.clear();
    TDXDraw& d = Draw();
    d.Surface.Fill(clBlack);
    DrawMenuHeader();
    TCanvas& c = d.Canvas;
    SetFont(c, 24, TFontStyle::Bold, clMaroon);
    c.Brush.Style = TBrushStyle::Clear;
    c.TextOut((1024 - c.TextWidth(NamePrompt)) / 2, 400, NamePrompt);
    // White frames one pixel outside the two buttons' bands.
    c.Pen.Color = clWhite;
    c.Rectangle(49, 670, 451, 732);
    c.Rectangle(573, 670, 975, 732);
    c.Release();
    Present();
    HoverAtCursor();
}

void HoverNameEntry(int x, int y) {
    const int id = OnMainMenuButton(x, y) ? 1 : OnOkButton(x, y, OkButtonHigh) ? 2 : 0;
    UpdateHoverItem(id, id != 0);
    DrawButton(Draw(), 50, 670, 400, id == 1, false, MainMenuCaption);
    DrawOkButton(OkButtonHigh, id == 2);
    Present();
}

void PressNameEntry(int x, int y) {
    if (OnMainMenuButton(x, y)) {
        PlayWave(Wave::DIAL1);
        ShowScreen(ScreenNo::MainMenu);
    } else if (OnOkButton(x, y, OkButtonHigh)) {
        PlayWave(Wave::DIAL1);
        ShowScreen(ScreenNo::Game);  // the game starts with the name as it stands, also an empty one
    }
}

void EditName(int key) {
    if (!NameKeyAccepted(key)) return;
    if (key == Backspace) {
        if (!PlayerName.empty()) PlayerName.pop_back();
    } else if (PlayerName.size() < MaxNameLength) {
        PlayerName.push_back(static_cast<char>(key));
    }
    PlayerName = Capitalised(PlayerName);
    // Every accepted key redraws and sounds, also one that changed nothing: the player hears the key land.
    TCanvas& c = Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clBlack;
    c.Brush.Style = TBrushStyle::Solid;
    c.Rectangle(0, 440, 1024, 500);
    SetFont(c, 24, TFontStyle::Bold, clRed);
    c.TextOut(512 - c.TextWidth(PlayerName) / 2, 450, PlayerName);
    c.Release();
    PlayWave(Wave::start1);
    Present();
}

void ResetNameEntryState() { PlayerName.clear(); }

}  // namespace zorvane
