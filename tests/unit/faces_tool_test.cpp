// zorvane-faces, the built tool as a player runs it: pictures of every kind come out in their own colours
// (against what another program decodes from them), a picture that claims too much or is damaged gets one
// line and no file, a picture at the size bound is made within a small memory budget, and --help and
// --version answer.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/formats/face_file.h"
#include "platform/formats/picture.h"
#include "scratch_folder.h"
#include "tests/formats/ppm_read.h"

#ifdef ZORVANE_FACES_TOOL

namespace zorvane {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Sanitizers reserve terabytes of address space, so a bound on it only works without them.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
constexpr bool Sanitized = __has_feature(address_sanitizer);
#else
constexpr bool Sanitized = false;
#endif

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Spill(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes Fixture(const std::string& name) {
    const std::string s = Slurp(std::string(ZORVANE_SOURCE_DIR) + "/tests/data/pictures/" + name);
    return Bytes(s.begin(), s.end());
}

struct TRun {
    int Status = -1;
    std::string Out, Err;
};

// The tool with these arguments, inside folder, its address space bounded (in KiB) so that a picture that
// makes it allocate without bound fails the test instead of taking the machine.
TRun RunTool(const fs::path& folder, const std::string& args, long addressKiB = 2L << 20) {
    std::string command = "cd '" + folder.string() + "' && ";
    if (!Sanitized) command += "ulimit -v " + std::to_string(addressKiB) + " && ";
    command += "exec '" ZORVANE_FACES_TOOL "' " + args + " >out.txt 2>err.txt";
    TRun r;
    const int raw = std::system(("sh -c \"" + command + "\"").c_str());
    r.Status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.Out = Slurp(folder / "out.txt");
    r.Err = Slurp(folder / "err.txt");
    return r;
}

TEST(FacesTool, EveryKindOfPictureKeepsTheColoursAnotherProgramReadsInIt) {
    // JPEG decoders, and the narrowing of 16-bit samples, may round the last bit differently; a swapped or
    // lost channel is off by far more.
    struct TCase {
        const char* File;
        int Tolerance;
    } cases[] = {
        {"rgb.jpg", 2},          {"grey.jpg", 2},       {"cmyk-ycck.jpg", 2},      {"cmyk-plain.jpg", 2},
        {"grey.png", 0},         {"grey-alpha.png", 0}, {"grey-trns.png", 0},      {"grey16-trns.png", 1},
        {"palette-trns.png", 0}, {"rgb16.png", 1},      {"rgb-interlaced.png", 0}, {"rgb24.bmp", 0},
    };
    const test::TScratchFolder folder("faces-colours");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        Spill(folder.Path / c.File, Fixture(c.File));
        fs::remove(folder.Path / "face.dxg");
        const TRun run = RunTool(folder.Path, std::string("face.dxg ") + c.File + " A");
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Err, "");
        std::vector<TFaceEntry> faces;
        std::string why;
        ASSERT_TRUE(LoadFaceFile((folder.Path / "face.dxg").string(), faces, why)) << why;
        ASSERT_EQ(faces.size(), 1u);
        const TPicture reference = test::ReadPpm(std::string(ZORVANE_SOURCE_DIR) +
                                                 "/tests/data/pictures/reference/" + c.File + ".ppm");
        ASSERT_EQ(reference.Width(), 16);
        const TPicture expected = CoverScaled(reference, FaceWidth, FaceHeight);
        const TPicture& face = faces[0].Picture;
        int worst = 0;
        for (int y = 0; y < FaceHeight; ++y)
            for (int x = 0; x < FaceWidth; ++x) {
                const TColor a = face.Pixel(x, y), e = expected.Pixel(x, y);
                for (int d :
                     {GetRValue(a) - GetRValue(e), GetGValue(a) - GetGValue(e), GetBValue(a) - GetBValue(e)})
                    worst = std::max(worst, std::abs(d));
            }
        EXPECT_LE(worst, c.Tolerance);
    }
}

Bytes Be32(std::uint32_t v) {
    return {std::uint8_t(v >> 24), std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
}

void Chunk(Bytes& png, const char* type, const Bytes& body) {
    const Bytes length = Be32(std::uint32_t(body.size()));
    png.insert(png.end(), length.begin(), length.end());
    const std::size_t typeAt = png.size();
    png.insert(png.end(), type, type + 4);
    png.insert(png.end(), body.begin(), body.end());
    const Bytes crc =
        Be32(std::uint32_t(crc32(0, png.data() + typeAt, static_cast<uInt>(png.size() - typeAt))));
    png.insert(png.end(), crc.begin(), crc.end());
}

// An 8-bit grey PNG of width x height whose rows are given by the first `rows` rows of data (all of them
// for a whole picture; fewer for a header that claims more than the file holds).
Bytes GreyPng(std::uint32_t width, std::uint32_t height, std::uint32_t rows) {
    Bytes raw;
    raw.reserve(std::size_t(rows) * (width + 1));
    for (std::uint32_t y = 0; y < rows; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), width, std::uint8_t(y * 7));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    Bytes packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 1);
    packed.resize(packedSize);
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header = Be32(width);
    const Bytes h = Be32(height);
    header.insert(header.end(), h.begin(), h.end());
    header.insert(header.end(), {8, 0, 0, 0, 0});
    Chunk(png, "IHDR", header);
    Chunk(png, "IDAT", packed);
    Chunk(png, "IEND", {});
    return png;
}

