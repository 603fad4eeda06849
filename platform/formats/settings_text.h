// Registry-export text: a settings file taken apart into lines and values, and put back together.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// The registry data types the store knows by number, as the export syntax writes them in hex(N).
enum : std::uint32_t {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
    REG_MULTI_SZ = 7,
};

// Whether text is a settings file: the export header ("Windows Registry Editor Version 5.00" or "REGEDIT4",
// after an optional UTF-8 BOM) on its first line, or nothing but blanks, which is a new, empty store.
bool IsRegistryText(std::string_view text);

// Value and key names compare without regard to case, as the registry does.
bool SameRegistryName(std::string_view a, std::string_view b);

// One parsed file: every line kept as it was read, the value lines also taken apart. The game meets it
// through TRegistry; the tests and the fuzz target use it directly.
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
        std::string Data;      // the value's bytes as the registry holds them (strings in Windows-1251)
        bool Written = false;  // set by Set since the file was parsed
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
    // Makes the text take at most limit bytes, if it can, by dropping lines not written by Set, last first;
    // gives how many went. The export header, the lines written and the key headers they stand under always
    // stay, so every value written reads back as it was written. When those alone are too long, their padding
    // goes too.
    std::size_t FitWithin(std::size_t limit);

    const std::vector<TLine>& Lines() const { return Lines_; }

  private:
    int FindIndex(std::string_view key, std::string_view name) const;
    int LastSection(std::string_view key) const;
    void EnsureHeader();
    void InsertLine(std::size_t at, TLine line);
    std::string HeaderText(std::string_view key) const;

    std::vector<TLine> Lines_;
    std::string_view Eol_ = "\n";  // the file's own line end, taken from its first line
};

}  // namespace zorvane
