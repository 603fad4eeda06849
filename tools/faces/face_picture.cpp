// Telling a player's picture by its first bytes and handing it to the reader of its kind, straight into the
// scaler: a large photograph is never held whole.
#include "tools/faces/face_picture.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "assets/face_file.h"
#include "platform/file_read.h"
#include "platform/formats/cover_scale.h"
#include "tools/faces/picture_rows.h"

namespace zorvane {

namespace {

class TFaceSink : public TRowSink {
  public:
    void Begin(int width, int height) override { Scaler_.emplace(width, height, FaceWidth, FaceHeight); }
    void Row(int y, const TColor* row) override { Scaler_->AddRow(y, row); }
    TPicture Face() const { return Scaler_ ? Scaler_->Result() : TPicture(); }

  private:
    std::optional<TCoverScaler> Scaler_;
};

struct TCloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// A bitmap goes through the game's own reader, the one face.bmp and face.dxg go through: the picture stays
// in the file's bytes and is scaled a row at a time.
bool LoadBitmapFace(const std::string& path, TPicture& face, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (ReadBoundedFile(path, MaxPictureFileBytes, bytes, error) != TFileRead::Read) return false;
    TPicture view;
    if (!view.ViewBmp(bytes.data(), bytes.size(), error)) return false;
    face = CoverScaled(view, FaceWidth, FaceHeight);
    return true;
}

}  // namespace

bool LoadFacePicture(const std::string& path, TPicture& face, std::string& error) {
    face = TPicture();
    int fd = -1;
    if (OpenRegularFile(path, fd, error) != TFileRead::Read) return false;
    const std::unique_ptr<std::FILE, TCloseFile> file(fdopen(fd, "rb"));
    if (!file) {
        ::close(fd);
        error = "cannot be read";
        return false;
    }
    unsigned char magic[8] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file.get());
    std::rewind(file.get());
    static constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    TFaceSink sink;
    bool ok = false;
    if (got == 8 && std::equal(magic, magic + 8, PngSignature)) {
        ok = ReadPngRows(file.get(), sink, error);
    } else if (got >= 3 && magic[0] == 0xFF && magic[1] == 0xD8 && magic[2] == 0xFF) {
        ok = ReadJpegRows(file.get(), sink, error);
    } else if (got >= 2 && magic[0] == 'B' && magic[1] == 'M') {
        return LoadBitmapFace(path, face, error);
    } else {
        error = "not a BMP, PNG or JPEG picture";
        return false;
    }
    if (ok) face = sink.Face();
    return ok;
}

}  // namespace zorvane
