// The catalogue in use, keyed by the Windows-1251 original so that a lookup converts only the context's
// join; the translations stay UTF-8 and go to the font engine as they are.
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

// The ids converted once, as the catalogue is read: the game keeps its originals in Windows-1251.
std::unordered_map<std::string, std::string, TTextHash, std::equal_to<>> Catalogue;

}  // namespace

void UseTranslation(const std::vector<TMoMessage>& messages) {
    Catalogue.clear();
    for (const TMoMessage& m : messages) Catalogue[Utf8ToCp1251(m.Id)] = m.Translation;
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

TText Translate(TOriginal original) {
    if (Catalogue.empty()) return TText(original.Text);  // Russian: nothing to look up
    std::string key;
    if (!original.Context.empty()) key.append(original.Context).append(1, '\x04');
    key.append(original.Text);
    const auto it = Catalogue.find(key);
    return it == Catalogue.end() ? TText(original.Text) : TText(it->second, TTextCode::Utf8);
}

}  // namespace zorvane
