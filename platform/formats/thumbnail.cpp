// Thumbnails as the Thumbnail Managing Standard has them: PNG, the picture's URI and modification time in
// tEXt chunks, read back only while both still agree.
#include "platform/formats/thumbnail.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/formats/md5.h"
#include "platform/formats/picture_rows.h"

namespace zorvane {

std::string FileUri(const std::string& absolutePath) {
    static constexpr char Hex[] = "0123456789ABCDEF";
    static constexpr std::string_view Kept = "!$&'()*+,-./:=@_~";
    std::string uri = "file://";
    for (const char ch : absolutePath) {
        // Where char is signed, a byte from 0x80 up would be negative and index outside Hex;
        // unsigned, it splits into two digits of 0..15.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           (c < 0x80 && Kept.find(char(c)) != std::string_view::npos);
        if (plain) {
            uri += char(c);
        } else {
            uri += '%';
            uri += Hex[c >> 4];
            uri += Hex[c & 15];
        }
    }
    return uri;
}

// The name depends on the URI alone, so a changed picture keeps its thumbnail's name and only the
// stored time tells the two states apart.
std::string ThumbnailFileName(const std::string& uri) { return Md5Hex(uri) + ".png"; }

namespace {

void PutBytes(png_structp png, png_bytep data, std::size_t size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}
// Nothing is buffered here, but the function must be given: with a null flush callback libpng
// falls back to its own, which takes the io pointer for a FILE*.
void Flush(png_structp) {}
// libpng requires that an error handler not return; this one jumps back to the setjmp in Encode,
// which then sees 1.
[[noreturn]] void OnWriteError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnWarning(png_structp, png_const_charp) {}

// Holds no object with a destructor across the setjmp, since a longjmp would skip it: the vectors
// belong to EncodeThumbnail and come in as pointers.
bool Encode(png_structp png, png_infop info, const TPicture* picture, std::vector<png_text>* texts,
            std::vector<png_byte>* row) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_IHDR(png, info, png_uint_32(picture->Width()), png_uint_32(picture->Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Set before png_write_info so that the text chunks go out ahead of the pixels.
    png_set_text(png, info, texts->data(), int(texts->size()));
    png_write_info(png, info);
    for (int y = 0; y < picture->Height(); ++y) {
        for (int x = 0; x < picture->Width(); ++x) {
            const TColor c = picture->Pixel(x, y);
            (*row)[std::size_t(x) * 3] = png_byte(GetRValue(c));
            (*row)[std::size_t(x) * 3 + 1] = png_byte(GetGValue(c));
            (*row)[std::size_t(x) * 3 + 2] = png_byte(GetBValue(c));
        }
        png_write_row(png, row->data());
    }
    png_write_end(png, info);
    return true;
}

// PNG numbers are big-endian: 00 00 01 02 gives 258. Widening before the shift keeps a high first
// byte out of an int's sign bit.
std::uint32_t Be32(const std::uint8_t* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The value of the tEXt chunk keyed key, looked for in every chunk before the end; "" when there is none.
std::string TextChunk(const std::vector<std::uint8_t>& b, std::string_view key) {
    // Chunks start after the 8-byte signature; each has 12 bytes besides its body: length, type
    // and CRC, four each.
    for (std::size_t at = 8; at + 12 <= b.size();) {
        const std::uint32_t length = Be32(b.data() + at);
        // Subtracting cannot wrap, as the loop condition holds at + 12 within the size, whereas
        // adding a huge length to at could.
        if (length > b.size() - at - 12) break;
        const std::uint8_t* type = b.data() + at + 4;
        const char* body = reinterpret_cast<const char*>(b.data() + at + 8);
        if (std::memcmp(type, "IEND", 4) == 0) break;
        // The length test keeps the zero after the key inside the body, and that zero stops a
        // longer key with the same beginning from matching.
        if (std::memcmp(type, "tEXt", 4) == 0 && length > key.size() &&
            std::string_view(body, key.size()) == key && body[key.size()] == '\0')
            return std::string(body + key.size() + 1, length - key.size() - 1);
        // An IHDR at 8 with its 13-byte body leads to the next chunk at 33.
        at += 12 + std::size_t(length);
    }
    return {};
}

// Gathers the rows ReadPngRows delivers into one picture; Begin must come first, as it sets the
// size that Row fills.
class THeldRows : public TRowSink {
  public:
    void Begin(int width, int height) override { Picture = TPicture(width, height, 24); }
    void Row(int y, const TColor* row) override {
        for (int x = 0; x < Picture.Width(); ++x) Picture.SetPixel(x, y, row[x]);
    }
    TPicture Picture;
};

}  // namespace

std::vector<std::uint8_t> EncodeThumbnail(const TPicture& picture, const std::string& uri,
                                          std::int64_t mtime) {
    std::vector<std::uint8_t> out;
    if (picture.Empty()) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnWriteError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Reached as well when png itself is null, which png_destroy_write_struct accepts.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return out;
    }
    // png_text holds plain pointers, so these strings must outlive the png_set_text call in
    // Encode.
    std::string mtimeText = std::to_string(mtime), uriText = uri, software = "zorvane";
    std::vector<png_text> texts(3);
    const std::pair<const char*, std::string*> pairs[] = {
        {"Thumb::URI", &uriText}, {"Thumb::MTime", &mtimeText}, {"Software", &software}};
    for (std::size_t i = 0; i < texts.size(); ++i) {
        texts[i].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[i].key = const_cast<char*>(pairs[i].first);
        texts[i].text = pairs[i].second->data();
        texts[i].text_length = pairs[i].second->size();
    }
    std::vector<png_byte> row(std::size_t(picture.Width()) * 3);
    png_set_write_fn(png, &out, PutBytes, Flush);
    // A failure midway leaves part of a file in out; clearing it makes an empty result the one
    // sign of failure.
    if (!Encode(png, info, &picture, &texts, &row)) out.clear();
    png_destroy_write_struct(&png, &info);
    return out;
}

// The checks on size, kind and text chunks run before any pixel is decoded, and picture stays
// empty unless all of it succeeds.
bool DecodeThumbnail(const std::vector<std::uint8_t>& bytes, const std::string& uri, std::int64_t mtime,
                     TPicture& picture, std::string& why) {
    picture = TPicture();
    if (bytes.size() > MaxThumbnailFileBytes ||
        PictureKindOf(bytes.data(), bytes.size()) != TPictureKind::Png) {
        why = "not a thumbnail";
        return false;
    }
    if (TextChunk(bytes, "Thumb::URI") != uri) {
        why = "a thumbnail of another picture";
        return false;
    }
    // Compared as decimal text, so any difference refuses the thumbnail, whether its time is
    // earlier or later, and so does a missing chunk.
    if (TextChunk(bytes, "Thumb::MTime") != std::to_string(mtime)) {
        why = "a thumbnail of the picture as it was before a change";
        return false;
    }
    // Reads the bytes in place as a stream; the const_cast holds because "rb" never writes, and
    // bytes must outlive the stream.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        fmemopen(const_cast<std::uint8_t*>(bytes.data()), bytes.size(), "rb"), std::fclose);
    THeldRows held;
    if (!file || !ReadPngRows(file.get(), held, why,
                              {MaxThumbnailSide, std::size_t(MaxThumbnailSide) * MaxThumbnailSide}))
        return false;
    picture = std::move(held.Picture);
    return true;
}

}  // namespace zorvane
