// zorvane-faces OUT.dxg PICTURE NAME [PICTURE NAME ...]: makes a face file of the players' own victims from
// BMP, PNG or JPEG pictures, each scaled to cover the 83 x 76 window opening and cropped about its centre.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "assets/face_file.h"
#include "platform/formats/text1251.h"
#include "tools/faces/face_picture.h"

namespace zorvane {
namespace {

// The victim screen writes the name in large bold letters across a 700-pixel strip: about 20 fit.
constexpr std::size_t MaxNameChars = 20;

// The name as the game keeps it (Windows-1251), or false with the reason.
bool ToGameName(const std::string& utf8, std::string& out, std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = DecodeUtf8(utf8, i);
        const int b = c == 0xFFFD ? -1 : UnicodeToCp1251(c);
        if (b < 0) {
            error =
                "it holds a character the game cannot show (Latin and Cyrillic letters, digits and "
                "punctuation are fine)";
            return false;
        }
        if (b < 0x20 || b == 0x7F) {
            error = "it holds a control character";
            return false;
        }
        out.push_back(static_cast<char>(b));
    }
    if (out.empty()) {
        error = "it is empty";
        return false;
    }
    if (out.size() > MaxNameChars) {
        error = "it is longer than " + std::to_string(MaxNameChars) +
                " characters and would not fit on the screen";
        return false;
    }
    return ValidFaceName(out, error);
}

constexpr const char* Usage =
    "usage: zorvane-faces OUT.dxg PICTURE NAME [PICTURE NAME ...]\n"
    "       zorvane-faces --help | --version\n"
    "  Each PICTURE (BMP, PNG or JPEG) is scaled to cover 83 x 76 and cropped about its centre.\n"
    "  Put OUT.dxg in the game's working folder as face.dxg.\n";

int Run(int argc, char** argv) {
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("zorvane-faces %s\n", ZORVANE_VERSION);
        return 0;
    }
    if (argc < 4 || (argc - 2) % 2 != 0) {
        std::fputs(Usage, stderr);
        return 2;
    }
    if ((argc - 2) / 2 > int(MaxFaceCount)) {
        std::fprintf(stderr, "zorvane-faces: at most %zu faces fit in one file\n", MaxFaceCount);
        return 1;
    }
    std::vector<TFaceEntry> faces;
    int bad = 0;
    for (int i = 2; i + 1 < argc; i += 2) {
        TFaceEntry f;
        std::string why;
        if (!ToGameName(argv[i + 1], f.Name, why)) {
            std::fprintf(stderr, "zorvane-faces: name \"%s\": %s\n", argv[i + 1], why.c_str());
            ++bad;
            continue;
        }
        if (!LoadFacePicture(argv[i], f.Picture, why)) {
            std::fprintf(stderr, "zorvane-faces: %s: %s\n", argv[i], why.c_str());
            ++bad;
            continue;
        }
        faces.push_back(std::move(f));
    }
    // Each refused picture or name had its one line; the exit status says that nothing was written.
    if (bad) return 1;
    std::string why;
    if (!SaveFaceFile(argv[1], faces, why)) {
        std::fprintf(stderr, "zorvane-faces: %s: %s\n", argv[1], why.c_str());
        return 1;
    }
    std::printf("zorvane-faces: %zu face%s written to %s\n", faces.size(), faces.size() == 1 ? "" : "s",
                argv[1]);
    return 0;
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) { return zorvane::Run(argc, argv); }
