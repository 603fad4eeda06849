// Fuzz target: the PNG, JPEG and WebP pictures players bring come from anywhere, so no reader may crash,
// hang, or take more than its bound, whatever the bytes; what one reads comes out a face. Each reader is run
// as the face tool runs it (shrunk to cover a face) and whole; the JPEG's EXIF orientation is among what is
// fuzzed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/formats/cover_scale.h"
#include "platform/formats/face_file.h"
#include "platform/formats/picture_orientation.h"
#include "platform/formats/picture_rows.h"

namespace {

// A megapixel keeps each run short; the code is the same as at the tool's own bound.
constexpr zorvane::TPictureBound FuzzBound = {1024, std::size_t(1) << 20};

class TSink : public zorvane::TRowSink {
  public:
    void Begin(int width, int height) override {
        if (Scaler_ || width < 1 || height < 1 || width > FuzzBound.Side || height > FuzzBound.Side)
            std::abort();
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

enum class TReader { Png, Jpeg, WebP };

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const int orientation = zorvane::ExifOrientation(data, size);
    if (orientation < 1 || orientation > 8) std::abort();
    for (TReader reader : {TReader::Png, TReader::Jpeg, TReader::WebP}) {
        // Whole, as the face tool needs it, and as a thumbnail (which may come from a JPEG's EXIF copy).
        for (zorvane::TShrinkTo shrink :
             {zorvane::TShrinkTo{}, zorvane::TShrinkTo{zorvane::FaceWidth, zorvane::FaceHeight, true},
              zorvane::TShrinkTo{128, 128, false}}) {
            TSink sink;
            std::string why;
            bool ok = false;
            if (reader == TReader::WebP) {
                ok = zorvane::ReadWebpRows(data, size, sink, why, FuzzBound, shrink);
            } else {
                const std::unique_ptr<std::FILE, TCloseFile> file(
                    fmemopen(const_cast<std::uint8_t*>(data), size, "rb"));
                if (!file) return 0;
                ok = reader == TReader::Png ? zorvane::ReadPngRows(file.get(), sink, why, FuzzBound)
                                            : zorvane::ReadJpegRows(file.get(), sink, why, FuzzBound, shrink);
            }
            if (ok != why.empty()) std::abort();  // a refusal always says why, a success never
            if (ok && (!sink.Begun() || sink.Face().Width() != zorvane::FaceWidth)) std::abort();
        }
    }
    return 0;
}