// The 16 x 16 JPEG with its frame header saying width x height.
Bytes JpegClaiming(std::uint16_t width, std::uint16_t height) {
    Bytes b = Fixture("rgb.jpg");
    for (std::size_t i = 0; i + 9 < b.size(); ++i)
        if (b[i] == 0xFF && b[i + 1] == 0xC0) {
            b[i + 5] = std::uint8_t(height >> 8), b[i + 6] = std::uint8_t(height);
            b[i + 7] = std::uint8_t(width >> 8), b[i + 8] = std::uint8_t(width);
            break;
        }
    return b;
}

TEST(FacesTool, APictureThatCannotBeUsedGetsOneLineAndNoFile) {
    Bytes badFilter = Fixture("grey.png");
    for (std::size_t i = 8; i + 4 < badFilter.size(); ++i)
        if (std::equal(badFilter.begin() + std::ptrdiff_t(i), badFilter.begin() + std::ptrdiff_t(i) + 4,
                       "IDAT")) {
            badFilter[i + 10] ^= 0xFF;  // inside the compressed rows: the CRC no longer fits either
            break;
        }
    const Bytes grey = Fixture("grey.png");
    struct TCase {
        const char* What;
        Bytes File;
        const char* Says;
    } cases[] = {
        {"a JPEG of 469 bytes claiming 65500 x 65500", JpegClaiming(65500, 65500), "65500 x 65500 pixels"},
        {"a JPEG one pixel wider than the bound", JpegClaiming(16385, 16), "16385 x 16 pixels"},
        {"a PNG claiming 65500 x 65500", GreyPng(65500, 65500, 1), "65500 x 65500 pixels"},
        {"a PNG within the sides but over the pixels", GreyPng(8193, 8193, 1), "8193 x 8193 pixels"},
        {"a PNG with damaged rows", badFilter, "damaged PNG picture"},
        {"a PNG cut short", Bytes(grey.begin(), grey.begin() + 80), "the file ends before the picture does"},
        {"a JPEG with no frame", Bytes{0xFF, 0xD8, 0xFF, 0xD9}, "damaged JPEG picture"},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'}, "not a BMP, PNG, JPEG or WebP picture"},
    };
    const test::TScratchFolder folder("faces-refused");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Spill(folder.Path / "picture", c.File);
        const TRun run = RunTool(folder.Path, "face.dxg picture A", 512L << 10);
        EXPECT_EQ(run.Status, 1);
        EXPECT_EQ(run.Err.rfind("zorvane-faces: picture: ", 0), 0u) << run.Err;
        EXPECT_NE(run.Err.find(c.Says), std::string::npos) << run.Err;
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << run.Err;  // one line
        EXPECT_FALSE(fs::exists(folder.Path / "face.dxg"));
    }
}

TEST(FacesTool, APictureAtTheSizeBoundIsMadeAFaceWithoutBeingHeldWhole) {
    // 64 megapixels held whole, decoded and then as colours, take over 400 MB; streamed through the scaler
    // the tool stays within a quarter of a GiB of address space, its libraries included.
    const test::TScratchFolder folder("faces-bound");
    Spill(folder.Path / "wide.png", GreyPng(16384, 4096, 4096));
    const TRun run = RunTool(folder.Path, "face.dxg wide.png A", 256L << 10);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<TFaceEntry> faces;
    std::string why;
    ASSERT_TRUE(LoadFaceFile((folder.Path / "face.dxg").string(), faces, why)) << why;
    ASSERT_EQ(faces.size(), 1u);
    // Row y of the picture is grey y * 7 (mod 256): the face's top row averages the rows under it.
    const int top = GetRValue(faces[0].Picture.Pixel(40, 0));
    EXPECT_GT(top, 0);
    EXPECT_EQ(faces[0].Picture.Pixel(40, 0), RGB(top, top, top));
}

TEST(FacesTool, HelpAndVersionAnswerOnStandardOutput) {
    struct TCase {
        const char* Args;
        const char* Begins;
    } cases[] = {
        {"--help", "usage: zorvane-faces OUT.dxg PICTURE NAME"},
        {"-h", "usage: zorvane-faces OUT.dxg PICTURE NAME"},
        {"--version", "zorvane-faces " ZORVANE_VERSION "\n"},
    };
    const test::TScratchFolder folder("faces-help");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Args);
        const TRun run = RunTool(folder.Path, c.Args);
        EXPECT_EQ(run.Status, 0);
        EXPECT_EQ(run.Out.rfind(c.Begins, 0), 0u) << run.Out;
        EXPECT_EQ(run.Err, "");
    }
    // A wrong command line says what is wrong, on stderr, in one line, and says so by its status
    // (tests/faces_cli.sh has every kind).
    const TRun wrong = RunTool(folder.Path, "face.dxg");
    EXPECT_EQ(wrong.Status, 2);
    EXPECT_EQ(wrong.Err.rfind("zorvane-faces: no pictures", 0), 0u) << wrong.Err;
    EXPECT_EQ(wrong.Err.find('\n'), wrong.Err.size() - 1) << wrong.Err;
}

}  // namespace
}  // namespace zorvane

#endif  // ZORVANE_FACES_TOOL
