/*
 * Reserves string storage and hands page-level hints to Linux madvise: reserveLarge asks for huge
 * pages over newly grown storage, and releaseConsumed drops the pages under a prefix already read.
 * Both round their range inward to page boundaries; elsewhere they only reserve or do nothing.
 */
#include "LargeBuffer.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace tersa {

template <class Ch>
void reserveLarge(std::basic_string<Ch>& text, std::size_t capacity)
{
    // A buffer that the request does not grow gets no advice.
    const bool fresh = capacity > text.capacity();
    text.reserve(capacity);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr std::size_t kHugePage = std::size_t{2} * 1024 * 1024;
    // Buffers under 8 MiB, four huge pages, keep ordinary pages.
    if (!fresh || text.capacity() * sizeof(Ch) < 4 * kHugePage)
        return;
    // Only whole huge pages inside the buffer; a refusal just leaves small pages.
    const auto start = reinterpret_cast<std::uintptr_t>(text.data());
    // Example: storage starting 1 MiB into a huge page and 9 MiB long ends at 10 MiB; first rounds
    // up to 2 MiB and last rounds down to 10 MiB, so four huge pages are advised.
    const auto first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const auto last = (start + text.capacity() * sizeof(Ch)) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
#else
    (void)fresh;
#endif
}

template <class Ch>
void releaseConsumed(std::basic_string<Ch>& buffer, std::size_t consumed)
{
#if defined(__linux__) && defined(MADV_DONTNEED)
    constexpr std::uintptr_t kPage = 4096;
    // Pages wholly inside the bytes: the allocator's own data before them stays.
    const auto start = reinterpret_cast<std::uintptr_t>(buffer.data());
    const auto first = (start + kPage - 1) & ~(kPage - 1);
    // Rounding the end down keeps a partly consumed last page.
    const auto last = (start + consumed * sizeof(Ch)) & ~(kPage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
    (void)buffer;
    (void)consumed;
#endif
}

template void releaseConsumed(std::string&, std::size_t);
template void releaseConsumed(std::u16string&, std::size_t);
template void releaseConsumed(std::u32string&, std::size_t);
template void reserveLarge(std::string&, std::size_t);
template void reserveLarge(std::u32string&, std::size_t);
template void reserveLarge(std::u16string&, std::size_t);

} // namespace tersa
