// A face of the player's own, in three screens: the picture chooser (folders, thumbnails, pages), the
// framing (the photo under the window's opening, dragged and zoomed) and the naming, which stores the face.
#include "screens/own_faces.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/form_main.h"
#include "assets/catalogue_pictures.h"
#include "assets/catalogue_waves.h"
#include "assets/own_faces.h"
#include "platform/folder_list.h"
#include "platform/formats/cover_scale.h"
#include "platform/formats/face_file.h"
#include "platform/formats/face_picture.h"
#include "platform/formats/text1251.h"
#include "platform/picture_draw.h"
#include "platform/thumbnail_cache.h"
#include "platform/translation.h"
#include "platform/user_folders.h"
#include "screens/dispatch.h"
#include "screens/iface.h"
#include "screens/name_entry.h"
#include "screens/screen_state.h"
#include "screens/settings_screens.h"

namespace zorvane {

// Turns a picture file into a face the game can use, through state that the three steps share.
// ReadFolder fills Entries for ChooserFolder, and a timer makes the page's missing thumbnails one
// per tick. FramePicture loads the chosen or dropped picture into Photo; dragging and zooming
// change CropX, CropY and CropWidth, and MakeFace cuts Face out of Photo by them. Naming hands
// Face and the typed name to AddOwnFace, selects the new face and goes to the victim screen. The
// order matters: framing needs a loaded Photo, and naming takes Face as the last framing draw left
// it.
std::string ChooserFolder;

namespace {

// --- Texts -------------------------------------------------------------------------------------------------

constexpr std::string_view PicturesOriginal = N_("КАРТИНКИ"_w), HomeOriginal = N_("ДОМ"_w),
                           DesktopOriginal = N_("СТОЛ"_w), DownloadsOriginal = N_("ЗАГРУЗКИ"_w),
                           UpOriginal = N_("ВВЕРХ"_w), BackOriginal = N_("НАЗАД"_w),
                           PageOriginal = N_("СТРАНИЦА"_w), NoPicturesOriginal = N_("ЗДЕСЬ НЕТ КАРТИНОК"_w),
                           CannotOpenOriginal = N_("НЕ ОТКРЫТЬ:"_w),
                           FramingHintOriginal = N_("ДВИГАЙТЕ ФОТО МЫШЬЮ, КОЛЕСО ИЛИ + И - МЕНЯЮТ РАЗМЕР"_w),
                           NamePromptOriginal = N_("НАЗОВИТЕ ЖЕРТВУ:"_w),
                           DefaultNameOriginal = N_("ЖЕРТВА"_w),
                           NotSavedOriginal = N_("НЕ СОХРАНЕНО, ПРЕЖНИЕ ЛИЦА ЦЕЛЫ:"_w);

// One line of small text, centred on x, in colour.
void SmallText(int centreX, int y, TText text, TColor color) {
    TCanvas& c = Canvas();
    // The font is set before TextWidth, because the centring depends on the width in this very
    // font.
    SetFont(c, 12, TFontStyle::Regular, color);
    c.Brush.Style = TBrushStyle::Clear;
    c.TextOut(centreX - c.TextWidth(text) / 2, y, text);
}

// What the player reads for a message the game made up of a text and the system's own words (UTF-8).
std::string WithReason(std::string_view original, const std::string& why) {
    // The result is UTF-8, so it has to be drawn through Utf8Text and not as a Windows-1251 string
    // like FaceName.
    return Translate(original).Utf8() + " " + why;
}
TText Utf8Text(const std::string& utf8) { return TText(utf8, TTextCode::Utf8); }

// Leaves the brush solid black on the canvas, so a caller that wants text without a box must set
// it to Clear afterwards, as SmallText does.
void Blank(int x1, int y1, int x2, int y2) {
    TCanvas& c = Canvas();
    c.Pen.Color = clBlack;
    c.Brush.Color = clBlack;
    c.Brush.Style = TBrushStyle::Solid;
    c.Rectangle(x1, y1, x2, y2);
}

// The clear brush leaves the inside untouched, so a frame can be redrawn round a finished
// thumbnail or photo when only its colour changes.
void Frame(int x1, int y1, int x2, int y2, TColor color) {
    TCanvas& c = Canvas();
    c.Pen.Color = color;
    c.Brush.Style = TBrushStyle::Clear;
    c.Rectangle(x1, y1, x2, y2);
}

// --- The picture chooser -----------------------------------------------------------------------------------

// The places along the top: the desktop's pictures, home, desktop, downloads folders, and one up.
constexpr int PlaceCount = 5, PlaceY = 10;
constexpr int PlaceWidths[PlaceCount] = {220, 140, 220, 260, 140};
constexpr int PlaceWidth(int k) { return PlaceWidths[k]; }
// Each place starts where the one before it ends: the left edges are 22, 242, 382, 602 and 862,
// and the last button ends at 1002, inside the 1024 pixel screen.
constexpr int PlaceX(int k) { return k == 0 ? 22 : PlaceX(k - 1) + PlaceWidth(k - 1); }
// The page of entries: 6 x 3 cells of 150 x 175, a thumbnail's box of 150 x 150 and a line of name.
constexpr int Columns = 6, Rows = 3, CellsPerPage = Columns * Rows, CellSide = 150, CellNameHeight = 25;
// Cells run left to right, then down. Cell 7 is column 1 of row 1, so it stands at x = 22 + 165 =
// 187 and y = 100 + 185 = 285.
constexpr int CellX(int k) { return 22 + (k % Columns) * 165; }
constexpr int CellY(int k) { return 100 + (k / Columns) * 185; }
// The bottom row: the page arrows with the page between, and the way back to the victim screen.
constexpr int PageLeftX = 40, PageRightX = 470, BottomY = 690;
// Ids: the places 1 to 5, the cells 10 to 27, the arrows 30 and 31, back 32.
constexpr int CellId = 10, PageLeftId = 30, PageRightId = 31, BackId = 32;

// A picture's cell starts Pending and becomes Shown from the cache or the timer, or Failed when
// the timer cannot make it. Failed is kept apart from Pending so that the timer does not try the
// same file on every tick.
enum class TThumb : std::uint8_t { Pending, Shown, Failed };

// Thumbnail is drawn only in the state Shown. The cells of folders and the unused cells stay
// Pending, and the loops that look for work skip them.
struct TCell {
    TPicture Thumbnail;
    TThumb State = TThumb::Pending;
};

std::vector<TFolderEntry> Entries;
int Page = 0;
// Indexed by the cell on the page, not by the entry. TakeCachedThumbnails gives it its
// CellsPerPage elements, so it has to run before DrawCellContent reads a cell.
std::vector<TCell> Cells;  // the page's
std::string ChooserMessage;

// Rounds up, and an empty folder still has one page: 18 entries give 35 / 18 = 1, 19 give 36 / 18
// = 2, and 0 give 0, raised to 1.
int PageCount() { return std::max(1, int((Entries.size() + CellsPerPage - 1) / CellsPerPage)); }
int EntryOf(int cell) { return Page * CellsPerPage + cell; }
// The guard for indexing Entries by cell: the last page is usually not full. With 20 entries, page
// 1 uses cells 0 and 1, and cell 2 would be entry 20, past the end.
bool CellUsed(int cell) {
    return cell >= 0 && cell < CellsPerPage && std::size_t(EntryOf(cell)) < Entries.size();
}
std::string EntryPath(int cell) { return JoinPath(ChooserFolder, Entries[std::size_t(EntryOf(cell))].Name); }

// The numbering follows PlaceCaption and the button ids, which are k + 1, so the three must change
// together. The last place depends on the folder now shown, the others do not.
std::string PlaceFolder(int k) {
    switch (k) {
        case 0:
            return UserFolder("XDG_PICTURES_DIR");
        case 1:
            return UserFolder("HOME");  // no such key: the home folder
        case 2:
            return UserFolder("XDG_DESKTOP_DIR");
        case 3:
            return UserFolder("XDG_DOWNLOAD_DIR");
        default:
            return ParentFolder(ChooserFolder);
    }
}

TText PlaceCaption(int k) {
    constexpr std::string_view originals[PlaceCount] = {PicturesOriginal, HomeOriginal, DesktopOriginal,
                                                        DownloadsOriginal, UpOriginal};
    return Translate(originals[k]);
}

// Finds the button or cell for both hovering and pressing, so what lights up is what reacts. The
// arrows answer only where there is a page to go to, which is why the press handler can change
// Page without checking its range.
int ChooserIdAt(int x, int y) {
    for (int k = 0; k < PlaceCount; ++k)
        if (Inside(x, y, PlaceX(k), PlaceY, PlaceX(k) + PlaceWidth(k), PlaceY + 60)) return k + 1;
    for (int k = 0; k < CellsPerPage; ++k)
        if (CellUsed(k) && Inside(x, y, CellX(k), CellY(k), CellX(k) + CellSide - 1,
                                  CellY(k) + CellSide + CellNameHeight - 1))
            return CellId + k;
    if (Page > 0 && Inside(x, y, PageLeftX, BottomY + 1, PageLeftX + 60, BottomY + 61)) return PageLeftId;
    if (Page < PageCount() - 1 && Inside(x, y, PageRightX, BottomY + 1, PageRightX + 60, BottomY + 61))
        return PageRightId;
    if (OnOkButton(x, y, OkButtonLow)) return BackId;
    return 0;
}

// The name under a cell (UTF-8, as the file system has it), cut to its width by whole characters.
std::string CellName(const std::string& utf8) {
    std::string name = utf8;
    TCanvas& c = Canvas();
    SetFont(c, 12, TFontStyle::Regular, clWhite);
    // Measured in the font set just above, which is also the one SmallText draws the name with;
    // the two must stay the same for the cut to fit.
    if (c.TextWidth(Utf8Text(name)) <= CellSide) return name;
    const std::string ellipsis = "\xE2\x80\xA6";
    // The ellipsis is measured along with the name, so the result fits as a whole. If not even one
    // character fits beside it, the name runs empty and the ellipsis stands alone.
    while (!name.empty() && c.TextWidth(Utf8Text(name + ellipsis)) > CellSide) {
        // One character off the end: its continuation bytes, then the byte it starts with.
        while (!name.empty()) {
            const auto last = static_cast<unsigned char>(name.back());
            name.pop_back();
            // In UTF-8 a continuation byte has the top bits 10. For "Ж", the bytes D0 96, the
            // first pass removes 96 (96 & C0 = 80, go on) and the second removes D0 (D0 & C0 = C0,
            // stop), so half a character is not left behind.
            if ((last & 0xC0) != 0x80) break;
        }
    }
    return name + ellipsis;
}

// A folder: a tab and a body in the buttons' olive.
void DrawFolderSymbol(int x, int y) {
    TCanvas& c = Canvas();
    c.Pen.Color = clOlive;
    c.Brush.Color = clOlive;
    c.Brush.Style = TBrushStyle::Solid;
    c.Rectangle(x + 20, y + 35, x + 65, y + 50);
    c.Rectangle(x + 20, y + 45, x + 130, y + 120);
}

// Needs a used cell and a filled Cells. It neither draws the frame nor presents, which lets the
// timer redraw one cell by itself.
void DrawCellContent(int k) {
    const int x = CellX(k), y = CellY(k);
    // One pixel in from each edge, so the cell's frame survives; clearing first removes an earlier
    // content that was larger.
    Blank(x + 1, y + 1, x + CellSide - 1, y + CellSide - 1);
    const TFolderEntry& e = Entries[std::size_t(EntryOf(k))];
    const TCell& cell = Cells[std::size_t(k)];
    if (e.Folder) {
        DrawFolderSymbol(x, y);
    } else if (cell.State == TThumb::Shown) {
        const TPicture& t = cell.Thumbnail;
        // Centres a thumbnail smaller than the box: one of 150 x 100 is drawn 25 pixels below the
        // cell's top.
        DrawPicture(Draw().Surface, t, x + (CellSide - t.Width()) / 2, y + (CellSide - t.Height()) / 2);
    } else if (cell.State == TThumb::Failed) {
        SmallText(x + CellSide / 2, y + CellSide / 2 - 10, "?", clMaroon);
    }
}

void DrawCellFrames(int lit) {
    for (int k = 0; k < CellsPerPage; ++k) {
        if (!CellUsed(k)) continue;
        const int x = CellX(k), y = CellY(k);
        Frame(x, y, x + CellSide, y + CellSide, lit == CellId + k ? clYellow : clGray);
    }
}

// Opens the folder at its first page. ChooserFolder changes even when the listing fails, so the
// heading names the folder that was tried and the way up starts from it. ChooserMessage is set on
// failure but not cleared on success: callers clear it before the call.
void ReadFolder(const std::string& folder) {
    ChooserFolder = folder;
    Page = 0;
    std::string why;
    if (!ListFolder(folder, Entries, why)) {
        Entries.clear();
        ChooserMessage = WithReason(CannotOpenOriginal, why);
        std::fprintf(stderr, "zorvane: %s: %s\n", folder.c_str(), why.c_str());
    }
}

// The page's thumbnails that the cache already has, at once; the others are made by the timer.
void TakeCachedThumbnails() {
    // Starts over for the current page, so thumbnails of another page or folder cannot show
    // through, and a picture that failed earlier gets another try.
    Cells.assign(CellsPerPage, TCell());
    bool pending = false;
    for (int k = 0; k < CellsPerPage; ++k) {
        if (!CellUsed(k) || Entries[std::size_t(EntryOf(k))].Folder) continue;
        TCell& cell = Cells[std::size_t(k)];
        if (CachedThumbnail(EntryPath(k), Entries[std::size_t(EntryOf(k))].MTime, cell.Thumbnail))
            cell.State = TThumb::Shown;
        else
            pending = true;
    }
    // Runs the timer only when something is left to make; a page found whole in the cache needs no
    // ticks.
    FormMain->DXTimerThumbs.SetEnabled(pending);
}

void ShowChooser() {
    // Stopped while the screens change. Drawing the chooser calls TakeCachedThumbnails, which
    // starts the timer again if the page needs it.
    FormMain->DXTimerThumbs.SetEnabled(false);
    ShowScreen(ScreenNo::PictureChooser);
}

// The photo is read a little larger than the view shows it whole: a phone's photo then decodes at an eighth
// of its size, the cheapest the decoder has (about 100 ms for 24 megapixels, against 130 at a quarter).
constexpr int WorkingWidth = 720, WorkingHeight = 720;

// --- Framing -----------------------------------------------------------------------------------------------

TPicture Photo;
std::string PhotoPath;
// In pixels of Photo, not of the screen. The width starts at 1 and not 0 because the scales are
// computed by dividing by it. The height is not stored but follows from the width.
double CropX = 0, CropY = 0, CropWidth = 1;  // the face's part of the photo: its centre and width
// A drag remembers where the mouse and the crop's centre were at the press; the moves are reckoned
// from these and not from the previous move.
bool Dragging = false;
int DragFromX = 0, DragFromY = 0;
double DragCropX = 0, DragCropY = 0;
TPicture Face;

constexpr TRect ViewArea = {16, 16, 656, 656};
constexpr int Enlarge = 4;  // the opening over the view: the face 4 times its size
constexpr int OpeningWidth = FaceWidth * Enlarge, OpeningHeight = FaceHeight * Enlarge;
// Centred in the 640 x 640 view, which starts at 16. It has the face's proportions, so a single
// scale serves both directions.
constexpr TRect Opening = {16 + (640 - OpeningWidth) / 2, 16 + (640 - OpeningHeight) / 2,
                           16 + (640 - OpeningWidth) / 2 + OpeningWidth,
                           16 + (640 - OpeningHeight) / 2 + OpeningHeight};
constexpr int WindowX = 780, WindowY = 30;     // the open window with the face at its real size
constexpr int BigFaceX = 720, BigFaceY = 190;  // the face three times its size, as its pixels are
constexpr int ZoomOutX = 740, ZoomInX = 880, ZoomY = 460;
constexpr int FramingBackX = 50;

double CropHeight() { return CropWidth * FaceHeight / FaceWidth; }
// The widest part of the photo the face can show (its centre crop).
double MaxCropWidth() {
    // The photo's width or its height is the limit, whichever is reached first. For a wide photo
    // it is the height, and the crop then reaches from top to bottom.
    return std::min(double(Photo.Width()), double(Photo.Height()) * FaceWidth / FaceHeight);
}
// Zoomed in at most until the face takes one pixel of the photo for each of its own.
double MinCropWidth() { return std::min(MaxCropWidth(), double(FaceWidth)); }

// Keeps the crop inside the photo. The width goes first, because the centre's bounds are half a
// crop from each edge: with a photo 720 wide and a crop of 200, CropX may run from 100 to 620. It
// has to follow every change of the crop.
void ClampCrop() {
    CropWidth = std::clamp(CropWidth, MinCropWidth(), MaxCropWidth());
    CropX = std::clamp(CropX, CropWidth / 2, Photo.Width() - CropWidth / 2);
    CropY = std::clamp(CropY, CropHeight() / 2, Photo.Height() - CropHeight() / 2);
}

void MakeFace() {
    // Face pixels per photo pixel. The offsets passed on are the crop's top left corner in scaled
    // pixels: a crop twice as wide as the face has scale 0.5, and if its left edge is at 100 the
    // offset is 50.
    const double scale = FaceWidth / CropWidth;
    TCoverScaler scaler(Photo.Width(), Photo.Height(), FaceWidth, FaceHeight, scale,
                        (CropX - CropWidth / 2) * scale, (CropY - CropHeight() / 2) * scale);
    Photo.ForEachRow([&scaler](int y, const TColor* row) { scaler.AddRow(y, row); });
    Face = scaler.Result();
}

// Redraws what depends on the crop, and renews Face on the way, so the face that is later named
// and stored matches the last picture shown. Presenting is left to the caller.
void DrawFramedPhoto() {
    MakeFace();
    const double s = double(Opening.Right - Opening.Left) / CropWidth;
    TPictureView v;
    v.View = ViewArea;
    v.Bright = Opening;
    v.Scale = s;
    // Chosen so that the crop's top left corner falls on the opening's: a photo point p lands at
    // OriginX + p * s, which for the crop's left edge gives Opening.Left.
    v.OriginX = Opening.Left - (CropX - CropWidth / 2) * s;
    v.OriginY = Opening.Top - (CropY - CropHeight() / 2) * s;
    DrawPictureView(Draw().Surface, Photo, v);
    Frame(Opening.Left - 1, Opening.Top - 1, Opening.Right + 1, Opening.Bottom + 1, clWhite);
    // The face as the game shows it: in the open window, at its real size; and its pixels three times over.
    FormMain->DXList.Draw(Draw().Surface, WindowX, WindowY, ListItem::wind_op);
    // The face goes over the window picture, so it is drawn after it. The naming screen uses the
    // same offset of 8 and 43 within the window.
    DrawPicture(Draw().Surface, Face, WindowX + 8, WindowY + 43);
    DrawPictureEnlarged(Draw().Surface, Face, BigFaceX, BigFaceY, 3);
}

// Loads into a local picture first: when that fails, the previous Photo, its path and its crop
// stay as they were, and why holds the reason.
bool StartFraming(const std::string& path, std::string& why) {
    TPicture photo;
    if (!LoadFittedPicture(path, WorkingWidth, WorkingHeight, photo, why)) return false;
    Photo = std::move(photo);
    PhotoPath = path;
    // The face tool's framing to start with: the widest part about the centre.
    CropWidth = MaxCropWidth();
    CropX = Photo.Width() / 2.0;
    CropY = Photo.Height() / 2.0;
    Dragging = false;
    ClampCrop();
    return true;
}

// A picture chosen or dropped: framed, or the chooser says why it cannot be.
void FramePicture(const std::string& path) {
    std::string why;
    if (StartFraming(path, why)) {
        FormMain->DXTimerThumbs.SetEnabled(false);
        ShowScreen(ScreenNo::FaceFraming);
        return;
    }
    // ChooserMessage is set before the chooser is shown, because drawing that screen is what puts
    // it in front of the player.
    std::fprintf(stderr, "zorvane: %s: %s\n", path.c_str(), why.c_str());
    ChooserMessage = WithReason(CannotOpenOriginal, why);
    ShowChooser();
}

int FramingIdAt(int x, int y) {
    if (Inside(x, y, ZoomOutX, ZoomY + 1, ZoomOutX + 60, ZoomY + 61)) return 1;
    if (Inside(x, y, ZoomInX, ZoomY + 1, ZoomInX + 60, ZoomY + 61)) return 2;
    if (Inside(x, y, FramingBackX, BottomY, FramingBackX + 400, BottomY + 60)) return 3;
    if (OnOkButton(x, y, OkButtonLow)) return 4;
    return 0;
}

void Zoom(double factor) {
    // Dividing narrows the crop for a factor above 1, which enlarges the photo in the view: a crop
    // of 400 becomes 320 at 1.25. Clamping afterwards also shifts the centre when a widened crop
    // would stick out of the photo.
    CropWidth /= factor;
    ClampCrop();
}

// --- Naming ------------------------------------------------------------------------------------------------

std::string FaceName;  // Windows-1251
std::string NamingMessage;
constexpr std::size_t MaxFaceNameChars = 20;  // what the victim screen's name strip shows
constexpr int NamingFaceX = 80, NamingFaceY = 305;

// For a face left without a name: the picture's own name, in the letters a name takes; else "ЖЕРТВА" and
// its number among the player's faces.
std::string DefaultName() {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is taken.
    std::string stem = PhotoPath.substr(PhotoPath.rfind('/') + 1);
    // Only the last extension goes, and a dot in front is no extension: "my_cat.v2.jpg" leaves
    // "my_cat.v2", which ends as "MY CAT.V2", while ".face" stays whole.
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
    std::string name;
    for (char ch : Utf8ToCp1251(stem)) {
        if (ch == '_') ch = ' ';
        // Characters a name does not take are dropped and do not count towards the 20.
        if (NameChars.find(ch) != std::string_view::npos && name.size() < MaxFaceNameChars) name += ch;
    }
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    if (!name.empty()) return Capitalised(name);
    // Counts the face about to be added: with no own faces yet Count() equals OwnFacesFirst and
    // the number is 1, with two it is 3.
    const int number = FormMain->DXFace.Count() - OwnFacesFirst + 1;
    return Utf8ToCp1251(Translate(DefaultNameOriginal).Utf8()) + " " + std::to_string(number);
}

void DrawTypedName() {
    Blank(0, 440, 1024, 500);
    TCanvas& c = Canvas();
    SetFont(c, 24, TFontStyle::Bold, clRed);
    c.TextOut(512 - c.TextWidth(FaceName) / 2, 450, FaceName);
}

void DrawNamingMessage() {
    // Cleared even without a message, so a new reason does not print over a longer old one.
    Blank(0, 520, 1024, 560);
    if (!NamingMessage.empty()) SmallText(512, 525, Utf8Text(NamingMessage), clRed);
}

bool OnNamingBack(int x, int y) { return Inside(x, y, 50, 670, 450, 730); }

}  // namespace

// --- The chooser's handlers --------------------------------------------------------------------------------

void OpenPictureChooser() {
    // Cleared before the folder is read, since ReadFolder may put its own message here.
    ChooserMessage.clear();
    ReadFolder(PlaceFolder(0));
    ShowChooser();
}

// Draws what stays the same while the mouse moves. The place buttons, the arrows and the cells'
// frames come from HoverPictureChooser, which also presents.
void DrawPictureChooser() {
    Draw().Surface.Fill(clBlack);
    TakeCachedThumbnails();
    TCanvas& c = Canvas();
    SetFont(c, 12, TFontStyle::Regular, clGray);
    c.Brush.Style = TBrushStyle::Clear;
    c.TextOut(22, 76, Utf8Text(ChooserFolder));
    for (int k = 0; k < CellsPerPage; ++k) {
        if (!CellUsed(k)) continue;
        DrawCellContent(k);
        const std::string name = CellName(Entries[std::size_t(EntryOf(k))].Name);
        SmallText(CellX(k) + CellSide / 2, CellY(k) + CellSide + 3, Utf8Text(name), clWhite);
    }
    // Held back when there is a message: a folder that could not be opened has no entries either,
    // and calling it empty would mislead.
    if (Entries.empty() && ChooserMessage.empty())
        SmallText(512, 300, Translate(NoPicturesOriginal), clMaroon);
    if (!ChooserMessage.empty()) SmallText(512, 655, Utf8Text(ChooserMessage), clRed);
    const std::string page =
        Translate(PageOriginal).Utf8() + " " + std::to_string(Page + 1) + " / " + std::to_string(PageCount());
    SetFont(c, 24, TFontStyle::Bold, clMaroon);
    c.TextOut((PageLeftX + 60 + PageRightX) / 2 - c.TextWidth(Utf8Text(page)) / 2, BottomY + 12,
              Utf8Text(page));
    Frame(OkButtonX - 1, BottomY, OkButtonX + OkButtonWidth + 1, BottomY + 62, clWhite);
    c.Release();
    HoverAtCursor();
}

void HoverPictureChooser(int x, int y) {
    const int id = ChooserIdAt(x, y);
    UpdateHoverItem(id, id != 0);
    for (int k = 0; k < PlaceCount; ++k)
        DrawButton(Draw(), PlaceX(k), PlaceY, PlaceWidth(k), id == k + 1, false, PlaceCaption(k));
    DrawCellFrames(id);
    DrawButton(Draw(), PageLeftX, BottomY, 60, id == PageLeftId, false, "<");
    DrawButton(Draw(), PageRightX, BottomY, 60, id == PageRightId, false, ">");
    DrawButton(Draw(), OkButtonX, BottomY, OkButtonWidth, id == BackId, false, Translate(BackOriginal));
    Present();
}

void PressPictureChooser(int x, int y) {
    const int id = ChooserIdAt(x, y);
    if (id == 0) return;
    PlayWave(Wave::DIAL1);
    ChooserMessage.clear();
    if (id >= 1 && id <= PlaceCount) {
        ReadFolder(PlaceFolder(id - 1));
    } else if (id >= CellId && id < CellId + CellsPerPage) {
        const int k = id - CellId;
        if (!Entries[std::size_t(EntryOf(k))].Folder) {
            // FramePicture shows the next screen itself, framing or the chooser with a message, so
            // this branch must not fall through to ShowChooser.
            FramePicture(EntryPath(k));
            return;
        }
        // EntryPath builds its string from ChooserFolder and Entries before ReadFolder replaces
        // both.
        ReadFolder(EntryPath(k));
    } else if (id == PageLeftId) {
        --Page;
    } else if (id == PageRightId) {
        ++Page;
    } else if (id == BackId) {
        FormMain->DXTimerThumbs.SetEnabled(false);
        ShowScreen(ScreenNo::Victim);
        return;
    }
    ShowChooser();
}

// Makes at most one thumbnail per call, so the program can answer the mouse between ticks. The
// first Pending picture of the page is taken; when none is left, the timer is switched off.
void MakeNextThumbnail() {
    if (Screen != ScreenNo::PictureChooser) {
        FormMain->DXTimerThumbs.SetEnabled(false);
        return;
    }
    for (int k = 0; k < CellsPerPage; ++k) {
        if (!CellUsed(k) || Entries[std::size_t(EntryOf(k))].Folder) continue;
        TCell& cell = Cells[std::size_t(k)];
        if (cell.State != TThumb::Pending) continue;
        std::string why;
        cell.State = MakeThumbnail(EntryPath(k), Entries[std::size_t(EntryOf(k))].MTime, cell.Thumbnail, why)
                         ? TThumb::Shown
                         : TThumb::Failed;
        DrawCellContent(k);
        // HoverItem keeps the cell under the mouse lit, as this redraw does not come from a mouse
        // move.
        DrawCellFrames(HoverItem);
        Present();
        return;
    }
    FormMain->DXTimerThumbs.SetEnabled(false);
}

void AddDroppedPicture(const std::string& path) {
    // A drop would leave the current screen, so during these it is refused with a line on stderr
    // and nothing else changes.
    if (Screen == ScreenNo::Startup || Screen == ScreenNo::Game || Screen == ScreenNo::GameOver) {
        std::fprintf(stderr, "zorvane: %s: dropped while a game runs; not taken\n", path.c_str());
        return;
    }
    // The credits' steps belong to their screen, which this leaves.
    FormMain->DXTimerAbout.SetEnabled(false);
    std::string absolute = path;
    // A relative path is joined to the working directory, so that its parent folder can be listed
    // and walked up from. If getcwd fails, the path is used as given.
    if (absolute.empty() || absolute.front() != '/') {
        char cwd[4096];
        if (::getcwd(cwd, sizeof cwd)) absolute = JoinPath(cwd, path);
    }
    ChooserMessage.clear();
    // The picture's folder is read before framing, so both the way back and a failed load bring
    // the player to the chooser at that folder.
    ReadFolder(ParentFolder(absolute));
    FramePicture(absolute);
}

// --- Framing's handlers ------------------------------------------------------------------------------------

void DrawFaceFraming() {
    Draw().Surface.Fill(clBlack);
    DrawFramedPhoto();
    Frame(BigFaceX - 1, BigFaceY - 1, BigFaceX + FaceWidth * 3 + 1, BigFaceY + FaceHeight * 3 + 1, clWhite);
    SmallText((ViewArea.Left + ViewArea.Right) / 2, 662, Translate(FramingHintOriginal), clMaroon);
    Frame(FramingBackX - 1, BottomY, FramingBackX + 401, BottomY + 62, clWhite);
    Frame(OkButtonX - 1, BottomY, OkButtonX + OkButtonWidth + 1, BottomY + 62, clWhite);
    HoverAtCursor();
}

void HoverFaceFraming(int x, int y) {
    if (Dragging) {
        const double s = double(Opening.Right - Opening.Left) / CropWidth;
        // Subtracted, so the photo follows the mouse: at s = 4, a move of 40 pixels to the right
        // takes the crop's centre 10 photo pixels to the left. Reckoning from the press means that
        // clamping at an edge adds up no error.
        CropX = DragCropX - (x - DragFromX) / s;
        CropY = DragCropY - (y - DragFromY) / s;
        ClampCrop();
        DrawFramedPhoto();
    }
    // No button lights up during a drag, even when the mouse passes over one.
    const int id = Dragging ? 0 : FramingIdAt(x, y);
    UpdateHoverItem(id, id != 0);
    DrawButton(Draw(), ZoomOutX, ZoomY, 60, id == 1, false, "-");
    DrawButton(Draw(), ZoomInX, ZoomY, 60, id == 2, false, "+");
    DrawButton(Draw(), FramingBackX, BottomY, 400, id == 3, false, Translate(BackOriginal));
    DrawOkButton(OkButtonLow, id == 4);
    Present();
}

void PressFaceFraming(int x, int y) {
    const int id = FramingIdAt(x, y);
    if (id == 0) {
        // A press outside the buttons starts a drag only on the view. The 1 is taken off because
        // the rectangle's right and bottom are exclusive.
        if (Inside(x, y, ViewArea.Left, ViewArea.Top, ViewArea.Right - 1, ViewArea.Bottom - 1)) {
            Dragging = true;
            DragFromX = x, DragFromY = y;
            DragCropX = CropX, DragCropY = CropY;
        }
        return;
    }
    PlayWave(Wave::DIAL1);
    if (id == 1 || id == 2) {
        Zoom(id == 2 ? 1.25 : 1 / 1.25);
        DrawFramedPhoto();
        Present();
    } else if (id == 3) {
        ShowChooser();
    } else {
        // The naming starts empty each time it is entered from here; Face needs no step of its
        // own, as the last draw made it.
        FaceName.clear();
        NamingMessage.clear();
        ShowScreen(ScreenNo::FaceNaming);
    }
}

void ReleaseFaceFraming(int x, int y) {
    if (!Dragging) return;
    // Runs while Dragging is still true, so the place of the release counts as the last move; only
    // then does the drag end.
    HoverFaceFraming(x, y);
    Dragging = false;
}

void WheelFaceFraming(int, int, int notches) {
    if (notches == 0) return;
    // Only the direction counts: three notches reported at once zoom one step, the same 1.25 as
    // the buttons.
    Zoom(notches > 0 ? 1.25 : 1 / 1.25);
    DrawFramedPhoto();
    Present();
}

// --- Naming's handlers -------------------------------------------------------------------------------------

void DrawFaceNaming() {
    Draw().Surface.Fill(clBlack);
    DrawMenuHeader();
    FormMain->DXList.Draw(Draw().Surface, NamingFaceX, NamingFaceY, ListItem::wind_op);
    DrawPicture(Draw().Surface, Face, NamingFaceX + 8, NamingFaceY + 43);
    TCanvas& c = Canvas();
    SetFont(c, 24, TFontStyle::Bold, clMaroon);
    c.Brush.Style = TBrushStyle::Clear;
    const TText prompt = Translate(NamePromptOriginal);
    c.TextOut((1024 - c.TextWidth(prompt)) / 2, 400, prompt);
    DrawTypedName();
    DrawNamingMessage();
    Frame(49, 670, 451, 732, clWhite);
    Frame(573, 670, 975, 732, clWhite);
    c.Release();
    HoverAtCursor();
}

void HoverFaceNaming(int x, int y) {
    const int id = OnNamingBack(x, y) ? 1 : OnOkButton(x, y, OkButtonHigh) ? 2 : 0;
    UpdateHoverItem(id, id != 0);
    DrawButton(Draw(), 50, 670, 400, id == 1, false, Translate(BackOriginal));
    DrawOkButton(OkButtonHigh, id == 2);
    Present();
}

void PressFaceNaming(int x, int y) {
    if (OnNamingBack(x, y)) {
        PlayWave(Wave::DIAL1);
        // Photo and the crop are still in place, so the framing comes back as the player left it.
        ShowScreen(ScreenNo::FaceFraming);
        return;
    }
    if (!OnOkButton(x, y, OkButtonHigh)) return;
    PlayWave(Wave::DIAL1);
    const std::string name = FaceName.empty() ? DefaultName() : FaceName;
    std::string why;
    if (!AddOwnFace(FormMain->DXFace, name, Face, why)) {
        std::fprintf(stderr, "zorvane: %s: cannot be saved: %s; the faces you added are as they were\n",
                     OwnFacesFile.c_str(), why.c_str());
        // The screen stays, with the typed name and Face kept, so pressing OK again repeats the
        // attempt.
        NamingMessage = WithReason(NotSavedOriginal, why);
        DrawNamingMessage();
        Present();
        return;
    }
    // The new face is the last in the list, and selecting it here makes it the current victim. The
    // photo is let go only after the save, because going back to the framing would still need it.
    FaceIndex = FormMain->DXFace.Count() - 1;
    Photo = TPicture();
    ShowScreen(ScreenNo::Victim);
}

void EditFaceName(int key) {
    constexpr int Backspace = 8;
    if (!NameKeyAccepted(key)) return;
    if (key == Backspace) {
        // Windows-1251 has one byte per character, so taking off one byte removes one whole
        // letter, and the size is the number of characters.
        if (!FaceName.empty()) FaceName.pop_back();
    } else if (FaceName.size() < MaxFaceNameChars) {
        FaceName.push_back(static_cast<char>(key));
    }
    FaceName = Capitalised(FaceName);
    DrawTypedName();
    PlayWave(Wave::start1);
    Present();
}

void ResetOwnFacesScreensState() {
    ChooserFolder.clear();
    Entries.clear();
    Page = 0;
    Cells.clear();
    ChooserMessage.clear();
    Photo = TPicture();
    PhotoPath.clear();
    CropX = CropY = 0;
    // Back to 1 like the initial value, since the crop's width is a divisor.
    CropWidth = 1;
    Dragging = false;
    Face = TPicture();
    FaceName.clear();
    NamingMessage.clear();
}

}  // namespace zorvane
