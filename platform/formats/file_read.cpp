// The one bounded reader behind every optional file: music.mid, face.bmp, face.dxg and the input logs.
#include "platform/formats/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

namespace zorvane {

namespace {

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    return "is not a regular file";
}

// Closes the descriptor on every way out.
class TFd {
  public:
    explicit TFd(int fd) : Fd_(fd) {}
    ~TFd() {
        if (Fd_ >= 0) ::close(Fd_);
    }
    TFd(const TFd&) = delete;
    TFd& operator=(const TFd&) = delete;
    int Get() const { return Fd_; }
    int Release() {
        const int fd = Fd_;
        Fd_ = -1;
        return fd;
    }

  private:
    int Fd_;
};

// The first leading part of path that is there and is no folder (a link followed). ENOTDIR says there is
// one; the path itself stands in only when the folders changed in between.
std::string NotAFolderOnThePath(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        std::string part = path.substr(0, slash);
        struct stat st = {};
        if (::stat(part.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) return part;
    }
    return path;
}

}  // namespace

std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t(1) << 20) && bytes % (std::size_t(1) << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

TFileRead OpenRegularFile(const std::string& path, int& fd, std::string& why) {
    fd = -1;
    why.clear();
    // Looked at before it is opened, since opening a FIFO or a device already does something: a writer
    // waiting on the FIFO goes on, a tape rewinds. The check on the opened file below still catches a swap.
    struct stat named = {};
    if (::stat(path.c_str(), &named) == 0 && !S_ISREG(named.st_mode)) {
        why = KindOf(named.st_mode);
        return TFileRead::Refused;
    }
    TFd opened(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (opened.Get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            why = "does not exist";
            // Where a name on the way is a file, "does not exist" alone sends the player looking for a
            // folder that is plainly there: say which one is not a folder.
            if (errno == ENOTDIR) why += " (" + NotAFolderOnThePath(path) + " is not a folder)";
            return TFileRead::Missing;
        }
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return TFileRead::Refused;
    }
    struct stat st = {};
    if (::fstat(opened.Get(), &st) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return TFileRead::Refused;
    }
    if (!S_ISREG(st.st_mode)) {
        why = KindOf(st.st_mode);
        return TFileRead::Refused;
    }
    fd = opened.Release();
    return TFileRead::Read;
}

TFileRead ReadBoundedFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                          std::string& why) {
    bytes.clear();
    int opened = -1;
    if (const TFileRead r = OpenRegularFile(path, opened, why); r != TFileRead::Read) return r;
    const TFd fd(opened);
    struct stat st = {};
    if (::fstat(fd.Get(), &st) != 0) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return TFileRead::Refused;
    }
    const std::string tooLarge = "is larger than " + SizeText(limit);
    if (st.st_size < 0 || static_cast<std::uintmax_t>(st.st_size) > limit) {
        why = tooLarge;
        return TFileRead::Refused;
    }
    bytes.resize(static_cast<std::size_t>(st.st_size) + 1 <= limit ? static_cast<std::size_t>(st.st_size) + 1
                                                                   : limit + 1);
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > limit) break;
            bytes.resize(std::min(limit + 1, got * 2 + 1));  // the file grew since fstat
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::string("cannot be read: ") + std::strerror(errno);
            bytes.clear();
            return TFileRead::Refused;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    if (got > limit) {
        why = tooLarge;
        bytes.clear();
        return TFileRead::Refused;
    }
    bytes.resize(got);
    return TFileRead::Read;
}

}  // namespace zorvane
