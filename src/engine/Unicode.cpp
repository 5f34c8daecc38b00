/*
 * Answers character-property questions by binary search over the generated range tables. Low code
 * points take a fast path that skips the search.
 */
#include "Unicode.h"

#include "UnicodeTables.h"

#include <algorithm>

namespace tersa {
namespace {

using unicode_tables::CaseRun;
using unicode_tables::WidthRange;

// The range holding c, or nullptr; ranges are sorted and disjoint.
template <class Range>
const Range* findRange(const Range* table, std::size_t count, char32_t c)
{
    const Range* end = table + count;
    // upper_bound finds the first range that starts after c. The range before it is the only one
    // that could hold c, and it holds c only if c is at most its last.
    const Range* it = std::upper_bound(table, end, c, [](char32_t v, const Range& r) { return v < r.first; });
    if (it == table)
        return nullptr;
    --it;
    return c <= it->last ? it : nullptr;
}

} // namespace

const char* unicodeVersion()
{
    return unicode_tables::kUnicodeVersion;
}

char32_t unicodeToUpper(char32_t c)
{
    if (c < 0x80) // the common case, without a search
        return (c >= U'a' && c <= U'z') ? c - 0x20 : c;
    const CaseRun* run = findRange(unicode_tables::kUpperRuns, unicode_tables::kUpperRunCount, c);
    // A run spans first to last but maps only code points a whole number of strides from first.
    // For example, with stride 2 it maps first, first+2 and so on, and leaves the ones between
    // unchanged.
    if (run == nullptr || (c - run->first) % static_cast<char32_t>(run->stride) != 0)
        return c;
    // Delta may be negative, so the addition is done in signed arithmetic before the result is
    // turned back into a code point.
    return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

char16_t unicodeToUpperBmp(char16_t c)
{
    return static_cast<char16_t>(unicodeToUpper(c));
}

int unicodeColumnWidth(char32_t c)
{
    if (c < 0x300) // nothing below the combining diacritics is zero or double width
        return 1;
    const WidthRange* range = findRange(unicode_tables::kWidthRanges, unicode_tables::kWidthRangeCount, c);
    return range != nullptr ? range->width : 1;
}

int unicodeExtenderWidth(char32_t c)
{
    // Matches unicodeColumnWidth's threshold: nothing below U+0300 is looked up, so every such
    // character starts its own cluster.
    if (c < 0x300)
        return -1;
    const WidthRange* range = findRange(unicode_tables::kExtenderRanges, unicode_tables::kExtenderRangeCount, c);
    return range != nullptr ? range->width : -1;
}

} // namespace tersa
