// The settings store's file: parsing and writing registry-export text, and saving it without ever tearing it.
#include "platform/registry.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/formats/text1251.h"

namespace zorvane {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
// A settings file is a few hundred bytes; anything far larger is not ours and is not read into memory.
constexpr off_t kMaxFileSize = 1 << 20;

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Value and key names compare without regard to case, as the registry does.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameName(s.substr(0, prefix.size()), prefix);
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// The text of a physical line without its line end.
std::string_view Content(std::string_view raw) {
    if (!raw.empty() && raw.back() == '\n') raw.remove_suffix(1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    return raw;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = Lower(c);
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads a quoted text at s[0] == '"' with the escapes \" and \\; gives the rest after the closing quote.
bool ParseQuoted(std::string_view s, std::string& out, std::string_view& rest) {
    if (s.empty() || s[0] != '"') return false;
    out.clear();
    for (std::size_t i = 1; i < s.size(); ++i) {
        char c = s[i];
        if (c == '"') {
            rest = s.substr(i + 1);
            return true;
        }
        if (c == '\\') {
            if (i + 1 >= s.size() || (s[i + 1] != '"' && s[i + 1] != '\\')) return false;
            c = s[++i];
        }
        out += c;
    }
    return false;
}

// Comma-separated bytes of two hex digits (one is taken too); empty means no bytes.
bool ParseHexBytes(std::string_view s, std::string& out) {
    out.clear();
    s = Trim(s);
    if (s.empty()) return true;
    while (true) {
        s = Trim(s);
        std::size_t n = 0;
        int value = 0;
        while (n < s.size() && n < 3 && HexDigit(s[n]) >= 0) value = value * 16 + HexDigit(s[n++]);
        if (n == 0 || n > 2) return false;
        out += static_cast<char>(value);
        s = Trim(s.substr(n));
        if (s.empty()) return true;
        if (s[0] != ',') return false;
        s.remove_prefix(1);
    }
}

void ParseData(std::string_view data, TRegFile::TLine& line) {
    line.Type = TRegFile::Malformed;
    line.Data.clear();
    data = Trim(data);
    if (data == "-") {
        line.Deleted = true;
        line.Type = REG_NONE;
        return;
    }
    if (!data.empty() && data[0] == '"') {
        std::string text;
        std::string_view rest;
        if (!ParseQuoted(data, text, rest) || !Trim(rest).empty()) return;
        line.Type = REG_SZ;
        line.Data = Utf8ToCp1251(text);
        line.Data += '\0';
        return;
    }
    if (StartsWithNoCase(data, "dword:")) {
        std::string_view digits = data.substr(6);
        if (digits.empty() || digits.size() > 8) return;
        std::uint32_t v = 0;
        for (char c : digits) {
            if (HexDigit(c) < 0) return;
            v = v * 16 + static_cast<std::uint32_t>(HexDigit(c));
        }
        line.Type = REG_DWORD;
        for (int k = 0; k < 4; ++k) line.Data += static_cast<char>((v >> (8 * k)) & 0xFF);
        return;
    }
    if (!StartsWithNoCase(data, "hex")) return;
    data.remove_prefix(3);
    std::uint32_t type = REG_BINARY;
    if (!data.empty() && data[0] == '(') {
        std::size_t close = data.find(')');
        if (close == std::string_view::npos || close == 1 || close > 9) return;
        type = 0;
        for (char c : data.substr(1, close - 1)) {
            if (HexDigit(c) < 0) return;
            type = type * 16 + static_cast<std::uint32_t>(HexDigit(c));
        }
        if (type == TRegFile::Malformed) return;
        data.remove_prefix(close + 1);
    }
    if (data.empty() || data[0] != ':') return;
    std::string bytes;
    if (!ParseHexBytes(data.substr(1), bytes)) return;
    line.Type = type;
    line.Data = std::move(bytes);
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

std::string FormatValue(std::string_view name, std::uint32_t type, std::string_view data) {
    std::string out = name.empty() ? std::string("@") : Quote(name);
    out += '=';
    char buf[16];
    std::string_view text = data.substr(0, data.find('\0'));
    // A line end cannot stand inside a quoted text; such a string goes out as hex(1), which reads back the
    // same.
    bool quotable = text.find_first_of("\r\n") == std::string_view::npos;
    if (type == REG_SZ && quotable) {
        out += Quote(Cp1251ToUtf8(text));
    } else if (type == REG_DWORD && data.size() == 4) {
        std::uint32_t v = 0;
        for (int k = 3; k >= 0; --k) v = (v << 8) | static_cast<unsigned char>(data[k]);
        std::snprintf(buf, sizeof buf, "%08x", v);
        out += "dword:";
        out += buf;
    } else {
        if (type == REG_BINARY) {
            out += "hex:";
        } else {
            std::snprintf(buf, sizeof buf, "hex(%x):", type);
            out += buf;
        }
        for (std::size_t i = 0; i < data.size(); ++i) {
            std::snprintf(buf, sizeof buf, i == 0 ? "%02x" : ",%02x", static_cast<unsigned char>(data[i]));
            out += buf;
        }
    }
    return out;
}

std::string ErrnoText() { return std::strerror(errno); }

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// mkdir -p: the folders made here are the user's alone.
bool MakeFolders(const std::string& dir) {
    for (std::size_t pos = 1; pos <= dir.size(); ++pos) {
        if (pos != dir.size() && dir[pos] != '/') continue;
        std::string part = dir.substr(0, pos);
        if (::mkdir(part.c_str(), 0700) == 0) continue;
        int err = errno;
        struct stat st {};
        if (::stat(part.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) continue;
        errno = err;
        return false;
    }
    return true;
}

}  // namespace

std::string RegistryFilePath() {
    std::string base;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is not a valid one and is ignored, as the base-directory rules say.
    if (xdg != nullptr && xdg[0] == '/') {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        std::string homeDir = home != nullptr ? home : "";
        if (homeDir.empty()) {
            if (const passwd* pw = ::getpwuid(::getuid()); pw != nullptr && pw->pw_dir != nullptr) {
                homeDir = pw->pw_dir;
            }
        }
        if (homeDir.empty()) return "";
        base = homeDir + "/.config";
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/zorvane/settings.reg";
}

// ---- TRegFile ----

void TRegFile::Parse(std::string_view text) {
    Lines_.clear();
    Eol_ = "\n";
    std::size_t firstEnd = text.find('\n');
    if (firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r') Eol_ = "\r\n";

    auto nextPhysical = [&text](std::size_t& pos) {
        std::size_t end = text.find('\n', pos);
        end = end == std::string_view::npos ? text.size() : end + 1;
        std::string_view raw = text.substr(pos, end - pos);
        pos = end;
        return raw;
    };

    int section = -1;
    std::size_t pos = 0;
    while (pos < text.size()) {
        bool first = pos == 0;
        TLine line;
        std::string_view raw = nextPhysical(pos);
        line.Raw = raw;
        std::string_view s = Content(raw);
        if (first && s.substr(0, kBom.size()) == kBom) s.remove_prefix(kBom.size());
        s = Trim(s);
        line.Section = section;

        if (!s.empty() && s[0] == '[') {
            if (s.size() >= 3 && s.back() == ']' && s[1] != '-') {
                line.IsHeader = true;
                line.Key = s.substr(1, s.size() - 2);
                line.Section = -1;
                section = static_cast<int>(Lines_.size());
            } else {
                // A key deletion or a broken header: what follows belongs to no key we read.
                section = -1;
                line.Section = -1;
            }
        } else if (!s.empty() && (s[0] == '"' || s[0] == '@')) {
            std::string name;
            std::string_view rest;
            bool named = s[0] == '@' ? (rest = s.substr(1), true) : ParseQuoted(s, name, rest);
            rest = Trim(rest);
            if (named && !rest.empty() && rest[0] == '=') {
                std::string data(Trim(rest.substr(1)));
                // Long hex data runs on over lines that end in a backslash; an empty line or the end of the
                // file ends it all the same (so that a line added after a cut-off value stays a line of its
                // own).
                if (StartsWithNoCase(data, "hex")) {
                    while (!data.empty() && data.back() == '\\') {
                        data.pop_back();
                        if (pos >= text.size()) break;
                        std::string_view more = nextPhysical(pos);
                        line.Raw += more;
                        std::string_view moreData = Trim(Content(more));
                        if (moreData.empty()) break;
                        data += moreData;
                    }
                }
                line.IsValue = true;
                line.Name = std::move(name);
                ParseData(data, line);
            }
        }
        Lines_.push_back(std::move(line));
    }
}

std::string TRegFile::Text() const {
    std::string out;
    for (const TLine& line : Lines_) out += line.Raw;
    return out;
}

bool TRegFile::KeyExists(std::string_view key) const {
    for (const TLine& line : Lines_) {
        if (!line.IsHeader) continue;
        if (SameName(line.Key, key)) return true;
        // A subkey's header makes its parents exist too.
        if (line.Key.size() > key.size() && line.Key[key.size()] == '\\' &&
            SameName(std::string_view(line.Key).substr(0, key.size()), key)) {
            return true;
        }
    }
    return false;
}

int TRegFile::FindIndex(std::string_view key, std::string_view name) const {
    int found = -1;
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        const TLine& line = Lines_[i];
        if (line.IsValue && line.Section >= 0 && SameName(line.Name, name) &&
            SameName(Lines_[static_cast<std::size_t>(line.Section)].Key, key)) {
            found = static_cast<int>(i);  // the last one wins, as importing the file would have it
        }
    }
    return found;
}

const TRegFile::TLine* TRegFile::Find(std::string_view key, std::string_view name) const {
    int i = FindIndex(key, name);
    if (i < 0 || Lines_[static_cast<std::size_t>(i)].Deleted) return nullptr;
    return &Lines_[static_cast<std::size_t>(i)];
}

int TRegFile::LastSection(std::string_view key) const {
    for (std::size_t i = Lines_.size(); i-- > 0;) {
        if (Lines_[i].IsHeader && SameName(Lines_[i].Key, key)) return static_cast<int>(i);
    }
    return -1;
}

void TRegFile::InsertLine(std::size_t at, TLine line) {
    if (at > 0) {
        TLine& before = Lines_[at - 1];
        // A last line without its line end gets one; a lone CR there already is the first half of one.
        if (!before.Raw.empty() && before.Raw.back() == '\r') {
            before.Raw += '\n';
        } else if (!before.Raw.empty() && before.Raw.back() != '\n') {
            before.Raw += Eol_;
        }
        // A hex value cut off by the end of the file in mid-continuation would swallow the new line when read
        // again; an empty line ends it, and reading takes that line into the value just as it did before.
        std::size_t lastStart = before.Raw.rfind('\n', before.Raw.size() - 2);
        lastStart = lastStart == std::string::npos ? 0 : lastStart + 1;
        std::string_view last = Trim(Content(std::string_view(before.Raw).substr(lastStart)));
        if (before.IsValue && !last.empty() && last.back() == '\\') before.Raw += Eol_;
    }
    for (TLine& l : Lines_) {
        if (l.Section >= static_cast<int>(at)) ++l.Section;
    }
    Lines_.insert(Lines_.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

void TRegFile::EnsureHeader() {
    if (!Lines_.empty()) {
        std::string_view first = Content(Lines_[0].Raw);
        if (first.substr(0, kBom.size()) == kBom) first.remove_prefix(kBom.size());
        first = Trim(first);
        if (first == kHeader || first == kOldHeader) return;
    }
    TLine header;
    header.Raw = std::string(kHeader) + Eol_;
    if (!Lines_.empty() && Lines_[0].Raw.substr(0, kBom.size()) == kBom) {
        Lines_[0].Raw.erase(0, kBom.size());
        header.Raw.insert(0, kBom);
    }
    TLine blank;
    blank.Raw = Eol_;
    InsertLine(0, std::move(blank));
    InsertLine(0, std::move(header));
}

void TRegFile::CreateKey(std::string_view key) {
    EnsureHeader();
    if (LastSection(key) >= 0) return;
    if (!Lines_.empty() && !Trim(Content(Lines_.back().Raw)).empty()) {
        TLine blank;
        blank.Raw = Eol_;
        InsertLine(Lines_.size(), std::move(blank));
    }
    TLine header;
    header.Raw = "[" + std::string(key) + "]" + Eol_;
    header.IsHeader = true;
    header.Key = key;
    InsertLine(Lines_.size(), std::move(header));
}

void TRegFile::Set(std::string_view key, std::string_view name, std::uint32_t type, std::string_view data) {
    EnsureHeader();
    TLine line;
    line.Raw = FormatValue(name, type, data) + Eol_;
    line.IsValue = true;
    line.Name = name;
    line.Type = type;
    line.Data = data;

    int at = FindIndex(key, name);
    if (at >= 0) {
        line.Section = Lines_[static_cast<std::size_t>(at)].Section;
        Lines_[static_cast<std::size_t>(at)] = std::move(line);
        return;
    }
    int section = LastSection(key);
    if (section < 0) {
        CreateKey(key);
        section = LastSection(key);
    }
    // After the section's last non-blank line, so that the blank line before the next key stays where it is.
    std::size_t pos = static_cast<std::size_t>(section) + 1;
    for (std::size_t i = pos; i < Lines_.size() && Lines_[i].Section == section; ++i) {
        if (!Trim(Content(Lines_[i].Raw)).empty()) pos = i + 1;
    }
    line.Section = section;
    InsertLine(pos, std::move(line));
}

// ---- TRegistry ----

TRegistry::TRegistry() : TRegistry(RegistryFilePath()) {}

TRegistry::TRegistry(std::string filePath) : FilePath_(std::move(filePath)) {}

TRegistry::~TRegistry() {
    try {
        CloseKey();
    } catch (const ERegistryException& e) {
        std::cerr << e.what() << '\n';
    }
}

bool TRegistry::Load() {
    if (Loaded_) return true;
    LastError_.clear();
    if (FilePath_.empty()) {
        LastError_ = "No home folder for the settings file";
        return false;
    }
    // Non-blocking, so that a FIFO put in the file's place cannot hang the start.
    int fd = ::open(FilePath_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) {
            File_.Parse("");
            Loaded_ = true;
            return true;
        }
        LastError_ = "Cannot read settings file '" + FilePath_ + "': " + ErrnoText();
        return false;
    }
    struct stat st {};
    std::string text;
    if (::fstat(fd, &st) != 0) {
        LastError_ = "Cannot read settings file '" + FilePath_ + "': " + ErrnoText();
    } else if (!S_ISREG(st.st_mode)) {
        LastError_ = "Cannot read settings file '" + FilePath_ + "': not a regular file";
    } else if (st.st_size > kMaxFileSize) {
        LastError_ = "Cannot read settings file '" + FilePath_ + "': larger than 1 MiB";
    } else {
        char buf[8192];
        while (text.size() <= static_cast<std::size_t>(kMaxFileSize)) {
            ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                LastError_ = "Cannot read settings file '" + FilePath_ + "': " + ErrnoText();
                break;
            }
            if (n == 0) break;
            text.append(buf, static_cast<std::size_t>(n));
        }
        if (LastError_.empty() && text.size() > static_cast<std::size_t>(kMaxFileSize)) {
            LastError_ = "Cannot read settings file '" + FilePath_ + "': larger than 1 MiB";
        }
    }
    ::close(fd);
    // A file that exists but cannot be read is never replaced: saving over it would lose what it holds.
    if (!LastError_.empty()) return false;
    File_.Parse(text);
    Loaded_ = true;
    return true;
}

bool TRegistry::OpenKey(std::string_view path, bool canCreate) {
    if (!Load()) return false;
    std::string key;
    if (!path.empty() && path[0] == '\\') {
        key = std::string(RootKey.Name) + std::string(path);
    } else {
        key = CurrentKey_.empty() ? std::string(RootKey.Name) : CurrentKey_;
        if (!path.empty()) key += "\\" + std::string(path);
    }
    while (!key.empty() && key.back() == '\\') key.pop_back();
    if (!SameName(key, RootKey.Name) && !File_.KeyExists(key)) {
        if (!canCreate) return false;
        File_.CreateKey(key);
        Dirty_ = true;
    }
    CurrentKey_ = key;
    return true;
}

void TRegistry::CloseKey() {
    CurrentKey_.clear();
    if (!Dirty_) return;
    Dirty_ = false;
    if (Failed_) return;

    // A temporary file in the same folder, flushed and renamed over the old one: a crash leaves one whole
    // file.
    std::string dir = FilePath_.substr(0, FilePath_.rfind('/'));
    auto fail = [this](const std::string& why) {
        Failed_ = true;
        throw ERegistryException("Cannot save settings file '" + FilePath_ + "': " + why);
    };
    if (FilePath_.find('/') == std::string::npos) fail("no folder for it");
    if (!dir.empty() && !MakeFolders(dir)) fail(ErrnoText());
    std::string temp = FilePath_ + ".XXXXXX";
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) fail(ErrnoText());
    bool ok = WriteAll(fd, File_.Text()) && ::fsync(fd) == 0;
    int savedErrno = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        savedErrno = errno;
    }
    if (ok && ::rename(temp.c_str(), FilePath_.c_str()) != 0) {
        ok = false;
        savedErrno = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        errno = savedErrno;
        fail(ErrnoText());
    }
    // The rename itself lasts only once the folder is on disk too.
    int dirFd = ::open(dir.empty() ? "/" : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

bool TRegistry::ValueExists(std::string_view name) const {
    return !CurrentKey_.empty() && File_.Find(CurrentKey_, name) != nullptr;
}

const TRegFile::TLine& TRegistry::Readable(std::string_view name, std::uint32_t type,
                                           std::uint32_t altType) const {
    const TRegFile::TLine* line = CurrentKey_.empty() ? nullptr : File_.Find(CurrentKey_, name);
    if (line == nullptr || (line->Type != type && line->Type != altType)) {
        throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    }
    return *line;
}

std::int32_t TRegistry::ReadInteger(std::string_view name) const {
    const TRegFile::TLine& line = Readable(name, REG_DWORD, REG_DWORD);
    if (line.Data.size() != 4) throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    std::uint32_t v = 0;
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(line.Data[static_cast<std::size_t>(k)]);
    return static_cast<std::int32_t>(v);
}

bool TRegistry::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

std::string TRegistry::ReadString(std::string_view name) const {
    // As the class library does: a string that is not there reads as empty.
    if (!ValueExists(name)) return "";
    const std::string& data = Readable(name, REG_SZ, REG_EXPAND_SZ).Data;
    return data.substr(0, data.find('\0'));
}

double TRegistry::ReadDateTime(std::string_view name) const {
    const TRegFile::TLine& line = Readable(name, REG_BINARY, REG_BINARY);
    if (line.Data.size() != 8) throw ERegistryException("Invalid data type for '" + std::string(name) + "'");
    std::uint64_t bits = 0;
    for (int k = 7; k >= 0; --k) {
        bits = (bits << 8) | static_cast<unsigned char>(line.Data[static_cast<std::size_t>(k)]);
    }
    return std::bit_cast<double>(bits);
}

void TRegistry::Write(std::string_view name, std::uint32_t type, std::string_view data) {
    if (CurrentKey_.empty() || Failed_) {
        Failed_ = true;
        throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
    }
    File_.Set(CurrentKey_, name, type, data);
    Dirty_ = true;
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
    auto v = static_cast<std::uint32_t>(value);
    std::string data;
    for (int k = 0; k < 4; ++k) data += static_cast<char>((v >> (8 * k)) & 0xFF);
    Write(name, REG_DWORD, data);
}

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    std::string data(value.substr(0, value.find('\0')));
    data += '\0';
    Write(name, REG_SZ, data);
}

void TRegistry::WriteDateTime(std::string_view name, double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::string data;
    for (int k = 0; k < 8; ++k) data += static_cast<char>((bits >> (8 * k)) & 0xFF);
    Write(name, REG_BINARY, data);
}

}  // namespace zorvane
