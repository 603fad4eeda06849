// Filling the image lists and the wave list from the embedded files, and the start-up steps that pick up
// extra faces and the music from the working directory or the data folders.
#include "assets/catalogue.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "app/form_main.h"
#include "app/settings.h"
#include "assets/catalogue_table.h"
#include "assets/embedded.h"
#include "assets/own_faces.h"
#include "platform/data_dirs.h"
#include "platform/formats/face_file.h"
#include "screens/settings_screens.h"

namespace zorvane {

namespace {

bool FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::exists(path, ec);
}

void Complain(const std::string& file, const std::string& why, const char* outcome) {
    std::fprintf(stderr, "zorvane: %s: %s; %s\n", file.c_str(), why.c_str(), outcome);
}

// Tries each place of an optional file in turn: where it is missing it is passed over in silence, where it
// cannot be used it is skipped with one line; the first one that load takes ends the search.
// DIFFERENCE(optional-file-line): a file that is there but cannot be used is told, so a player knows why
// the face or the tune did not come.
void LoadFirstOf(const char* name,
                 const std::function<bool(const std::string& path, std::string& why)>& load) {
    for (const std::string& path : DataFilePlaces(name)) {
        if (!FileExists(path)) continue;
        std::string why;
        if (load(path, why)) return;
        if (!why.empty()) Complain(path, why, "skipped");
    }
}

}  // namespace

void LoadCataloguePictures(TDXImageList& list, TDXImageList& digit, TDXImageList& weapon, TDXImageList& face,
                           TDXImageList& help) {
    TDXImageList* lists[] = {&list, &digit, &weapon, &face, &help};
    for (TDXImageList* l : lists) {
        l->Clear();
        // A prepared picture is drawn from its 16-bit copy: the bitmap's pages can go until a restore.
        l->OnPrepared = [](const TPicture& p) { ReleaseEmbedded(p.Source(), p.SourceSize()); };
    }
    for (const TPictureEntry& e : PictureTable) {
        TPicture pic;
        std::string why;
        const std::string file(e.File);
        if (const TEmbeddedFile* f = FindEmbedded(e.File)) {
            if (!pic.ViewBmp(f->Data, f->Size, why)) Complain(file.c_str(), why, "drawn empty");
        } else {
            Complain(file.c_str(), "not built into the program", "drawn empty");
        }
        // An unreadable picture still takes its place: other code computes indices into these lists.
        lists[static_cast<int>(e.List)]->Add(std::string(e.Name), std::move(pic), e.Transparent, e.Key);
    }
    // DIFFERENCE(english-pictures): the pictures with words also come with their words in every other
    // language, as the pieces that hold them; the image list lays them over the original while the player
    // reads that language.
    for (const TTranslatedPart& t : TranslatedParts) {
        TTranslation part{t.Language, TPicture(), t.X, t.Y};
        std::string why;
        const std::string file = t.File();
        // A part missing or broken leaves its picture in Russian: its words are then the only ones wrong.
        if (const TEmbeddedFile* f = FindEmbedded(file); f == nullptr) {
            Complain(file, "not built into the program", "left in Russian");
        } else if (!part.Picture.ViewBmp(f->Data, f->Size, why)) {
            Complain(file, why, "left in Russian");
        } else if (part.Picture.Width() != t.Width || part.Picture.Height() != t.Height ||
                   !lists[static_cast<int>(t.List)]->AddTranslation(t.Index, std::move(part))) {
            Complain(file, "not the size of its place in the picture", "left in Russian");
        }
    }
}

void LoadCatalogueWaves(TDXWaveList& wave) {
    wave.SetDXSound(nullptr);
    wave.Items.clear();
    for (const TWaveEntry& e : WaveTable) {
        std::vector<std::uint8_t> bytes;
        if (const TEmbeddedFile* f = FindEmbedded(e.File)) {
            bytes.assign(f->Data, f->Data + f->Size);
        } else {
            Complain(std::string(e.File).c_str(), "not built into the program", "silent");
        }
        wave.Add(std::string(e.Name), std::move(bytes));
    }
}

void LoadCatalogue(TFormMain& form) {
    LoadCataloguePictures(form.DXList, form.DXDigit, form.DXWeapon, form.DXFace, form.DXHelp);
    LoadCatalogueWaves(form.DXWave);
    // Reading the headers and copying the waves touched every page of the files; none is needed now.
    ReleaseAllEmbedded();
}

void LoadOptionalFaces(TDXImageList& faces) {
    LoadFirstOf("face.dxg", [&faces](const std::string& path, std::string& why) {
        std::vector<TFaceEntry> read;
        if (!LoadFaceFile(path, read, why)) return false;
        // The screens need a face to show, so an empty file keeps the one we have.
        if (read.empty()) {
            why = "holds no face";
            return false;
        }
        faces.Clear();
        for (TFaceEntry& f : read) faces.Add(std::move(f.Name), std::move(f.Picture), f.Transparent, f.Key);
        return true;
    });
    LoadFirstOf("face.bmp", [&faces](const std::string& path, std::string& why) {
        TPicture pic;
        if (!pic.LoadFromFile(path, why, MaxFaceBmpBytes)) return false;
        if (pic.Width() == FaceWidth && pic.Height() == FaceHeight) {
            faces.Add(std::string(FaceBmpName), std::move(pic), true, clBlack);
        } else {
            // DIFFERENCE(face-bmp-size-line): a face.bmp of any other size is still not used, and the search
            // still ends at it, but the player who put it there is told why the face did not come.
            Complain(path,
                     "is " + std::to_string(pic.Width()) + " x " + std::to_string(pic.Height()) +
                         " pixels, and a face must be " + std::to_string(FaceWidth) + " x " +
                         std::to_string(FaceHeight),
                     "not used");
        }
        return true;
    });
}

void CatalogueStartup(TFormMain& form) {
    // 1. Effects off: detach first, so that nothing is prepared for nothing.
    if (!SoundOn) form.DXWave.SetDXSound(nullptr);
    // 2 and 3. Extra faces.
    LoadOptionalFaces(form.DXFace);
    // DIFFERENCE(own-faces): after the faces the rules give, those the player added in the game.
    LoadOwnFaces(form.DXFace);
    // 4. The face chosen must exist.
    if (FaceIndex < 0 || FaceIndex >= form.DXFace.Count()) FaceIndex = 0;
    // 5. Music, if the player brought some or the game was installed with its tune. Without a sound device
    // the player says nothing: the device's own line has told why there is no music.
    LoadFirstOf("music.mid", [&form](const std::string& path, std::string& why) {
        form.MediaPlayer.FileName = path;
        if (form.MediaPlayer.Open()) return true;
        why = form.MediaPlayer.Error;
        form.MediaPlayer.FileName.clear();
        return false;
    });
}

}  // namespace zorvane
