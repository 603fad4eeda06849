// Registry-export text: parsing a settings file into lines and values, and writing values back into it.
#include "platform/formats/settings_text.h"

#include <cstdio>

#include "platform/formats/text1251.h"

namespace zorvane {

namespace {

constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";
constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCrLf = "\r\n";

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    return s.size() >= prefix.size() && SameRegistryName(s.substr(0, prefix.size()), prefix);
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

std::string_view WithoutBom(std::string_view s) {
    if (s.substr(0, kBom.size()) == kBom) s.remove_prefix(kBom.size());
    return s;
}

// The first line of a file, BOM and line end included or not: is it the export header?
bool IsHeaderLine(std::string_view raw) {
    std::string_view first = Trim(Content(WithoutBom(raw)));
    return first == kHeader || first == kOldHeader;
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
        // DIFFERENCE(store-undecodable-name): a text that is no UTF-8 (a name written into the file by
        // hand in Windows-1251, as the old registry held it) is taken as the Windows-1251 bytes it is,
        // so it shows its letters and is saved back as it was, not as a row of '?'.
        line.Data = IsUtf8(text) ? Utf8ToCp1251(text) : text;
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
    // A line end cannot stand inside a quoted text, nor can a byte that UTF-8 does not bring back (0x98, the
    // one the set leaves unassigned); such a string goes out as hex(1), which reads back the same.
    const std::string utf8 = Cp1251ToUtf8(text);
    bool quotable = text.find_first_of("\r\n") == std::string_view::npos && Utf8ToCp1251(utf8) == text;
    if (type == REG_SZ && quotable) {
        out += Quote(utf8);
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

}  // namespace

bool IsRegistryText(std::string_view text) {
    std::string_view rest = WithoutBom(text);
    if (rest.find_first_not_of(" \t\r\n") == std::string_view::npos) return true;
    return IsHeaderLine(text.substr(0, text.find('\n')));
}

bool SameRegistryName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

void TRegFile::Parse(std::string_view text) {
    Lines_.clear();
    std::size_t firstEnd = text.find('\n');
    Eol_ = firstEnd != std::string_view::npos && firstEnd > 0 && text[firstEnd - 1] == '\r' ? kCrLf : kLf;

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
        if (first) s = WithoutBom(s);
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

std::string TRegFile::HeaderText(std::string_view key) const {
    std::string raw = "[";
    raw += key;
    raw += ']';
    raw += Eol_;
    return raw;
}

std::string TRegFile::Text() const {
    std::string out;
    for (const TLine& line : Lines_) out += line.Raw;
    return out;
}

bool TRegFile::KeyExists(std::string_view key) const {
    for (const TLine& line : Lines_) {
        if (!line.IsHeader) continue;
        if (SameRegistryName(line.Key, key)) return true;
        // A subkey's header makes its parents exist too.
        if (line.Key.size() > key.size() && line.Key[key.size()] == '\\' &&
            SameRegistryName(std::string_view(line.Key).substr(0, key.size()), key)) {
            return true;
        }
    }
    return false;
}

int TRegFile::FindIndex(std::string_view key, std::string_view name) const {
    int found = -1;
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        const TLine& line = Lines_[i];
        if (line.IsValue && line.Section >= 0 && SameRegistryName(line.Name, name) &&
            SameRegistryName(Lines_[static_cast<std::size_t>(line.Section)].Key, key)) {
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
        if (Lines_[i].IsHeader && SameRegistryName(Lines_[i].Key, key)) return static_cast<int>(i);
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
    if (!Lines_.empty() && IsHeaderLine(Lines_[0].Raw)) return;
    TLine header;
    header.Raw = kHeader;
    header.Raw += Eol_;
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
    header.Raw = HeaderText(key);
    header.IsHeader = true;
    header.Key = key;
    InsertLine(Lines_.size(), std::move(header));
}

void TRegFile::Set(std::string_view key, std::string_view name, std::uint32_t type, std::string_view data) {
    EnsureHeader();
    TLine line;
    line.Raw = FormatValue(name, type, data);
    line.Raw += Eol_;
    line.IsValue = true;
    line.Written = true;
    line.Name = name;
    line.Type = type;
    line.Data = data;

    int at = FindIndex(key, name);
    if (at >= 0) {
        TLine& old = Lines_[static_cast<std::size_t>(at)];
        // A value written as it already stands keeps its line byte for byte: the way the file spells it
        // (a hand-written Windows-1251 name, a short dword) is the file owner's.
        if (!old.Deleted && old.Type == type && old.Data == data) {
            old.Written = true;
            return;
        }
        line.Section = old.Section;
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

std::size_t TRegFile::FitWithin(std::size_t limit) {
    std::size_t size = 0;
    for (const TLine& line : Lines_) size += line.Raw.size();
    if (size <= limit) return 0;

    std::vector<bool> keep(Lines_.size(), false);
    if (!Lines_.empty() && IsHeaderLine(Lines_[0].Raw)) keep[0] = true;
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        if (!Lines_[i].Written) continue;
        keep[i] = true;
        if (Lines_[i].Section >= 0) keep[static_cast<std::size_t>(Lines_[i].Section)] = true;
    }
    // Last first: every line dropped then lies after the lines that stay, except the kept ones, and a kept
    // value's own key header stays; so no line that stays changes the key it stands under.
    std::vector<bool> drop(Lines_.size(), false);
    std::size_t dropped = 0;
    for (std::size_t i = Lines_.size(); i-- > 0 && size > limit;) {
        if (keep[i]) continue;
        drop[i] = true;
        size -= Lines_[i].Raw.size();
        ++dropped;
    }
    std::vector<int> newIndex(Lines_.size(), -1);
    std::vector<TLine> kept;
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        if (drop[i]) continue;
        newIndex[i] = static_cast<int>(kept.size());
        kept.push_back(std::move(Lines_[i]));
    }
    for (TLine& line : kept) {
        if (line.Section >= 0) line.Section = newIndex[static_cast<std::size_t>(line.Section)];
    }
    Lines_ = std::move(kept);
    if (size <= limit) return dropped;

    // Only what must stay is left, and it is still too long: the headers lose whatever padding they had.
    for (std::size_t i = 0; i < Lines_.size(); ++i) {
        TLine& line = Lines_[i];
        if (i == 0 && IsHeaderLine(line.Raw)) {
            std::string raw(line.Raw.substr(0, line.Raw.size() - WithoutBom(line.Raw).size()));
            raw += Trim(Content(WithoutBom(line.Raw)));
            raw += Eol_;
            line.Raw = std::move(raw);
        } else if (line.IsHeader) {
            line.Raw = HeaderText(line.Key);
        }
    }
    return dropped;
}

}  // namespace zorvane
