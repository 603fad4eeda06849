// A player's picture through the reader of its kind, straight into the scaler: a large photograph is never
// held whole.
#include "platform/formats/face_picture.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/formats/cover_scale.h"
#include "platform/formats/face_file.h"

namespace zorvane {

namespace {

// Scales whatever the reader hands on to cover Width x Height (a face), or to the size that fits inside it.
class TScalingSink : public TRowSink {
  public:
    TScalingSink(int width, int height, bool cover) : Width_(width), Height_(height), Cover_(cover) {}
    void Begin(int width, int height) override {
        int w = Width_, h = Height_;
        if (!Cover_) FittedSize(width, height, Width_, Height_, w, h);
        Scaler_.emplace(width, height, w, h);
    }
    void Row(int y, const TColor* row) override {
        if (Scaler_) Scaler_->AddRow(y, row);
    }
    TPicture Result() const { return Scaler_ ? Scaler_->Result() : TPicture(); }

  private:
    int Width_, Height_;
    bool Cover_;
    std::optional<TCoverScaler> Scaler_;
};

bool Load(const std::string& path, TScalingSink& sink, TShrinkTo shrink, TPicture& out, std::string& error,
          const TPictureBound& bound) {
    out = TPicture();
    if (!ReadPictureFileRows(path, sink, error, shrink, bound)) return false;
    out = sink.Result();
    if (out.Empty()) {
        error = "the picture is empty";
        return false;
    }
    error.clear();
    return true;
}

}  // namespace

void FittedSize(int srcWidth, int srcHeight, int width, int height, int& outWidth, int& outHeight) {
    const double scale = NeededScale(srcWidth, srcHeight, {width, height, false});
    outWidth = std::clamp(int(std::lround(srcWidth * scale)), 1, std::max(1, srcWidth));
    outHeight = std::clamp(int(std::lround(srcHeight * scale)), 1, std::max(1, srcHeight));
}

bool LoadFacePicture(const std::string& path, TPicture& face, std::string& error,
                     const TPictureBound& bound) {
    TScalingSink sink(FaceWidth, FaceHeight, true);
    return Load(path, sink, {FaceWidth, FaceHeight, true}, face, error, bound);
}

bool LoadFittedPicture(const std::string& path, int width, int height, TPicture& picture, std::string& error,
                       const TPictureBound& bound) {
    TScalingSink sink(width, height, false);
    return Load(path, sink, {width, height, false}, picture, error, bound);
}

}  // namespace zorvane
