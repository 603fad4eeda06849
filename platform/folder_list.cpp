// Listing a folder for the picture chooser: names from readdir, kinds and times from stat (a link shows as
// what it leads to), the pictures told by their names so that a large folder lists without opening a file.
#include "platform/folder_list.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zorvane {

namespace {

std::string Lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

bool PictureName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos || dot == 0) return false;
    const std::string ext = Lower(name.substr(dot + 1));
    return ext == "jpg" || ext == "jpeg" || ext == "png" || ext == "webp" || ext == "bmp";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

std::string ParentFolder(const std::string& path) {
    std::string p = path;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
    const std::size_t slash = p.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : p.substr(0, slash);
}

bool ListFolder(const std::string& path, std::vector<TFolderEntry>& entries, std::string& why) {
    entries.clear();
    DIR* dir = ::opendir(path.c_str());
    if (!dir) {
        why = std::string("cannot be read: ") + std::strerror(errno);
        return false;
    }
    while (const dirent* d = ::readdir(dir)) {
        const std::string name = d->d_name;
        if (name.empty() || name[0] == '.') continue;
        struct stat st = {};
        if (::stat(JoinPath(path, name).c_str(), &st) != 0) continue;
        TFolderEntry e{name, S_ISDIR(st.st_mode), std::int64_t(st.st_mtime)};
        if (e.Folder || (S_ISREG(st.st_mode) && PictureName(name))) entries.push_back(std::move(e));
    }
    ::closedir(dir);
    std::sort(entries.begin(), entries.end(), [](const TFolderEntry& a, const TFolderEntry& b) {
        if (a.Folder != b.Folder) return a.Folder;
        const std::string la = Lower(a.Name), lb = Lower(b.Name);
        return la != lb ? la < lb : a.Name < b.Name;
    });
    return true;
}

}  // namespace zorvane
