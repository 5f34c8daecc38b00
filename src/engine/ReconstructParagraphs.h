#pragma once

#include "CharSet.h"
#include "ReconstructRules.h"

#include <cstddef>
#include <string>

namespace tersa {

/**
 * Joins the lines of each paragraph into one line, separated by single spaces.
 * Blank lines separate paragraphs and are kept; the first line stays as it is;
 * a later line loses its leading spaces and tabs and is joined to the one before
 * it when `ShouldCombineLines` allows. A text without a line break is left alone.
 * In place; the text never grows.
 */
template <class Ch>
void ReconstructParagraphs(std::basic_string<Ch>& text, const ReconstructRules<Ch>& rules);

/**
 * Whether the line at `line` (its raw start, `rawLength` characters including its
 * break) may be joined to the text written before `previousBreak`, the first
 * break character of the line before it. `buffer` is the start of the text.
 * Builds its lookup tables on each call; the reconstruction prepares them once.
 */
template <class Ch>
bool ShouldCombineLines(const Ch* buffer, const Ch* previousBreak, const Ch* line, std::size_t rawLength,
                        const ReconstructRules<Ch>& rules);

/** True when each of the `length` characters at `data` is in `set` (true for 0). */
template <class Ch>
bool IsAllInSet(const Ch* data, std::size_t length, const CharSet<Ch>& set);

} // namespace tersa
