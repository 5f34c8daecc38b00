#pragma once

// The generated Unicode data (UnicodeTables.cpp, written by
// scripts/gen-unicode-tables.py). Every table is sorted by its first code point
// and its ranges do not overlap.

#include <cstddef>
#include <cstdint>

namespace tersa::unicode_tables {

/** Every stride-th code point from first to last maps to itself plus delta. */
struct CaseRun {
    char32_t first;
    char32_t last;
    std::int32_t delta;
    std::int32_t stride;
};

struct WidthRange {
    char32_t first;
    char32_t last;
    std::int32_t width;
};

extern const char* const kUnicodeVersion;
extern const CaseRun kUpperRuns[];
extern const std::size_t kUpperRunCount;
extern const WidthRange kWidthRanges[];
extern const std::size_t kWidthRangeCount;
extern const WidthRange kExtenderRanges[];
extern const std::size_t kExtenderRangeCount;

} // namespace tersa::unicode_tables
