// TRegistry: the per-user settings store, kept as a text file in registry-export syntax.
#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/formats/settings_text.h"

namespace zorvane {

// A root of the hive; the game only ever uses the current user's.
struct THKey {
    std::string_view Name;
};
inline constexpr THKey HKEY_CURRENT_USER{"HKEY_CURRENT_USER"};

// "Invalid data type for '<name>'", "Failed to set data for '<name>'", or why a save failed.
class ERegistryException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The user's store: $XDG_CONFIG_HOME/zorvane/settings.reg, or ~/.config/zorvane/settings.reg when the
// variable is unset, empty or relative (XdgUserDir). Empty when no home folder can be found. Only the
// program's start asks: the store's place is handed on from there, so a replay can give its own.
std::string RegistryFilePath();

// A settings file is a few hundred bytes; the store reads no more than this, and saves no more.
inline constexpr std::size_t MaxSettingsFileBytes = std::size_t(1) << 20;

class TRegistry {
  public:
    // Works on the given file ("": there is no home folder to keep one in, and nothing can be read or saved).
    explicit TRegistry(std::string filePath);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    THKey RootKey = HKEY_CURRENT_USER;

    // Keeps every other save of the same store waiting until this object is gone (a lock on the folder the
    // file lies in, after its links): what is read from here on is still what this object's save replaces,
    // so a save that takes in what another copy wrote cannot lose what a third one writes meanwhile. Called
    // before the first OpenKey. Where the folder is not there yet, or takes no lock, it holds nothing.
    void HoldStore();

    // A path with a leading backslash starts at the root, one without it below the open key.
    bool OpenKey(std::string_view path, bool canCreate);
    // Writes the changes made since the key was opened, if any; throws ERegistryException when the file
    // cannot be written (the old file is then left as it was). A file that would grow past what Load reads
    // loses lines that were not written, last first, and says so on stderr.
    void CloseKey();

    bool ValueExists(std::string_view name) const;
    bool ReadBool(std::string_view name) const;
    std::int32_t ReadInteger(std::string_view name) const;
    std::string ReadString(std::string_view name) const;  // Windows-1251
    double ReadDateTime(std::string_view name) const;

    void WriteBool(std::string_view name, bool value);
    void WriteInteger(std::string_view name, std::int32_t value);
    void WriteString(std::string_view name, std::string_view value);  // Windows-1251
    void WriteDateTime(std::string_view name, double value);

    // Why the last OpenKey could not read the file, or "" (a missing or empty file is a new store, not an
    // error). A file that cannot be read is never written.
    const std::string& LastError() const { return LastError_; }
    // One line on stderr: "zorvane: FILE: what".
    void Report(std::string_view what) const;

  private:
    bool Load();
    void Write(std::string_view name, std::uint32_t type, std::string_view data);
    const TRegFile::TLine& Readable(std::string_view name, std::uint32_t type, std::uint32_t altType) const;

    std::string FilePath_;
    std::string CurrentKey_;  // "" while no key is open
    TRegFile File_;
    bool Loaded_ = false;
    bool Dirty_ = false;
    bool Failed_ = false;   // a write failed: nothing of this session is saved
    bool Existed_ = false;  // the file was there when it was read
    std::string LastError_;
    int Held_ = -1;  // the folder held by HoldStore
};

}  // namespace zorvane
