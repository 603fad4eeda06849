// zorvane-faces OUT.dxg PICTURE NAME [PICTURE NAME ...]: makes a face file of the players' own victims from
// BMP, PNG, JPEG or WebP pictures, each scaled to cover the 83 x 76 window opening and cropped about its
// centre.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/formats/face_file.h"
#include "platform/formats/face_picture.h"
#include "platform/formats/text1251.h"

namespace zorvane {
namespace {

// The victim screen writes the name in large bold letters across a 700-pixel strip: about 20 fit.
constexpr std::size_t MaxNameChars = 20;

// What the player gave, fit for a terminal: a control character (C0, DEL, C1) or a byte that is no UTF-8
// would move the cursor, ring, or change the terminal's state; it is written as its code instead.
std::string Shown(const std::string& given) {
    std::string out;
    char code[16];
    for (std::size_t i = 0; i < given.size();) {
        const std::size_t at = i;
        const char32_t c = DecodeUtf8(given, i);
        const bool invalid = c == 0xFFFD && given.compare(at, 3, "\xEF\xBF\xBD") != 0;
        if (invalid) {
            for (std::size_t j = at; j < i; ++j) {
                std::snprintf(code, sizeof code, "\\x%02X", unsigned(static_cast<unsigned char>(given[j])));
                out += code;
            }
        } else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) {
            std::snprintf(code, sizeof code, c < 0x80 ? "\\x%02X" : "\\u%04X", unsigned(c));
            out += code;
        } else {
            out.append(given, at, i - at);
        }
    }
    return out;
}

// The name as the game keeps it (Windows-1251), or false with the reason.
bool ToGameName(const std::string& utf8, std::string& out, std::string& error) {
    out.clear();
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t at = i;
        const char32_t c = DecodeUtf8(utf8, i);
        const int b = c == 0xFFFD ? -1 : UnicodeToCp1251(c);
        if (b < 0x20 || b == 0x7F || b == 0x98) {
            error = b >= 0 || (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0))
                        ? "it holds a control character, " + Shown(utf8.substr(at, i - at))
                        : "it holds " + Shown(utf8.substr(at, i - at)) +
                              ", which the game cannot show (the letters A to Z and the Cyrillic letters, "
                              "digits and punctuation are fine)";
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
    "  After --, every word is a file or a name, even one that begins with a dash.\n"
    "  Each PICTURE (BMP, PNG, JPEG or WebP) is turned upright, scaled to cover 83 x 76 and cropped about\n"
    "  its centre. Each NAME is written in Latin or Cyrillic letters, digits and punctuation, at most 20.\n"
    "  Put OUT.dxg as face.dxg in the folder the game starts from, or in $XDG_DATA_HOME/zorvane/\n"
    "  (~/.local/share/zorvane/ when that is unset) to have it from any folder.\n";

// One line saying what is wrong with the command line, and the status that says so.
int UsageError(const std::string& what) {
    std::fprintf(stderr, "zorvane-faces: %s (see zorvane-faces --help)\n", what.c_str());
    return 2;
}

// The pictures the output would overwrite: the same file by another name (./x, its absolute path, a symbolic
// or a hard link) is the same device and inode.
bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int Run(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(Usage, stdout);
        return 0;
    }
    if (args.size() == 1 && args[0] == "--version") {
        std::printf("zorvane-faces %s\n", ZORVANE_VERSION);
        return 0;
    }
    // Options come first; after "--" every word is a file or a name, so a file may begin with '-'.
    if (!args.empty() && args[0] == "--") {
        args.erase(args.begin());
    } else {
        for (const std::string& a : args) {
            if (a == "--") break;
            if (a.size() > 1 && a[0] == '-') {
                if (a == "--help" || a == "-h" || a == "--version")
                    return UsageError(a + " takes no other arguments");
                return UsageError("unknown option " + Shown(a));
            }
        }
    }
    if (args.empty())
        return UsageError("no face file to write: give OUT.dxg, then a PICTURE and a NAME for each face");
    if (args.size() == 1)
        return UsageError("no pictures: give a PICTURE and a NAME for each face after " + Shown(args[0]));
    if (args.size() % 2 == 0)
        return UsageError("the picture " + Shown(args.back()) + " has no NAME after it");
    const std::string& outPath = args[0];
    if ((args.size() - 1) / 2 > MaxFaceCount) {
        std::fprintf(stderr, "zorvane-faces: at most %zu faces fit in one file\n", MaxFaceCount);
        return 1;
    }
    struct stat out = {};
    const bool outExists = ::stat(outPath.c_str(), &out) == 0;
    std::vector<TFaceEntry> faces;
    int bad = 0;
    for (std::size_t i = 1; i + 1 < args.size(); i += 2) {
        const std::string &picture = args[i], &name = args[i + 1];
        TFaceEntry f;
        std::string why;
        struct stat in = {};
        if (outExists && ::stat(picture.c_str(), &in) == 0 && SameFile(in, out)) {
            std::fprintf(stderr,
                         "zorvane-faces: %s: is the face file to write, %s; it would be overwritten\n",
                         Shown(picture).c_str(), Shown(outPath).c_str());
            ++bad;
            continue;
        }
        if (!ToGameName(name, f.Name, why)) {
            std::fprintf(stderr, "zorvane-faces: name \"%s\": %s\n", Shown(name).c_str(), why.c_str());
            ++bad;
            continue;
        }
        if (!LoadFacePicture(picture, f.Picture, why)) {
            std::fprintf(stderr, "zorvane-faces: %s: %s\n", Shown(picture).c_str(), why.c_str());
            ++bad;
            continue;
        }
        faces.push_back(std::move(f));
    }
    // Each refused picture or name had its one line; the exit status says that nothing was written.
    if (bad) return 1;
    std::string why;
    if (!SaveFaceFile(outPath, faces, why)) {
        std::fprintf(stderr, "zorvane-faces: %s: %s\n", Shown(outPath).c_str(), why.c_str());
        return 1;
    }
    std::printf("zorvane-faces: %zu face%s written to %s\n", faces.size(), faces.size() == 1 ? "" : "s",
                Shown(outPath).c_str());
    return 0;
}

}  // namespace
}  // namespace zorvane

int main(int argc, char** argv) { return zorvane::Run(argc, argv); }
