// The catalogue in use, keyed by the Windows-1251 original so that a lookup converts nothing.
#include "platform/translation.h"

#include <functional>
#include <unordered_map>

#include "platform/formats/file_read.h"
#include "platform/formats/text1251.h"

namespace zorvane {

namespace {

// Looked up by a view of the original, without copying it into a string first.
struct TTextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Both sides converted once, as the catalogue is read: the game keeps its texts in Windows-1251.
std::unordered_map<std::string, std::string, TTextHash, std::equal_to<>> Catalogue;

}  // namespace

void UseTranslation(const std::vector<TMoMessage>& messages) {
    Catalogue.clear();
    for (const TMoMessage& m : messages) Catalogue[Utf8ToCp1251(m.Id)] = Utf8ToCp1251(m.Translation);
}

bool LoadTranslation(const std::string& path, std::string& why) {
    ClearTranslation();
    std::vector<std::uint8_t> bytes;
    const TFileRead read = ReadBoundedFile(path, MaxMoFileBytes, bytes, why);
    if (read == TFileRead::Missing) why = "is missing";
    if (read != TFileRead::Read) return false;
    std::vector<TMoMessage> messages;
    if (!ParseMoFile(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), messages,
                     why))
        return false;
    UseTranslation(messages);
    return true;
}

void ClearTranslation() { Catalogue.clear(); }
bool HasTranslation() { return !Catalogue.empty(); }

std::string_view Translate(std::string_view original) {
    if (Catalogue.empty()) return original;  // Russian: nothing to look up
    const auto it = Catalogue.find(original);
    return it == Catalogue.end() ? original : std::string_view(it->second);
}

}  // namespace zorvane
