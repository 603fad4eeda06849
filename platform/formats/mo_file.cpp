// The .mo reader: a header, two tables of (length, offset) pairs, and the strings they point at.
#include "platform/formats/mo_file.h"

namespace zorvane {
namespace {

constexpr std::uint32_t Magic = 0x950412de;

class TMoReader {
  public:
    explicit TMoReader(std::string_view bytes) : Bytes_(bytes) {}

    bool Word(std::size_t at, std::uint32_t& value) const {
        if (at > Bytes_.size() || Bytes_.size() - at < 4) return false;
        const auto* b = reinterpret_cast<const unsigned char*>(Bytes_.data() + at);
        value =
            Swapped
                ? (std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3])
                : (std::uint32_t{b[3]} << 24 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[1]} << 8 | b[0]);
        return true;
    }

    // The string of table entry i: its length and offset, and the NUL that must follow it.
    bool String(std::uint32_t table, std::uint32_t i, std::string_view& s) const {
        std::uint32_t length = 0, offset = 0;
        const std::size_t at = std::size_t{table} + std::size_t{i} * 8;
        if (!Word(at, length) || !Word(at + 4, offset)) return false;
        if (offset > Bytes_.size() || Bytes_.size() - offset <= length || Bytes_[offset + length] != '\0')
            return false;
        s = Bytes_.substr(offset, length);
        return true;
    }

    bool Swapped = false;

  private:
    std::string_view Bytes_;
};

}  // namespace

bool ParseMoFile(std::string_view bytes, std::vector<TMoMessage>& messages, std::string& why) {
    messages.clear();
    TMoReader r(bytes);
    std::uint32_t magic = 0, revision = 0, count = 0, originals = 0, translations = 0;
    if (r.Word(0, magic) && magic != Magic) {
        r.Swapped = true;  // written on a machine of the other byte order
        r.Word(0, magic);
    }
    if (magic != Magic) {
        why = "is no message catalogue";
        return false;
    }
    r.Word(4, revision);
    // Major revisions 0 and 1 share the tables read here; 1 adds strings this reader does not need.
    if ((revision >> 16) > 1) {
        why = "is a message catalogue of an unknown revision";
        return false;
    }
    if (!r.Word(8, count) || !r.Word(12, originals) || !r.Word(16, translations)) {
        why = "is cut short";
        return false;
    }
    if (count > bytes.size() / 16) {
        why = "holds more messages than it has room for";
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string_view id, text;
        if (!r.String(originals, i, id) || !r.String(translations, i, text)) {
            messages.clear();
            why = "points outside itself";
            return false;
        }
        // A plural entry holds its forms one after another, each ended by a NUL.
        id = id.substr(0, id.find('\0'));
        text = text.substr(0, text.find('\0'));
        if (id.empty() || text.empty()) continue;
        messages.push_back({std::string(id), std::string(text)});
    }
    return true;
}

}  // namespace zorvane
