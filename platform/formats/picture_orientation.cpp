// EXIF orientation, read with every offset checked, and applied to the decoded rows.
#include "platform/formats/picture_orientation.h"

#include <algorithm>

namespace zorvane {

namespace {

// Looks up the orientation and the embedded thumbnail in an EXIF block, and turns a stored picture
// upright. Both lookups go through OpenTiff, which checks the header and sets the byte order, then
// Entry, which searches one directory. TTiff's reads check nothing themselves, so ranges are
// checked before them; its offsets count from the TIFF header, six bytes into the data. The sink
// needs Begin, the rows, then Finish, since orientations 2 to 8 reach the target only there.
class TTiff {
  public:
    TTiff(const std::uint8_t* data, std::size_t size, bool bigEndian)
        : Data_(data), Size_(size), Big_(bigEndian) {}
    // Compared by subtraction so that a huge offset or length cannot wrap round: with 20 bytes, at
    // 18 and n 4 fail because 4 is more than the 2 left.
    bool Has(std::size_t at, std::size_t n) const { return at <= Size_ && n <= Size_ - at; }
    std::uint32_t U16(std::size_t at) const {
        return Big_ ? (std::uint32_t(Data_[at]) << 8) | Data_[at + 1]
                    : (std::uint32_t(Data_[at + 1]) << 8) | Data_[at];
    }
    std::uint32_t U32(std::size_t at) const {
        return Big_ ? (U16(at) << 16) | U16(at + 2) : (U16(at + 2) << 16) | U16(at);
    }

