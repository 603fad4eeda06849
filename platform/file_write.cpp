// Writing a file whole or not at all: a partial file is removed.
#include "platform/file_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace zorvane {

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string WriteWholeFile(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) return std::strerror(errno);
    bool ok = WriteAll(fd, bytes);
    int err = errno;
    struct stat st = {};
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // Some file systems (NFS, quotas) tell of a full disk only at the close.
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (ok) return "";
    if (regular) ::unlink(path.c_str());
    return std::strerror(err);
}

}  // namespace zorvane
