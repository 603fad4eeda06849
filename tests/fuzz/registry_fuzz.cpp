// Fuzz target: the settings file parser, writer and trimmer on any bytes, with the properties a save relies
// on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/formats/settings_text.h"

namespace {

constexpr std::string_view kKey = "HKEY_CURRENT_USER\\Software\\Zorvane";

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zorvane;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    TRegFile file;
    file.Parse(text);
    // Lines the game does not touch must go back out exactly as they came in.
    Check(file.Text() == text);

    const char* names[] = {"Music", "Sound", "TimeLevel", "Name1", "Date2", "Score5", ""};
    for (const char* name : names) {
        if (const TRegFile::TLine* line = file.Find(kKey, name)) Check(line->IsValue && !line->Deleted);
    }

    // What a save writes must read back as written, whatever the file held around it.
    const std::string dword("\x2c\x01\x00\x00", 4);
    const std::string date("\x00\x00\x00\x00\xc0\xd5\xe1\x40", 8);
    const std::string name = std::string("\xcf\xf3\xf1\xf2\xee \"\\", 7) + '\0';
    file.Set(kKey, "Music", REG_DWORD, dword);
    file.Set(kKey, "Date1", REG_BINARY, date);
    file.Set(kKey, "Name1", REG_SZ, name);
    file.Set("HKEY_CURRENT_USER\\Software\\Zorvane\\New", "Score1", REG_DWORD, dword);

    TRegFile again;
    again.Parse(file.Text());
    Check(again.Text() == file.Text());
    auto same = [&again](std::string_view key, const char* valueName, std::uint32_t type,
                         const std::string& bytes) {
        const TRegFile::TLine* line = again.Find(key, valueName);
        Check(line != nullptr && line->Type == type && line->Data == bytes);
    };
    same(kKey, "Music", REG_DWORD, dword);
    same(kKey, "Date1", REG_BINARY, date);
    same(kKey, "Name1", REG_SZ, name);
    same("HKEY_CURRENT_USER\\Software\\Zorvane\\New", "Score1", REG_DWORD, dword);

    // What a save writes is a store the reader takes again.
    Check(IsRegistryText(file.Text()));
    // A save that must shrink the file keeps every value it wrote, as it wrote it.
    file.FitWithin(file.Text().size() / 2);
    again.Parse(file.Text());
    Check(again.Text() == file.Text());
    same(kKey, "Music", REG_DWORD, dword);
    same(kKey, "Date1", REG_BINARY, date);
    same(kKey, "Name1", REG_SZ, name);
    same("HKEY_CURRENT_USER\\Software\\Zorvane\\New", "Score1", REG_DWORD, dword);
    return 0;
}
