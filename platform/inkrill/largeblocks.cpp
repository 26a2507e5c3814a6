// A page image takes megabytes, and the renderer hands it back as a copy: page by page,
// the kernel spends as long faulting the two in as the renderer spends drawing. Large
// blocks are therefore offered transparent huge pages (as glibc's glibc.malloc.hugetlb=1
// would, without asking the caller to set that tunable), and blocks of a few hundred
// kilobytes are faulted in with one call: every large block here is written whole.

#include "largeblocks.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

static volatile bool refused = false;

// A sanitizer build keeps the sanitizer's own allocator, which reports failures itself.
#ifndef INKRILL_SANITIZER_ALLOCATOR

extern "C" void *__libc_malloc(size_t size);

namespace {

constexpr uintptr_t hugePage = uintptr_t(2) << 20;
constexpr uintptr_t smallPage = 4096;
constexpr size_t populated = size_t(256) << 10;

void advise(uintptr_t block, size_t size, uintptr_t unit, int advice)
{
    const uintptr_t start = (block + unit - 1) & ~(unit - 1);
    const uintptr_t end = (block + size) & ~(unit - 1);
    if (end > start)
        ::madvise(reinterpret_cast<void *>(start), end - start, advice);
}

} // namespace

extern "C" void *malloc(size_t size)
{
    void *block = __libc_malloc(size);
    if (!block && size >= populated)
        refused = true;
    if (block && size >= 2 * hugePage)
        advise(uintptr_t(block), size, hugePage, MADV_HUGEPAGE);
    else if (block && size >= populated)
        advise(uintptr_t(block), size, smallPage, MADV_POPULATE_WRITE);
    return block;
}
#endif

bool largeBlockRefused()
{
    return refused;
}
