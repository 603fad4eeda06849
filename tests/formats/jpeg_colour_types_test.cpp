// The JPEG colour spaces a face may come in, made here in flat blocks of 8 x 8 at quality 100, which the
// codec keeps exactly: grey, colour, and CMYK as print programs write it (with the Adobe marker, every
// sample inverted) both plain and as YCCK. Read as a face at the face's own size, each block comes out
// its own colour; a CMYK colour is what is left of white under its ink and the black, to the nearest step.
#include <gtest/gtest.h>
#include <jpeglib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/formats/face_file.h"
#include "platform/formats/face_picture.h"
#include "tests/formats/jpeg_make.h"
#include "tests/unit/scratch_folder.h"

// A namespace of its own: the checks are built a few files to a unit.
namespace zorvane::jpeg_kinds {
namespace {

struct TJpegKind {
    const char* Name;
    J_COLOR_SPACE In;     // what the samples given are
    J_COLOR_SPACE Coded;  // what the file holds
    int Tolerance;        // the colour transform's rounding, where there is one
};

int Components(J_COLOR_SPACE s) { return s == JCS_GRAYSCALE ? 1 : s == JCS_RGB ? 3 : 4; }

// The stored sample of component c in the block at (bx, by): every block another value, the extremes among
// them and products that round either way.
int Sample(int bx, int by, int c) {
    static const int Levels[] = {0, 1, 3, 64, 127, 128, 129, 200, 254, 255};
    return Levels[(bx * 3 + by * 7 + c * 5) % 10];
}

TColor Expected(const TJpegKind& k, int x, int y) {
    const int bx = x / 8, by = y / 8;
    if (k.In == JCS_GRAYSCALE) return RGB(Sample(bx, by, 0), Sample(bx, by, 0), Sample(bx, by, 0));
    if (k.In == JCS_RGB) return RGB(Sample(bx, by, 0), Sample(bx, by, 1), Sample(bx, by, 2));
    const int ink = Sample(bx, by, 3);
    const auto left = [ink](int c) { return (c * ink + 127) / 255; };  // both inverted: 255 is no ink
    return RGB(left(Sample(bx, by, 0)), left(Sample(bx, by, 1)), left(Sample(bx, by, 2)));
}

std::vector<unsigned char> Encode(const TJpegKind& k, int width, int height) {
    const int n = Components(k.In);
    return test::CompressJpeg(
        width, height, n, k.In,
        [&k](jpeg_compress_struct& info) {
            jpeg_set_colorspace(&info, k.Coded);
            jpeg_set_quality(&info, 100, TRUE);
            // Every component at full resolution: no block is shared by two colours.
            for (int c = 0; c < info.num_components; ++c)
                info.comp_info[c].h_samp_factor = 1, info.comp_info[c].v_samp_factor = 1;
        },
        [&](int y, JSAMPLE* row) {
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < n; ++c) row[std::size_t(x * n + c)] = JSAMPLE(Sample(x / 8, y / 8, c));
        });
}

class JpegColourTypes : public ::testing::TestWithParam<TJpegKind> {};

TEST_P(JpegColourTypes, EveryBlockKeepsItsOwnColour) {
    const TJpegKind& k = GetParam();
    const test::TScratchFolder folder("jpeg-kinds");
    const std::string file = (folder.Path / "face.jpg").string();
    const std::vector<unsigned char> jpeg = Encode(k, FaceWidth, FaceHeight);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), long(jpeg.size()));
    TPicture face;
    std::string why;
    ASSERT_TRUE(LoadFacePicture(file, face, why)) << why;
    ASSERT_EQ(face.Width(), FaceWidth);
    ASSERT_EQ(face.Height(), FaceHeight);
    int worst = 0, wrongX = 0, wrongY = 0;
    for (int y = 0; y < FaceHeight; ++y)
        for (int x = 0; x < FaceWidth; ++x) {
            const TColor a = face.Pixel(x, y), e = Expected(k, x, y);
            for (const int d :
                 {GetRValue(a) - GetRValue(e), GetGValue(a) - GetGValue(e), GetBValue(a) - GetBValue(e)})
                if (std::abs(d) > worst) worst = std::abs(d), wrongX = x, wrongY = y;
        }
    EXPECT_LE(worst, k.Tolerance) << "worst at " << wrongX << "," << wrongY << ": " << std::hex
                                  << face.Pixel(wrongX, wrongY) << ", not " << Expected(k, wrongX, wrongY);
}

const TJpegKind Kinds[] = {
    {"Grey", JCS_GRAYSCALE, JCS_GRAYSCALE, 0},
    {"Colour", JCS_RGB, JCS_YCbCr, 1},
    {"CmykPlain", JCS_CMYK, JCS_CMYK, 0},
    {"CmykAsYcck", JCS_CMYK, JCS_YCCK, 1},
};

INSTANTIATE_TEST_SUITE_P(Kinds, JpegColourTypes, ::testing::ValuesIn(Kinds),
                         [](const auto& p) { return std::string(p.param.Name); });

}  // namespace
}  // namespace zorvane::jpeg_kinds
