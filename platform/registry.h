// TRegistry: the per-user settings store, kept as a text file in registry-export syntax.
#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// A root of the hive; the game only ever uses the current user's.
struct THKey {
    std::string_view Name;
};
inline constexpr THKey HKEY_CURRENT_USER{"HKEY_CURRENT_USER"};

// The registry data types the store knows by number, as the export syntax writes them in hex(N).
enum : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

// "Invalid data type for '<name>'", "Failed to set data for '<name>'", or a file error on saving.
class ERegistryException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The store's file: $XDG_CONFIG_HOME/zorvane/settings.reg, or ~/.config/zorvane/settings.reg when the
// variable is unset, empty or not an absolute path. Empty when no home folder can be found.
std::string RegistryFilePath();

// One parsed file: every line kept as it was read, the value lines also taken apart. Exposed for the tests
// and the fuzz target; the game only meets it through TRegistry.
class TRegFile {
  public:
    // A value whose data could not be parsed: it exists, but no read accepts it.
    static constexpr std::uint32_t Malformed = 0xFFFFFFFFu;

    struct TLine {
        std::string Raw;   // the bytes of the line as in the file, line ends included (several for "\" runs)
        int Section = -1;  // index of the key header line this line stands under, -1 for none
        bool IsHeader = false;
        std::string Key;  // a header's key path, e.g. HKEY_CURRENT_USER\Software\Zorvane
        bool IsValue = false;
        bool Deleted = false;  // "name"=-: the value is removed
        std::string Name;      // value name, UTF-8 as in the file ("" for @)
        std::uint32_t Type = REG_NONE;
        std::string Data;  // the value's bytes as the registry holds them (strings in Windows-1251)
    };

    void Parse(std::string_view text);
    std::string Text() const;

    bool KeyExists(std::string_view key) const;
    // The line that holds the value as a reader sees it (the last one for that key and name), or nullptr.
    const TLine* Find(std::string_view key, std::string_view name) const;
    // Sets a value: the line that holds it now is rewritten in place, else a new line goes at the end of the
    // key's last section, which is created when the key has none.
    void Set(std::string_view key, std::string_view name, std::uint32_t type, std::string_view data);
    void CreateKey(std::string_view key);

    const std::vector<TLine>& Lines() const { return Lines_; }

  private:
    int FindIndex(std::string_view key, std::string_view name) const;
    int LastSection(std::string_view key) const;
    void EnsureHeader();
    void InsertLine(std::size_t at, TLine line);

    std::vector<TLine> Lines_;
    std::string Eol_ = "\n";
};

class TRegistry {
  public:
    // Works on the file at RegistryFilePath().
    TRegistry();
    // Works on the given file (tests use their own).
    explicit TRegistry(std::string filePath);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    THKey RootKey = HKEY_CURRENT_USER;

    // A path with a leading backslash starts at the root, one without it below the open key.
    bool OpenKey(std::string_view path, bool canCreate);
    // Writes the changes made since the key was opened, if any; throws ERegistryException when the file
    // cannot be written (the old file is then left as it was).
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

    // Why the last OpenKey failed for a file that exists, or "" (a missing file is not an error).
    const std::string& LastError() const { return LastError_; }
    const std::string& FilePath() const { return FilePath_; }

  private:
    bool Load();
    void Write(std::string_view name, std::uint32_t type, std::string_view data);
    const TRegFile::TLine& Readable(std::string_view name, std::uint32_t type, std::uint32_t altType) const;

    std::string FilePath_;
    std::string CurrentKey_;  // "" while no key is open
    TRegFile File_;
    bool Loaded_ = false;
    bool Dirty_ = false;
    bool Failed_ = false;  // a write failed: nothing of this session is saved
    std::string LastError_;
};

}  // namespace zorvane
