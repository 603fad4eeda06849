// Fuzz target: the PNG and JPEG pictures players hand zorvane-faces come from anywhere, so neither reader
// may crash, hang, or take more than its bound, whatever the bytes; what it reads comes out a face.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "assets/face_file.h"
#include "platform/formats/cover_scale.h"
#include "tools/faces/picture_rows.h"

namespace {

// A megapixel keeps each run short; the code is the same as at the tool's own bound.
constexpr zorvane::TPictureBound FuzzBound = {1024, std::size_t(1) << 20};

class TSink : public zorvane::TRowSink {
  public:
    void Begin(int width, int height) override {
        if (width < 1 || height < 1 || width > FuzzBound.Side || height > FuzzBound.Side) std::abort();
        Scaler_ =
            std::make_unique<zorvane::TCoverScaler>(width, height, zorvane::FaceWidth, zorvane::FaceHeight);
        Height_ = height;
    }
    void Row(int y, const zorvane::TColor* row) override {
        if (!Scaler_ || y < 0 || y >= Height_) std::abort();
        Scaler_->AddRow(y, row);
    }
    bool Begun() const { return Scaler_ != nullptr; }
    zorvane::TPicture Face() const { return Scaler_->Result(); }

  private:
    std::unique_ptr<zorvane::TCoverScaler> Scaler_;
    int Height_ = 0;
};

struct TCloseFile {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    for (bool png : {true, false}) {
        const std::unique_ptr<std::FILE, TCloseFile> file(
            fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
        if (!file) return 0;
        TSink sink;
        std::string why;
        const bool ok = png ? zorvane::ReadPngRows(file.get(), sink, why, FuzzBound)
                            : zorvane::ReadJpegRows(file.get(), sink, why, FuzzBound);
        if (ok != why.empty()) std::abort();  // a refusal always says why, a success never
        if (ok && (!sink.Begun() || sink.Face().Width() != zorvane::FaceWidth)) std::abort();
    }
    return 0;
}
