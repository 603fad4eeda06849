// A face of the player's own, the whole way through the game by mouse: the chooser in the desktop's pictures
// folder with thumbnails from and into the shared cache, the framing, the naming, the face kept for the next
// start and removed again; a picture dropped onto the window (the platform's drop event, as SDL's file drop
// arrives); and a save that fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/own_faces.h"
#include "platform/formats/face_file.h"
#include "platform/formats/face_picture.h"
#include "platform/formats/file_read.h"
#include "platform/formats/text1251.h"
#include "platform/formats/thumbnail.h"
#include "screens/own_faces.h"
#include "screens/settings_screens.h"
#include "tests/formats/jpeg_make.h"
#include "tests/unit/env_vars.h"
#include "tests/unit/test_fixture.h"

namespace zorvane::test {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

void Spill(const fs::path& path, const Bytes& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Stored lying on its side, as a phone stores a portrait: its left half blue, its right half yellow, and
// EXIF saying "turn me a quarter clockwise". Upright, the top is blue and the bottom yellow.
TColor HalfBlue(int x, int, int width, int) { return x < width / 2 ? RGB(0, 0, 255) : RGB(255, 255, 0); }

bool Bluish(TColor c) { return GetBValue(c) > 200 && GetRValue(c) < 60 && GetGValue(c) < 60; }
bool Yellowish(TColor c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) < 60; }

constexpr int CellCentreX(int k) { return 22 + (k % 6) * 165 + 75; }
constexpr int CellCentreY(int k) { return 100 + (k / 6) * 185 + 75; }

class OwnFaces : public TGameFixture {
  protected:
    TEnv Env;
    fs::path Pictures, Cache;

    void SetUp() override {
        TGameFixture::SetUp();
        Pictures = Home.Dir() / "Bilder";
        Cache = Home.Dir() / "cache";
        Env.Set("XDG_CACHE_HOME", Cache.string());
        Env.Set("HOME", Home.Dir().string());
        fs::create_directories(Home.EnvConfig());
        std::ofstream(Home.EnvConfig() / "user-dirs.dirs")
            << "# written by "
               "xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        fs::create_directories(Pictures / "older");
        const std::string data = std::string(ZORVANE_SOURCE_DIR) + "/tests/data/pictures/";
        Spill(Pictures / "alpha.png", Slurp(data + "grey-alpha.png"));
        Spill(Pictures / "photo.webp", Slurp(data + "rgb-lossy.webp"));
        Spill(Pictures / "portrait.jpg", WithExif(EncodeJpeg(240, 160, HalfBlue), ExifBlock(6, false)));
        Spill(Pictures / "notes.txt", {'h', 'i'});
    }

