// TRegistry: the settings store's registry calls over its file, read whole and saved whole.
#include "platform/registry.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/atomic_file.h"
#include "platform/formats/file_read.h"
#include "platform/xdg_base.h"

namespace zorvane {

// Settings are held as a parsed copy of one text file, which is read on the first successful open
// and saved whole. OpenKey loads the file and selects a key, the typed writes change only the copy
// in memory, and CloseKey puts it on disk if anything changed. Numbers and dates are stored as
// little-endian bytes with a type tag, which the reads check along with the length. A failed write
// or save sets Failed_, after which this object saves nothing more.
std::string RegistryFilePath() {
    const std::string base = XdgUserDir("XDG_CONFIG_HOME", ".config");
    return base.empty() ? "" : base + "/zorvane/settings.reg";
}

TRegistry::TRegistry(std::string filePath) : FilePath_(std::move(filePath)) {}

TRegistry::~TRegistry() {
    try {
        // Saves what is still pending; a failure is only reported, since an exception must not
        // leave a destructor.
        CloseKey();
    } catch (const ERegistryException& e) {
        Report(e.what());
    }
    // Released only after the save above, so the hold covers the whole span from reading to
    // replacing the file.
    if (Held_ >= 0) ::close(Held_);
}

void TRegistry::HoldStore() {
    // A second call keeps the hold already taken.
    if (Held_ >= 0 || FilePath_.empty()) return;
    Held_ = HoldFolderOf(FilePath_);
}

void TRegistry::Report(std::string_view what) const {
    std::cerr << "zorvane: " << (FilePath_.empty() ? "settings.reg" : FilePath_) << ": " << what << '\n';
}

// Loaded_ is set only on success, so a failed load is tried again at the next OpenKey, while a
// loaded store is not read twice.
bool TRegistry::Load() {
    if (Loaded_) return true;
    LastError_.clear();
    if (FilePath_.empty()) {
        LastError_ = "no home folder to keep it in";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    std::string why;
    switch (ReadBoundedFile(FilePath_, MaxSettingsFileBytes, bytes, why)) {
        case TFileRead::Missing:
            // No file yet means an empty store that may be saved; Existed_ only chooses the
            // wording should that save fail.
            File_.Parse("");
            Existed_ = false;
            Loaded_ = true;
            return true;
        case TFileRead::Refused:
            // A reason set here also skips the header check below, which would otherwise replace
            // it.
            LastError_ = why;
            break;
        case TFileRead::Read:
            break;
    }
    const std::string text(bytes.begin(), bytes.end());
    // DIFFERENCE(store-header): whatever a link leads to, only a file in the export syntax is a store; any
    // other file is someone else's.
    if (LastError_.empty() && !IsRegistryText(text)) {
        LastError_ = "not a settings file (its first line is not \"Windows Registry Editor Version 5.00\")";
    }
    // A file that exists but cannot be read is never replaced: saving over it would lose what it holds.
    if (!LastError_.empty()) return false;
    File_.Parse(text);
    Existed_ = true;
    Loaded_ = true;
    return true;
}

// With HKEY_CURRENT_USER\A open, "B" leads to HKEY_CURRENT_USER\A\B, "\B" to HKEY_CURRENT_USER\B,
// and "" stays at A. On failure the key that was open remains open.
bool TRegistry::OpenKey(std::string_view path, bool canCreate) {
    if (!Load()) return false;
    std::string key =
        !CurrentKey_.empty() && (path.empty() || path[0] != '\\') ? CurrentKey_ : std::string(RootKey.Name);
    if (!path.empty() && path[0] != '\\') key += '\\';
    key += path;
    while (!key.empty() && key.back() == '\\') key.pop_back();
    // The root counts as present even in an empty store. Creating any other key marks the store
    // dirty, so the key is saved even if no value follows.
    if (!SameRegistryName(key, RootKey.Name) && !File_.KeyExists(key)) {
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
    // Cleared before the save is tried, so when the save throws, the destructor's own CloseKey
    // does not try it again.
    Dirty_ = false;
    if (Failed_) return;
    // DIFFERENCE(store-size-limit): what is saved must be read again next time, within the reader's limit:
    // lines the game did not write give way to the ones it did.
    std::size_t dropped = File_.FitWithin(MaxSettingsFileBytes);
    std::string text = File_.Text();
    const std::string limit = SizeText(MaxSettingsFileBytes);
    std::string why = text.size() > MaxSettingsFileBytes ? "the game's own values take more than " + limit
                                                         : ReplaceFileAtomically(FilePath_, text);
    if (!why.empty()) {
        Failed_ = true;
        // Nothing of a failed save is written, so a file that was there is as it was; say so only then.
        throw ERegistryException("cannot be saved: " + why +
                                 (Existed_ ? "; the old file is kept" : "; nothing was written"));
    }
    if (dropped > 0) {
        Report((dropped == 1 ? std::string("1 line that the game does not use was")
                             : std::to_string(dropped) + " lines that the game does not use were") +
               " left out of the save, to keep the file within the " + limit + " that is read back");
    }
}

bool TRegistry::ValueExists(std::string_view name) const {
    return !CurrentKey_.empty() && File_.Find(CurrentKey_, name) != nullptr;
}

// A missing value and one of the wrong type raise the same error. Callers that accept a single
// type pass it twice.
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
    // Starts from the last byte, the most significant: 2C 01 00 00 gives 0x12C, 300. The cast to
    // unsigned char keeps bytes from 80 up from spreading sign bits over the rest.
    for (int k = 3; k >= 0; --k)
        v = (v << 8) | static_cast<unsigned char>(line.Data[static_cast<std::size_t>(k)]);
    return static_cast<std::int32_t>(v);
}

bool TRegistry::ReadBool(std::string_view name) const { return ReadInteger(name) != 0; }

std::string TRegistry::ReadString(std::string_view name) const {
    // As the class library does: a string that is not there reads as empty.
    if (!ValueExists(name)) return "";
    // A value of another type still throws. Text ends at its first NUL, or is taken whole if it
    // has none.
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
    // The eight bytes are the double's own bit pattern, not a number to convert, so a written
    // value comes back exactly.
    return std::bit_cast<double>(bits);
}

void TRegistry::Write(std::string_view name, std::uint32_t type, std::string_view data) {
    // Writing without an open key spoils the whole session: Failed_ makes CloseKey skip the save,
    // including values set successfully before.
    if (CurrentKey_.empty() || Failed_) {
        Failed_ = true;
        throw ERegistryException("Failed to set data for '" + std::string(name) + "'");
    }
    File_.Set(CurrentKey_, name, type, data);
    Dirty_ = true;
}

void TRegistry::WriteInteger(std::string_view name, std::int32_t value) {
    // Unsigned, so the shifts give plain bytes for negatives too: -1 is stored as FF FF FF FF.
    auto v = static_cast<std::uint32_t>(value);
    std::string data;
    for (int k = 0; k < 4; ++k) data += static_cast<char>((v >> (8 * k)) & 0xFF);
    Write(name, REG_DWORD, data);
}

void TRegistry::WriteBool(std::string_view name, bool value) { WriteInteger(name, value ? 1 : 0); }

void TRegistry::WriteString(std::string_view name, std::string_view value) {
    // Anything after an embedded NUL is dropped and exactly one terminator is added, which
    // ReadString cuts off again.
    std::string data(value.substr(0, value.find('\0')));
    data += '\0';
    Write(name, REG_SZ, data);
}

void TRegistry::WriteDateTime(std::string_view name, double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::string data;
    // Lowest byte first, the order ReadDateTime puts back together.
    for (int k = 0; k < 8; ++k) data += static_cast<char>((bits >> (8 * k)) & 0xFF);
    Write(name, REG_BINARY, data);
}

}  // namespace zorvane
