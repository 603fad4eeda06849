// The victim, difficulty and sound screens: face choice, the three level frames, the music and sound toggles.
#include "screens/settings_screens.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/form_main.h"
#include "app/settings.h"
#include "assets/catalogue.h"
#include "assets/catalogue_pictures.h"
#include "assets/catalogue_table.h"
#include "assets/own_faces.h"
#include "platform/formats/text1251.h"
#include "platform/translation.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/own_faces.h"
#include "screens/screen_state.h"

namespace zorvane {

std::int32_t FaceIndex = 0;

namespace {
// Why the last removal failed (UTF-8), shown under the name until the screen is left.
std::string VictimMessage;
}  // namespace

void ResetSettingsScreensState() {
    FaceIndex = 0;
    VictimMessage.clear();
}

namespace {

constexpr TOriginal MusicOriginal = N_("МУЗЫКА"_w),
                    // TRANSLATORS: the sound screen's toggle of the sound effects, beside the music's.
    SoundsOriginal = NC_("sound settings", "ЗВУКИ"_w);
TText MusicCaption = MusicOriginal.Text, SoundsCaption = SoundsOriginal.Text;
constexpr std::string_view AddFaceOriginal = N_("ДОБАВИТЬ"_w), RemoveFaceOriginal = N_("УДАЛИТЬ"_w),
                           AddFaceHintOriginal = N_("СВОЯ ЖЕРТВА: ФОТО С ДИСКА ИЛИ ФАЙЛ, БРОШЕННЫЙ В ОКНО"_w),
                           NotRemovedOriginal = N_("НЕ УДАЛЕНО, ПРЕЖНИЕ ЛИЦА ЦЕЛЫ:"_w);

// The names the game gives its own faces, each with what the run shows for it. A face file's own names are
// the player's and stay as they are.
struct TShownName {
    std::string_view Original;
    TText Shown;
};
std::vector<TShownName> OwnFaceNames;

}  // namespace

void TranslateSettingsScreens() {
    MusicCaption = Translate(MusicOriginal);
    SoundsCaption = Translate(SoundsOriginal);
    OwnFaceNames = {{FaceBmpName, Translate(FaceBmpName)}};
    for (const TPictureEntry& e : PictureTable) {
        if (e.List == TImageListId::DXFace) OwnFaceNames.push_back({e.Name, Translate(e.Name)});
    }
}

namespace {

void WhiteFrame(int x1, int y1, int x2, int y2) {
    TCanvas& c = Canvas();
    c.Pen.Color = clWhite;
    c.Brush.Color = clBlack;
    c.Brush.Style = TBrushStyle::Solid;
    c.Rectangle(x1, y1, x2, y2);
}

// --- Victim -------------------------------------------------------------------------------------------

int FaceCount() { return FormMain->DXFace.Count(); }
bool CanGoLeft() { return FaceIndex > 0; }
bool CanGoRight() { return FaceIndex < FaceCount() - 1; }
bool InLeftArrow(int x, int y) { return Inside(x, y, 347, 441, 407, 501); }
bool InRightArrow(int x, int y) { return Inside(x, y, 590, 441, 650, 501); }
// DIFFERENCE(victim-own-faces): the victim screen adds a face of the player's own (bottom left, where the
// name entry has its other button) and removes one (right of the arrows, only for a face the player added),
// with a line of hint under the buttons; all it drew before stays where it was.
bool InAddFace(int x, int y) { return Inside(x, y, 50, 670, 450, 730); }
bool CanRemove() { return IsOwnFace(FormMain->DXFace, FaceIndex); }
bool InRemoveFace(int x, int y) { return Inside(x, y, 690, 441, 970, 501); }

// The open window, then the face in its opening: a see-through face shows the window, never the face before.
// DIFFERENCE(victim-window-redraw): an arrow's press draws the window again too, not the new face alone.
void DrawOpenWindowAndFace() {
    FormMain->DXList.Draw(Draw().Surface, 449, 400, ListItem::wind_op);
    FormMain->DXFace.Draw(Draw().Surface, 457, 443, FaceIndex);
}

// A face file without faces leaves the list empty; then there is simply no name to show.
TText FaceName() {
    if (FaceIndex < 0 || FaceIndex >= FaceCount()) return {};
    const std::string_view name = FormMain->DXFace.Name(FaceIndex);
    for (const TShownName& own : OwnFaceNames) {
        if (own.Original == name) return own.Shown;
    }
    return name;
}

// --- Difficulty ---------------------------------------------------------------------------------------

std::uint8_t* LevelOf(int k) {
    switch (k) {
        case 1:
            return &TimeLevel;
        case 2:
            return &WeaponLevel;
        case 3:
            return &EnergyLevel;
        default:
            return nullptr;
    }
}

// A hand-edited store may hold any byte; the picture shows the nearest real level, while the value itself
// is left as it is until a click steps it.
int PictureLevel(std::uint8_t level) { return std::clamp<int>(level, 1, 3); }

void DrawLevelPictures() {
    TDXImageList& list = FormMain->DXList;
    TSurface& s = Draw().Surface;
    list.Draw(s, 227, 420, ListItem::TimePictures[PictureLevel(TimeLevel) - 1]);
    list.Draw(s, 437, 420, ListItem::WeaponPictures[PictureLevel(WeaponLevel) - 1]);
    list.Draw(s, 647, 420, ListItem::EnergyPictures[PictureLevel(EnergyLevel) - 1]);
}

// --- Sound --------------------------------------------------------------------------------------------

bool InMusic(int x, int y) { return Inside(x, y, 242, 440, 782, 500); }
bool InSounds(int x, int y) { return Inside(x, y, 242, 501, 782, 560); }

// The two toggles, the one with id `lit` active, and their on/off marks over them: `ok` when the flag is
// set, `no` when not. The marks are see-through, so each goes onto a freshly drawn button.
void DrawSoundToggles(int lit) {
    DrawButton(Draw(), 242, 440, 540, lit == 1, false, MusicCaption);
    DrawButton(Draw(), 242, 500, 540, lit == 2, true, SoundsCaption);
    FormMain->DXList.Draw(Draw().Surface, 300, 455, ListItem::Mark(MusicOn));
    FormMain->DXList.Draw(Draw().Surface, 300, 515, ListItem::Mark(SoundOn));
}

}  // namespace

int LevelFrameAt(int x, int y) {
    if (x < 207 || x > 816 || y < 400 || y > 590) return 0;
    if ((x - 206) % 210 >= 191) return 0;
    return (x - 206) / 210 + 1;
}

std::uint8_t NextLevel(std::uint8_t level) {
    const int next = level + 1;
    return static_cast<std::uint8_t>(next > 3 ? 1 : next);
}

void DrawVictim() {
    Draw().Surface.Fill(clBlack);
    TDXImageList& list = FormMain->DXList;
    for (int c = 0; c <= 2; ++c) {
        for (int r = 0; r <= 6; ++r) list.Draw(Draw().Surface, 432 + 44 * c, 386 + 22 * r, ListItem::wall);
    }
    WhiteFrame(346, 440, 408, 502);
    WhiteFrame(589, 440, 651, 502);
    WhiteFrame(573, 670, 975, 732);
    WhiteFrame(49, 670, 451, 732);
    TCanvas& c = Canvas();
    SetFont(c, 12, TFontStyle::Regular, clMaroon);
    c.Brush.Style = TBrushStyle::Clear;
    const TText hint = Translate(AddFaceHintOriginal);
    c.TextOut((1024 - c.TextWidth(hint)) / 2, 740, hint);
    c.Release();
    DrawMenuHeader();
    DrawOpenWindowAndFace();
    HoverAtCursor();
}

void HoverVictim(int x, int y) {
    TCanvas& c = Canvas();
    c.Brush.Color = clBlack;
    c.Brush.Style = TBrushStyle::Solid;
    c.Pen.Color = clBlack;
    c.Rectangle(161, 550, 861, 660);
    SetFont(c, 24, TFontStyle::Bold, clMaroon);
    const TText name = FaceName();
    c.TextOut(500 - c.TextWidth(name) / 2, 550, name);
    if (!VictimMessage.empty()) {
        SetFont(c, 12, TFontStyle::Regular, clRed);
        const TText message(VictimMessage, TTextCode::Utf8);
        c.TextOut(500 - c.TextWidth(message) / 2, 610, message);
    }
    c.Release();

    const bool left = InLeftArrow(x, y) && CanGoLeft();
    const bool right = InRightArrow(x, y) && CanGoRight();
    const bool ok = OnOkButton(x, y, OkButtonHigh);
    const bool add = InAddFace(x, y), remove = InRemoveFace(x, y) && CanRemove();
    const int id = left ? 1 : right ? 2 : ok ? 3 : add ? 4 : remove ? 5 : 0;
    UpdateHoverItem(id, id != 0);
    DrawButton(Draw(), 347, 440, 60, left, false, "<");
    DrawButton(Draw(), 590, 440, 60, right, false, ">");
    DrawOkButton(OkButtonHigh, ok);
    DrawButton(Draw(), 50, 670, 400, add, false, Translate(AddFaceOriginal));
    // The face shown may have changed by an arrow since the last move: the removal shows with it, or not.
    TCanvas& band = Canvas();
    band.Pen.Color = clBlack;
    band.Brush.Color = clBlack;
    band.Brush.Style = TBrushStyle::Solid;
    band.Rectangle(689, 440, 971, 502);
    if (CanRemove()) {
        WhiteFrame(689, 440, 971, 502);
        DrawButton(Draw(), 690, 440, 280, remove, false, Translate(RemoveFaceOriginal));
    }
    Present();
}

void PressVictim(int x, int y) {
    if (InLeftArrow(x, y) && CanGoLeft()) {
        --FaceIndex;
        PlayWave(Wave::DIAL1);
    } else if (InRightArrow(x, y) && CanGoRight()) {
        ++FaceIndex;
        PlayWave(Wave::DIAL1);
    } else if (OnOkButton(x, y, OkButtonHigh)) {
        PlayWave(Wave::DIAL1);
        VictimMessage.clear();
        ShowScreen(ScreenNo::Options);
        return;
    } else if (InAddFace(x, y)) {
        PlayWave(Wave::DIAL1);
        VictimMessage.clear();
        OpenPictureChooser();
        return;
    } else if (InRemoveFace(x, y) && CanRemove()) {
        PlayWave(Wave::DIAL1);
        std::string why;
        if (RemoveOwnFace(FormMain->DXFace, FaceIndex, why)) {
            VictimMessage.clear();
            FaceIndex = std::min(FaceIndex, FaceCount() - 1);
        } else {
            std::fprintf(stderr, "zorvane: %s: cannot be saved: %s; the faces you added are as they were\n",
                         OwnFacesFile.c_str(), why.c_str());
            VictimMessage = Translate(NotRemovedOriginal).Utf8() + " " + why;
        }
        ShowScreen(ScreenNo::Victim);
        return;
    }
    // Only the window and its face: the name and the arrows catch up at the next mouse move.
    DrawOpenWindowAndFace();
    Present();
}

void DrawDifficulty() {
    Draw().Surface.Fill(clBlack);
    WhiteFrame(573, 670, 975, 732);
    Canvas().Release();
    DrawMenuHeader();
    DrawLevelPictures();
    HoverAtCursor();
}

void HoverDifficulty(int x, int y) {
    const int k = LevelFrameAt(x, y);
    const bool ok = OnOkButton(x, y, OkButtonHigh);
    const int id = ok ? 4 : k;
    UpdateHoverItem(id, id != 0);
    for (int j = 1; j <= 3; ++j)
        FormMain->DXList.Draw(Draw().Surface, 207 + 210 * (j - 1), 400,
                              j == k ? ListItem::frameact : ListItem::framein);
    DrawOkButton(OkButtonHigh, ok);
    Present();
}

void PressDifficulty(int x, int y) {
    const int k = LevelFrameAt(x, y);
    if (OnOkButton(x, y, OkButtonHigh)) {
        PlayWave(Wave::DIAL1);
        ShowScreen(ScreenNo::Options);
        return;
    }
    if (k == 0) return;
    std::uint8_t* level = LevelOf(k);
    *level = NextLevel(*level);
    PlayWave(Wave::DIAL1);
    // The frames stay as the last mouse move drew them.
    DrawLevelPictures();
    Present();
}

void DrawSound() {
    Draw().Surface.Fill(clBlack);
    DrawMenuHeader();
    WhiteFrame(241, 440, 783, 562);
    WhiteFrame(573, 690, 975, 752);
    Canvas().Release();
    HoverAtCursor();
}

void HoverSound(int x, int y) {
    const int id = InMusic(x, y) ? 1 : InSounds(x, y) ? 2 : OnOkButton(x, y, OkButtonLow) ? 3 : 0;
    UpdateHoverItem(id, id != 0);
    DrawOkButton(OkButtonLow, id == 3);
    DrawSoundToggles(id);
    Present();
}

void PressSound(int x, int y) {
    TFormMain& f = *FormMain;
    if (OnOkButton(x, y, OkButtonLow)) {
        PlayWave(Wave::DIAL1);
        ShowScreen(ScreenNo::Options);
        return;
    }
    if (InMusic(x, y)) {
        PlayWave(Wave::DIAL1);
        MusicOn = !MusicOn;
        // Without a music file the player is not ready and ignores all three; the flag still flips.
        if (MusicOn) {
            f.MediaPlayer.Rewind();
            f.MediaPlayer.Play();
        } else {
            f.MediaPlayer.Pause();
        }
    } else if (InSounds(x, y)) {
        SoundOn = !SoundOn;
        f.DXWave.SetDXSound(SoundOn ? &f.DXSound : nullptr);
        // After the change, so it is heard only when the effects were just switched on.
        PlayWave(Wave::DIAL1);
    } else {
        return;
    }
    // DIFFERENCE(sound-marks-at-press): the marks were left for the next mouse move to redraw, so after a
    // press they showed the state just left while the music or the effects had already changed. The
    // toggles keep the look the last move gave them.
    DrawSoundToggles(HoverItem);
    Present();
}

}  // namespace zorvane