  private:
    const std::uint8_t* Data_;
    std::size_t Size_;
    bool Big_;
};

constexpr std::uint32_t OrientationTag = 0x0112, ShortType = 3;

constexpr std::uint32_t ThumbnailOffsetTag = 0x0201, ThumbnailLengthTag = 0x0202, LongType = 4;

// The TIFF structure after "Exif\0\0", or false.
bool OpenTiff(const std::uint8_t* data, std::size_t size, TTiff& t) {
    static constexpr std::uint8_t Magic[6] = {'E', 'x', 'i', 'f', 0, 0};
    // These 14 bytes are the prefix and the TIFF header, so the byte order, the 42 at 2 and the
    // first directory's offset at 4 can be read without Has.
    if (size < 6 + 8 || !std::equal(Magic, Magic + 6, data)) return false;
    const std::uint8_t* tiff = data + 6;
    if (!((tiff[0] == 'M' && tiff[1] == 'M') || (tiff[0] == 'I' && tiff[1] == 'I'))) return false;
    t = TTiff(tiff, size - 6, tiff[0] == 'M');
    return t.U16(2) == 42;
}

// The value of an entry of one number (SHORT, or LONG where long is allowed) in the directory at ifd; false
// when it is missing or of another type.
bool Entry(const TTiff& t, std::size_t ifd, std::uint32_t tag, std::uint32_t& value, bool allowLong) {
    if (!t.Has(ifd, 2)) return false;
    const std::uint32_t entries = t.U16(ifd);
    for (std::uint32_t i = 0; i < entries; ++i) {
        const std::size_t at = ifd + 2 + std::size_t(i) * 12;
        // The entry count comes from the file, so each entry's 12 bytes are checked before they
        // are read.
        if (!t.Has(at, 12)) return false;
        if (t.U16(at) != tag) continue;
        if (t.U32(at + 4) < 1) return false;
        const std::uint32_t type = t.U16(at + 2);
        // A SHORT fills only the first two bytes of the value field: a big-endian 6 is stored as
        // 00 06 00 00, which U32 would read as 0x60000.
        if (type == ShortType)
            value = t.U16(at + 8);
        else if (type == LongType && allowLong)
            value = t.U32(at + 8);
        else
            return false;
        return true;
    }
    return false;
}

}  // namespace

int ExifOrientation(const std::uint8_t* data, std::size_t size) {
    TTiff t(nullptr, 0, false);
    std::uint32_t v = 1;
    if (!OpenTiff(data, size, t) || !Entry(t, t.U32(4), OrientationTag, v, false)) return 1;
    return v >= 1 && v <= 8 ? int(v) : 1;
}

bool ExifThumbnail(const std::uint8_t* data, std::size_t size, std::size_t& offset, std::size_t& length) {
    TTiff t(nullptr, 0, false);
    if (!OpenTiff(data, size, t)) return false;
    const std::size_t ifd0 = t.U32(4);
    if (!t.Has(ifd0, 2)) return false;
    // The link to the next directory follows the last entry: with ifd0 at 8 and 3 entries, at 8 +
    // 2 + 36 = 46.
    const std::size_t next = ifd0 + 2 + std::size_t(t.U16(ifd0)) * 12;
    if (!t.Has(next, 4)) return false;
    const std::size_t ifd1 = t.U32(next);
    std::uint32_t at = 0, n = 0;
    if (ifd1 == 0 || !Entry(t, ifd1, ThumbnailOffsetTag, at, true) ||
        !Entry(t, ifd1, ThumbnailLengthTag, n, true))
        return false;
    if (n < 4 || !t.Has(at, n)) return false;
    // Counted from data again, not from the TIFF header: 100 becomes 106.
    offset = 6 + std::size_t(at);
    length = n;
    return true;
}

TOrientingSink::TOrientingSink(TRowSink& target, int orientation)
    : Target_(target), Orientation_(orientation >= 1 && orientation <= 8 ? orientation : 1) {}

void TOrientingSink::Begin(int width, int height) {
    Width_ = width;
    Height_ = height;
    if (Orientation_ == 1) {
        Target_.Begin(width, height);
        return;
    }
    // Black stands in for any row that never arrives.
    Held_.assign(std::size_t(width) * std::size_t(height), clBlack);
}

void TOrientingSink::Row(int y, const TColor* row) {
    if (Orientation_ == 1) {
        Target_.Row(y, row);
        return;
    }
    if (y < 0 || y >= Height_) return;
    std::copy(row, row + Width_, Held_.begin() + std::ptrdiff_t(y) * Width_);
}

void TOrientingSink::Finish() {
    // Held_ is empty before Begin and after an earlier Finish, so a second call hands nothing on.
    if (Orientation_ == 1 || Held_.empty()) return;
    const int w = Width_, h = Height_;
    const bool quarter = Transposes(Orientation_);
    const int uw = quarter ? h : w, uh = quarter ? w : h;
    Target_.Begin(uw, uh);
    std::vector<TColor> row(static_cast<std::size_t>(uw));
    for (int uy = 0; uy < uh; ++uy) {
        for (int ux = 0; ux < uw; ++ux) {
            // The stored pixel that shows at (ux, uy) once the picture is turned upright.
            int x = ux, y = uy;
            // With w 4 and h 3, orientation 6 gives 3 x 4 upright, and its corner (0, 0) takes x
            // 0, y 2, the stored bottom left; orientation 8 takes x 3, y 0, the top right.
            switch (Orientation_) {
                case 2:
                    x = w - 1 - ux;
                    break;
                case 3:
                    x = w - 1 - ux, y = h - 1 - uy;
                    break;
                case 4:
                    y = h - 1 - uy;
                    break;
                case 5:
                    x = uy, y = ux;
                    break;
                case 6:
                    x = uy, y = h - 1 - ux;
                    break;
                case 7:
                    x = w - 1 - uy, y = h - 1 - ux;
                    break;
                case 8:
                    x = w - 1 - uy, y = ux;
                    break;
                default:
                    break;
            }
            row[std::size_t(ux)] = Held_[std::size_t(y) * std::size_t(w) + std::size_t(x)];
        }
        Target_.Row(uy, row.data());
    }
    Held_.clear();
    Held_.shrink_to_fit();
}

}  // namespace zorvane
