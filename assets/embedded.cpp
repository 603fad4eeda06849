// Finding a file compiled into the executable by its name, and handing its pages back once they are read.
#include "assets/embedded.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace zorvane {

const TEmbeddedFile* FindEmbedded(std::string_view name) {
    // A few dozen files: a straight search costs nothing next to decoding them.
    for (const TEmbeddedFile* f = EmbeddedFiles; f->Name; ++f)
        if (name == f->Name) return f;
    return nullptr;
}

namespace {

// Whether the bytes lie inside one embedded file: only there is a page known to be the executable's own,
// never the heap's (whose pages would come back zeroed).
bool InsideEmbedded(std::uintptr_t from, std::uintptr_t to) {
    for (const TEmbeddedFile* f = EmbeddedFiles; f->Name; ++f) {
        const auto start = reinterpret_cast<std::uintptr_t>(f->Data);
        if (from >= start && to <= start + f->Size) return true;
    }
    return false;
}

}  // namespace

void ReleaseEmbedded(const void* data, std::size_t size) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t from = (begin + page - 1) & ~(page - 1), to = (begin + size) & ~(page - 1);
    if (data == nullptr || page == 0 || to <= from || !InsideEmbedded(begin, begin + size)) return;
    // NOLINTNEXTLINE(performance-no-int-to-ptr): a page address made from the data's own
    madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED);
}

void ReleaseAllEmbedded() {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    for (const TEmbeddedFile* f = EmbeddedFiles; f->Name; ++f) {
        ReleaseEmbedded(f->Data, f->Size);
        // A read fault maps the neighbouring pages too, up to the end of the mapping: marked as read at
        // random, each file becomes a mapping of its own, and a read of one picture maps no other's pages.
        const auto begin = reinterpret_cast<std::uintptr_t>(f->Data);
        const std::uintptr_t from = (begin + page - 1) & ~(page - 1), to = (begin + f->Size) & ~(page - 1);
        // NOLINTNEXTLINE(performance-no-int-to-ptr): a page address made from the data's own
        if (page != 0 && to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_RANDOM);
    }
}

}  // namespace zorvane
