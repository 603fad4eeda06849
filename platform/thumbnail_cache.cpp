// Thumbnails from and into the freedesktop cache.
#include "platform/thumbnail_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/formats/face_picture.h"
#include "platform/formats/file_read.h"
#include "platform/formats/thumbnail.h"
#include "platform/xdg_base.h"

namespace zorvane {

namespace {

// mkdir -p, each folder made the user's alone, as the cache's rules ask.
bool MakeFolders(const std::string& path) {
    for (std::size_t at = 1; at <= path.size(); ++at) {
        // Stops at each slash and once more at the end, so "/a/b" tries "/a" and then "/a/b".
        // Starting at 1 skips the leading slash, which would give an empty part.
        if (at != path.size() && path[at] != '/') continue;
        const std::string part = path.substr(0, at);
        struct stat st = {};
        // stat follows links, so a link to a folder passes as one; a plain file in the way goes on
        // to mkdir, which fails.
        if (::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        if (::mkdir(part.c_str(), 0700) != 0) return false;
    }
    return true;
}

void Store(const std::string& folder, const std::string& name, const std::vector<std::uint8_t>& png) {
    if (folder.empty() || png.empty() || !MakeFolders(folder)) return;
    const std::string final = folder + "/" + name;
    // In the same folder as the final name, so the rename stays within one directory; the process
    // id keeps two running games off each other's file.
    const std::string temp = final + ".zorvane-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return;
    std::size_t done = 0;
    while (done < png.size()) {
        // write may take fewer bytes than it was given, so the next round starts after those
        // taken. An error leaves done short, which fails the test below.
        const ssize_t n = ::write(fd, png.data() + done, png.size() - done);
        if (n <= 0) break;
        done += std::size_t(n);
    }
    // close stands first so that the descriptor is given back even after a short write.
    const bool whole = ::close(fd) == 0 && done == png.size();
    if (!whole || ::rename(temp.c_str(), final.c_str()) != 0) ::unlink(temp.c_str());
}

}  // namespace

std::string ThumbnailFolder() {
    const std::string cache = XdgUserDir("XDG_CACHE_HOME", ".cache");
    return cache.empty() ? cache : cache + "/thumbnails/normal";
}

bool CachedThumbnail(const std::string& path, std::int64_t mtime, TPicture& thumbnail) {
    const std::string folder = ThumbnailFolder();
    if (folder.empty()) return false;
    const std::string uri = FileUri(path);
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (ReadBoundedFile(folder + "/" + ThumbnailFileName(uri), MaxThumbnailFileBytes, bytes, why) !=
        TFileRead::Read)
        return false;
    // The address and mtime go along for the decoder to check against; its reason for a refusal
    // ends here, as the caller only learns false.
    return DecodeThumbnail(bytes, uri, mtime, thumbnail, why);
}

bool MakeThumbnail(const std::string& path, std::int64_t mtime, TPicture& thumbnail, std::string& why) {
    if (!LoadFittedPicture(path, ThumbnailSide, ThumbnailSide, thumbnail, why)) return false;
    const std::string uri = FileUri(path);
    // Nothing comes back from Store: with no home the folder is "" and it returns at once, and the
    // result is still true.
    Store(ThumbnailFolder(), ThumbnailFileName(uri), EncodeThumbnail(thumbnail, uri, mtime));
    return true;
}

}  // namespace zorvane
