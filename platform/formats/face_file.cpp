// Reading and writing face.dxg, a file that may come from anyone: every length is checked before it is used.
#include "platform/formats/face_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/formats/file_read.h"
#include "platform/formats/le_bytes.h"

namespace zorvane {

namespace {

// Converts between the bytes of a face file and a list of faces, in memory or on disk. A cursor
// that refuses to pass the end feeds the parser, which takes a header of magic, version and count,
// then for each face a name, a transparency flag, a key colour and an embedded bitmap. Loading
// reads a bounded file into memory and parses it; saving encodes the whole list first and only
// then opens the file. Parser and encoder share the name rule and the size limits, and both hand
// back an empty result with a reason on failure.
class TReader {
  public:
    TReader(const std::uint8_t* data, std::size_t size) : Data_(data), Left_(size) {}
    std::size_t Left() const { return Left_; }
    // Comparing n with what is left, rather than adding it to the pointer, means a huge length
    // cannot overflow. On failure neither the cursor nor p changes. On success p points into the
    // caller's buffer, so it is valid only as long as that buffer.
    bool Bytes(std::size_t n, const std::uint8_t*& p) {
        if (n > Left_) return false;
        p = Data_;
        Data_ += n;
        Left_ -= n;
        return true;
    }
    bool U8(std::uint32_t& v) {
        const std::uint8_t* p;
        if (!Bytes(1, p)) return false;
        v = p[0];
        return true;
    }
    bool U16(std::uint32_t& v) {
        const std::uint8_t* p;
        if (!Bytes(2, p)) return false;
        v = ReadLe16(p);
        return true;
    }
    bool U32(std::uint32_t& v) {
        const std::uint8_t* p;
        if (!Bytes(4, p)) return false;
        v = ReadLe32(p);
        return true;
    }

  private:
    const std::uint8_t* Data_;
    std::size_t Left_;
};

// Returns false in every case, so a parsing step can empty the list, set the reason and leave in
// one statement.
bool Fail(std::vector<TFaceEntry>& faces, std::string& error, std::string why) {
    faces.clear();
    error = std::move(why);
    return false;
}

}  // namespace

// An empty name passes. On success error is left as it was, so callers clear it themselves.
bool ValidFaceName(const std::string& name, std::string& error) {
    if (name.size() > MaxFaceNameBytes) {
        error = "name longer than " + std::to_string(MaxFaceNameBytes) + " characters";
        return false;
    }
    // The bytes are taken as unsigned because, where char is signed, those from 0x80 up would be
    // negative and fail the test against 0x20.
    for (unsigned char c : name) {
        // 0x98 is the one byte Windows-1251 leaves unassigned.
        if (c < 0x20 || c == 0x7F || c == 0x98) {
            error = "name holds a character that cannot be shown";
            return false;
        }
    }
    return true;
}

bool ReadFaceFile(const std::uint8_t* data, std::size_t size, std::vector<TFaceEntry>& faces,
                  std::string& error) {
    faces.clear();
    if (size > MaxFaceFileBytes) return Fail(faces, error, "file too large for a face file");
    TReader r(data, size);
    const std::uint8_t* magic;
    // The null test comes first, since an empty vector's data() may be null.
    if (!data || !r.Bytes(4, magic) || std::memcmp(magic, FaceFileMagic, 4) != 0)
        return Fail(faces, error, "not a face file");
    std::uint32_t version, count;
    if (!r.U16(version) || !r.U16(count)) return Fail(faces, error, "truncated header");
    if (version != FaceFileVersion)
        return Fail(faces, error, "unknown face file version " + std::to_string(version));
    if (count > MaxFaceCount) return Fail(faces, error, "too many faces (" + std::to_string(count) + ")");
    // Faces gather here and reach the caller only once the whole file has passed, so a bad last
    // face leaves no partial list.
    std::vector<TFaceEntry> read;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = "face " + std::to_string(i + 1) + ": ";
        std::uint32_t nameLen, transparent, key, bmpLen;
        const std::uint8_t *name, *bmp;
        if (!r.U8(nameLen)) return Fail(faces, error, where + "truncated");
        if (nameLen > MaxFaceNameBytes) return Fail(faces, error, where + "name too long");
        // With a 3-byte name, the first face's bitmap starts at byte 21: 8 of header, then 1 + 3 +
        // 1 + 4 + 4.
        if (!r.Bytes(nameLen, name) || !r.U8(transparent) || !r.U32(key) || !r.U32(bmpLen))
            return Fail(faces, error, where + "truncated");
        if (transparent > 1) return Fail(faces, error, where + "bad transparency flag");
        // A colour uses the low 24 bits, so 0x01000000 is refused.
        if (key > 0xFFFFFF) return Fail(faces, error, where + "bad key colour");
        if (bmpLen > MaxFaceBitmapBytes) return Fail(faces, error, where + "picture too large");
        if (!r.Bytes(bmpLen, bmp)) return Fail(faces, error, where + "truncated picture");
        TFaceEntry face;
        face.Name.assign(reinterpret_cast<const char*>(name), nameLen);
        std::string why;
        if (!ValidFaceName(face.Name, why)) return Fail(faces, error, where + why);
        // The side bound is checked before the pixels are allocated, so one small run-length bitmap cannot
        // claim a huge picture.
        if (!face.Picture.LoadFromBmp(bmp, bmpLen, why, MaxFaceSide)) return Fail(faces, error, where + why);
        // DIFFERENCE(face-dxg-scaled): a face of any size fits the window's opening. Scaled at once, so
        // that only one large face is ever held.
        if (face.Picture.Width() != FaceWidth || face.Picture.Height() != FaceHeight)
            face.Picture = CoverScaled(face.Picture, FaceWidth, FaceHeight);
        face.Transparent = transparent == 1;
        face.Key = key;
        read.push_back(std::move(face));
    }
    // The count must account for the whole file; even one spare byte rejects it.
    if (r.Left() != 0) return Fail(faces, error, "unexpected bytes after the last face");
    faces = std::move(read);
    error.clear();
    return true;
}

