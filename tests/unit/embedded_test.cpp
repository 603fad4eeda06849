// The embedded files: their pages can be handed back and read again unchanged, and memory that is not
// theirs is never handed back.
#include "assets/embedded.h"

#include <gtest/gtest.h>

#include <vector>

namespace zorvane {
namespace {

TEST(Embedded, ReleasedFilesReadTheSameAgain) {
    std::vector<std::vector<unsigned char>> before;
    for (const TEmbeddedFile* f = EmbeddedFiles; f->Name; ++f)
        before.emplace_back(f->Data, f->Data + f->Size);
    ASSERT_FALSE(before.empty());
    ReleaseAllEmbedded();
    std::size_t i = 0;
    for (const TEmbeddedFile* f = EmbeddedFiles; f->Name; ++f, ++i)
        EXPECT_EQ(std::vector<unsigned char>(f->Data, f->Data + f->Size), before[i]) << f->Name;
}

TEST(Embedded, MemoryOutsideTheFilesIsLeftAlone) {
    // Heap pages handed back would come back zeroed.
    const std::vector<unsigned char> want(1 << 20, 0xAB);
    std::vector<unsigned char> heap = want;
    ReleaseEmbedded(heap.data(), heap.size());
    EXPECT_EQ(heap, want);
}

}  // namespace
}  // namespace zorvane