    // The victim screen's button, then the portrait: cells 0 "older", 1 alpha, 2 photo, 3 portrait.
    void ChoosePortrait() {
        StartAt(ScreenNo::Victim);
        Press(250, 700);
        ASSERT_EQ(Screen, ScreenNo::PictureChooser);
        RunFor(10);  // the thumbnails, one each time the queue is empty
        Press(CellCentreX(3), CellCentreY(3));
        ASSERT_EQ(Screen, ScreenNo::FaceFraming);
    }
    void NameAndKeep(const std::string& typed) {
        Press(774, 720);  // OK under the framing
        ASSERT_EQ(Screen, ScreenNo::FaceNaming);
        for (const char ch : typed) Type(static_cast<unsigned char>(ch));
        Press(774, 700);  // OK under the name
    }
    std::int64_t MTime(const fs::path& p) {
        struct stat st = {};
        ::stat(p.c_str(), &st);
        return std::int64_t(st.st_mtime);
    }
};

TEST_F(OwnFaces, APortraitIsChosenFramedNamedKeptAndFoundAgainAtTheNextStart) {
    ChoosePortrait();
    NameAndKeep("boss");
    EXPECT_EQ(Screen, ScreenNo::Victim);
    ASSERT_EQ(Form->DXFace.Count(), 2);
    EXPECT_EQ(FaceIndex, 1);
    EXPECT_EQ(Form->DXFace.Name(1), "BOSS");
    // Upright: blue above, yellow below, in the window of the victim screen (the face at 457, 443).
    EXPECT_TRUE(Bluish(Pixel(457 + 41, 443 + 4)));
    EXPECT_TRUE(Yellowish(Pixel(457 + 41, 443 + 71)));

    Form.reset();
    ResetModuleState();
    Start();
    ASSERT_EQ(Form->DXFace.Count(), 2);
    EXPECT_EQ(Form->DXFace.Name(0), "МИСТЕР ИКС"_w);
    EXPECT_EQ(Form->DXFace.Name(1), "BOSS");
    std::vector<TFaceEntry> kept;
    std::string why;
    ASSERT_TRUE(LoadFaceFile(OwnFacesFile().string(), kept, why)) << why;
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_TRUE(Bluish(kept[0].Picture.Pixel(41, 4)));
}

TEST_F(OwnFaces, TheChooserMakesThumbnailsIntoTheSharedCacheAndTrustsOnlyThoseThatStillFit) {
    // A thumbnail another program made of alpha.png, all red: taken as it is. One of photo.webp from before
    // the photo changed: made again.
    TPicture red(16, 16, 24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) red.SetPixel(x, y, clRed);
    const fs::path folder = Cache / "thumbnails" / "normal";
    const std::string alphaUri = FileUri((Pictures / "alpha.png").string());
    const std::string photoUri = FileUri((Pictures / "photo.webp").string());
    Spill(folder / ThumbnailFileName(alphaUri),
          EncodeThumbnail(red, alphaUri, MTime(Pictures / "alpha.png")));
    Spill(folder / ThumbnailFileName(photoUri),
          EncodeThumbnail(red, photoUri, MTime(Pictures / "photo.webp") - 60));

    StartAt(ScreenNo::Victim);
    Press(250, 700);
    ASSERT_EQ(Screen, ScreenNo::PictureChooser);
    // The cached one is taken as it is.
    EXPECT_EQ(Pixel(CellCentreX(1), CellCentreY(1)), FromRgb565(ToRgb565(clRed)));
    RunFor(10);
    EXPECT_FALSE(Form->DXTimerThumbs.Enabled()) << "all made: the timer rests";
    EXPECT_NE(Pixel(CellCentreX(2), CellCentreY(2)), FromRgb565(ToRgb565(clRed)));
    for (const char* name : {"alpha.png", "photo.webp", "portrait.jpg"}) {
        SCOPED_TRACE(name);
        const fs::path picture = Pictures / name;
        const std::string uri = FileUri(picture.string());
        Bytes bytes;
        std::string why;
        ASSERT_EQ(
            ReadBoundedFile((folder / ThumbnailFileName(uri)).string(), MaxThumbnailFileBytes, bytes, why),
            TFileRead::Read)
            << why;
        TPicture thumb;
        ASSERT_TRUE(DecodeThumbnail(bytes, uri, MTime(picture), thumb, why)) << why;
        EXPECT_LE(std::max(thumb.Width(), thumb.Height()), ThumbnailSide);
    }
    // Shown again, the folder comes from the cache at once: nothing left to make.
    Press(130, 40);  // the pictures place
    EXPECT_FALSE(Form->DXTimerThumbs.Enabled());
    // A folder opens, and the place one up leads back.
    Press(CellCentreX(0), CellCentreY(0));
    EXPECT_EQ(ChooserFolder, (Pictures / "older").string());
    Press(930, 40);  // one up
    EXPECT_EQ(ChooserFolder, Pictures.string());
}

TEST_F(OwnFaces, TheFramingStartsAsTheFaceToolCropsAndFollowsTheDragAndTheWheel) {
    StartAt(ScreenNo::Victim);
    Press(250, 700);
    RunFor(10);
    Press(CellCentreX(1), CellCentreY(1));  // alpha.png, small enough to be framed at its own size
    ASSERT_EQ(Screen, ScreenNo::FaceFraming);
    TPicture tool;
    std::string why;
    ASSERT_TRUE(LoadFacePicture((Pictures / "alpha.png").string(), tool, why)) << why;
    auto face = [this](int x, int y) { return Pixel(780 + 8 + x, 30 + 43 + y); };
    int same = 0;
    for (int y = 0; y < FaceHeight; ++y)
        for (int x = 0; x < FaceWidth; ++x) same += face(x, y) == FromRgb565(ToRgb565(tool.Pixel(x, y)));
    EXPECT_EQ(same, FaceWidth * FaceHeight);
    // Zoomed in by the wheel, then dragged: the face shows another part of the picture.
    TEvent wheel;
    wheel.Kind = TEventKind::Wheel;
    wheel.X = 300, wheel.Y = 300, wheel.Key = 2;
    Send(wheel);
    const TColor zoomed = face(41, 38);
    Press(300, 300);
    Move(450, 450);
    TEvent up;
    up.Kind = TEventKind::MouseUp;
    up.X = 450, up.Y = 450;
    Send(up);
    EXPECT_NE(face(41, 38), zoomed);
    Move(300, 300);  // no longer dragging: the face stays
    const TColor after = face(41, 38);
    Move(200, 200);
    EXPECT_EQ(face(41, 38), after);
}

TEST_F(OwnFaces, AnEmptyNameIsThePicturesOwn) {
    ChoosePortrait();
    NameAndKeep("");
    ASSERT_EQ(Form->DXFace.Count(), 2);
    EXPECT_EQ(Form->DXFace.Name(1), "PORTRAIT");
}

TEST_F(OwnFaces, AFaceThePlayerAddedIsRemovedFromTheVictimScreen) {
    ChoosePortrait();
    NameAndKeep("boss");
    ASSERT_EQ(FaceIndex, 1);
    Move(830, 470);
    Press(830, 470);  // УДАЛИТЬ, beside the arrows, for the player's own face only
    EXPECT_EQ(Screen, ScreenNo::Victim);
    EXPECT_EQ(Form->DXFace.Count(), 1);
    EXPECT_EQ(FaceIndex, 0);
    std::vector<TFaceEntry> kept;
    std::string why;
    ASSERT_TRUE(LoadFaceFile(OwnFacesFile().string(), kept, why)) << why;
    EXPECT_TRUE(kept.empty());
    // The built-in face has no removal.
    Press(830, 470);
    EXPECT_EQ(Form->DXFace.Count(), 1);
}

TEST_F(OwnFaces, ASaveThatFailsKeepsTheFacesAsTheyWereAndSaysSo) {
    Spill(Home.Dir() / "data-home" / "zorvane", {'x'});  // a file where the folder should be
    ChoosePortrait();
    std::vector<std::string> texts;
    Form->DXDraw.Canvas.OnText = [&texts](const TDrawnText& t) { texts.push_back(std::string(t.Text)); };
    NameAndKeep("boss");
    EXPECT_EQ(Screen, ScreenNo::FaceNaming);
    EXPECT_EQ(Form->DXFace.Count(), 1);
    bool said = false;
    for (const std::string& t : texts) said = said || t.rfind("НЕ СОХРАНЕНО, ПРЕЖНИЕ ЛИЦА ЦЕЛЫ: ", 0) == 0;
    EXPECT_TRUE(said);
}

TEST_F(OwnFaces, APictureDroppedOntoTheWindowIsFramedFromAnyScreenWithoutAGame) {
    TEvent drop;
    drop.Kind = TEventKind::Drop;
    drop.Path = (Pictures / "portrait.jpg").string();
    StartAt(ScreenNo::MainMenu);
    Send(drop);
    EXPECT_EQ(Screen, ScreenNo::FaceFraming);
    NameAndKeep("drop");
    EXPECT_EQ(Form->DXFace.Name(1), "DROP");

    // What is no picture: the chooser in its folder says why.
    drop.Path = (Pictures / "notes.txt").string();
    Screen = ScreenNo::HelpMenu;
    Send(drop);
    EXPECT_EQ(Screen, ScreenNo::PictureChooser);
    EXPECT_EQ(ChooserFolder, Pictures.string());

    // A game is not interrupted.
    drop.Path = (Pictures / "portrait.jpg").string();
    ShowScreen(ScreenNo::Game);
    Send(drop);
    EXPECT_EQ(Screen, ScreenNo::Game);
}

}  // namespace
}  // namespace zorvane::test