bool LoadFaceFile(const std::string& path, std::vector<TFaceEntry>& faces, std::string& error) {
    faces.clear();
    std::vector<std::uint8_t> bytes;
    if (ReadBoundedFile(path, MaxFaceFileBytes, bytes, error) != TFileRead::Read) return false;
    return ReadFaceFile(bytes.data(), bytes.size(), faces, error);
}

// On failure out is left empty, even if earlier faces were already encoded.
bool WriteFaceFile(const std::vector<TFaceEntry>& faces, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    if (faces.size() > MaxFaceCount) {
        error = "more than " + std::to_string(MaxFaceCount) + " faces";
        return false;
    }
    // Byte by byte: GCC 12 misreads a range insert into the freshly cleared vector as an overflow.
    for (const char c : FaceFileMagic) out.push_back(static_cast<std::uint8_t>(c));
    PutLe16(out, FaceFileVersion);
    PutLe16(out, std::uint32_t(faces.size()));
    for (const TFaceEntry& f : faces) {
        std::string why;
        if (!ValidFaceName(f.Name, why)) {
            error = why;
            out.clear();
            return false;
        }
        if (f.Picture.Empty() || f.Picture.Width() > MaxFaceSide || f.Picture.Height() > MaxFaceSide) {
            error = "picture empty or too large";
            out.clear();
            return false;
        }
        const std::vector<std::uint8_t> bmp = f.Picture.SaveToBmp();
        if (bmp.size() > MaxFaceBitmapBytes) {
            error = "picture too large";
            out.clear();
            return false;
        }
        out.push_back(std::uint8_t(f.Name.size()));
        out.insert(out.end(), f.Name.begin(), f.Name.end());
        out.push_back(f.Transparent ? 1 : 0);
        // The top byte is masked off because the reader refuses keys above 0xFFFFFF: 0x01FF00FF is
        // stored as 0x00FF00FF.
        PutLe32(out, f.Key & 0xFFFFFF);
        PutLe32(out, std::uint32_t(bmp.size()));
        out.insert(out.end(), bmp.begin(), bmp.end());
    }
    error.clear();
    return true;
}

bool SaveFaceFile(const std::string& path, const std::vector<TFaceEntry>& faces, std::string& error) {
    std::vector<std::uint8_t> bytes;
    // Encoding comes before the open, whose O_TRUNC empties an existing file, so a face that fails
    // the checks leaves that file untouched.
    if (!WriteFaceFile(faces, bytes, error)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        error = std::string("cannot be created: ") + std::strerror(errno);
        return false;
    }
    // One write may take only part of the bytes, so the loop resumes at done; an interrupted call
    // is simply repeated.
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so it is reported as a full disk.
            error = std::string("cannot be written: ") + std::strerror(n < 0 ? errno : ENOSPC);
            ::close(fd);
            return false;
        }
        done += std::size_t(n);
    }
    // Some file systems report a delayed write error only at close, so success is not claimed
    // before it.
    if (::close(fd) != 0) {
        error = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace zorvane
