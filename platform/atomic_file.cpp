// Saving a whole file through a flushed temporary file that is renamed over the old one.
#include "platform/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/file_write.h"

namespace zorvane {

namespace {

// A save's temporary file is the file's own name, this, and six letters or digits of mkostemp's.
constexpr std::string_view kTempInfix = ".zorvane-save-";
constexpr std::size_t kTempLetters = 6;
// As the kernel's own limit on links in a row.
constexpr int kMaxLinks = 40;
// How long HoldFolderOf waits for another holder: 300 x 10 ms.
constexpr int kHoldTries = 300;
constexpr useconds_t kHoldPauseUs = 10000;

std::string ErrnoText() { return std::strerror(errno); }

// "" for a file in the root folder.
std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// mkdir -p: the folders made here are the user's alone. Gives "" when done, else what stopped it, naming
// the folder it could not make.
std::string MakeFolders(const std::string& dir) {
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) == 0) continue;
        const int err = errno;
        struct stat st = {};
        if (::stat(part.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode)) continue;
            return part + " is not a folder";
        }
        // A folder that is there refusing a new one with "No such file or directory" is a file system that
        // makes none (/proc): the kernel's words would send the player looking for a missing folder.
        const std::string parent = FolderOf(part);
        const bool parentThere =
            ::stat(parent.empty() ? "/" : parent.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        return "the folder " + part + " cannot be made (" +
               (err == ENOENT && parentThere ? std::string("the file system there makes no folders")
                                             : std::string(std::strerror(err))) +
               ")";
    }
    return "";
}

// The file that the links at path lead to, path itself when it is none; it need not exist yet (a link that a
// dotfile manager made before the file was ever saved).
bool FollowLinks(std::string path, std::string& target) {
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat st = {};
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = std::move(path);
            return true;
        }
        std::string to(PATH_MAX, '\0');
        ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) >= to.size()) {
            errno = ENAMETOOLONG;
            return false;
        }
        to.resize(static_cast<std::size_t>(n));
        if (!to.empty() && to.front() == '/') {
            path = std::move(to);
        } else {
            path.resize(path.rfind('/') + 1);  // a relative link is read from the link's own folder
            path += to;
        }
    }
    errno = ELOOP;
    return false;
}

bool IsTempName(std::string_view name, std::string_view base) {
    if (name.size() != base.size() + kTempInfix.size() + kTempLetters) return false;
    if (name.substr(0, base.size()) != base || name.substr(base.size(), kTempInfix.size()) != kTempInfix) {
        return false;
    }
    for (char c : name.substr(base.size() + kTempInfix.size())) {
        bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letter) return false;
    }
    return true;
}

// A new temporary file beside target, locked while it is open: the lock tells another save's clean-up that
// this one is alive. That clean-up may still take the file between its making and its locking; then make
// another.
int CreateLockedTemp(const std::string& target, std::string& temp) {
    for (int attempt = 0; attempt < 4; ++attempt) {
        temp = target;
        temp += kTempInfix;
        temp.append(kTempLetters, 'X');
        int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        ::flock(fd, LOCK_EX);  // where locks are not to be had, the file is merely not protected
        struct stat st = {};
        if (::fstat(fd, &st) == 0 && st.st_nlink > 0) return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

}  // namespace

int HoldFolderOf(const std::string& path) {
    std::string target;
    if (path.find('/') == std::string::npos || !FollowLinks(path, target)) return -1;
    const std::string dir = FolderOf(target);
    const int fd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    // A save takes milliseconds; 300 tries 10 ms apart outlast any that is not stuck.
    for (int tries = 0; tries < kHoldTries; ++tries) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return fd;
        if (errno != EWOULDBLOCK && errno != EINTR) break;  // a file system without locks
        ::usleep(kHoldPauseUs);
    }
    ::close(fd);
    return -1;
}

void RemoveLeftoverTemps(const std::string& file, uid_t owner) {
    std::string dir = FolderOf(file);
    std::string base = file.substr(file.rfind('/') + 1);
    DIR* folder = ::opendir(dir.empty() ? "/" : dir.c_str());
    if (folder == nullptr) return;
    const int dirFd = ::dirfd(folder);
    if (dirFd < 0) {
        ::closedir(folder);
        return;
    }
    while (const dirent* entry = ::readdir(folder)) {
        const char* name = entry->d_name;
        if (!IsTempName(name, base)) continue;
        struct stat st = {};
        if (::fstatat(dirFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (!S_ISREG(st.st_mode) || st.st_uid != owner) continue;
        int fd = ::openat(dirFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened = {};
        bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == st.st_dev && opened.st_ino == st.st_ino;
        // A save that is still writing holds its lock; one that was killed left none.
        if (same && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlinkat(dirFd, name, 0);
        ::close(fd);
    }
    ::closedir(folder);
}

std::string ReplaceFileAtomically(const std::string& path, std::string_view text) {
    if (path.find('/') == std::string::npos) return "no folder for it";
    std::string dir = FolderOf(path);
    if (!dir.empty()) {
        if (std::string why = MakeFolders(dir); !why.empty()) return why;
    }
    std::string target;
    if (!FollowLinks(path, target)) return "its link cannot be followed (" + ErrnoText() + ")";
    std::string targetDir = FolderOf(target);
    struct stat st = {};
    // The folders of a link's target are the link owner's to make (a drive not mounted, a dotfile folder
    // not checked out yet): the save says so and makes none.
    if (target != path && ::stat(targetDir.empty() ? "/" : targetDir.c_str(), &st) != 0) {
        return "it is a link to " + target + ", and the folder " + targetDir + " is not there (" +
               ErrnoText() + ")";
    }
    RemoveLeftoverTemps(target, ::geteuid());

    std::string temp;
    int fd = CreateLockedTemp(target, temp);
    if (fd < 0)
        return "no file can be made in " + (targetDir.empty() ? "/" : targetDir) + " (" + ErrnoText() + ")";
    const char* step = "writing it failed";
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    if (ok) {
        step = "it cannot be put in place of the old one";
        ok = ::rename(temp.c_str(), target.c_str()) == 0;
    }
    int savedErrno = errno;
    if (!ok) ::unlink(temp.c_str());
    // Closed only now, so that the lock lasts until the file has its final name (or none). The data is on
    // disk already, so closing cannot lose it.
    ::close(fd);
    if (!ok) {
        errno = savedErrno;
        return std::string(step) + " (" + ErrnoText() + ")";
    }
    // The rename itself lasts only once the folder is on disk too.
    int dirFd = ::open(targetDir.empty() ? "/" : targetDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return "";
}

}  // namespace zorvane
