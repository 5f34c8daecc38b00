#pragma once

#include "TextDiff.h"

#include <string_view>
#include <vector>

namespace tersa::diff {

/**
 * Word-level changes between two short texts (the lines of one changed block).
 * Words, runs of blanks, line breaks and single punctuation characters are the
 * units; the offsets of the result are counted from oldBase and newBase.
 */
std::vector<Change> diffWords(std::string_view before, std::string_view after, std::size_t oldBase,
                              std::size_t newBase);

/** The units diffWords compares, in order; together they are the whole text. */
std::vector<std::string_view> splitWords(std::string_view text);

} // namespace tersa::diff
