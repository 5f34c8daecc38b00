#pragma once

#include "CharSet.h"

#include <string>
#include <vector>

namespace tersa {

/** One entry of the line comparison list. */
template <class Ch>
struct LineCompare
{
    std::basic_string<Ch> compare;
    bool caseSensitive = false;
};

/** What decides whether a line may be joined to the one before it. */
template <class Ch>
struct ReconstructRules
{
    bool digitRule = true;
    bool punctuationRule = true;
    bool compareRule = true;
    CharSet<Ch> punctuation;
    std::vector<LineCompare<Ch>> compares; // in the list's enumeration order
    /** Upper case for comparisons that ignore case; nullptr: Windows-1252 upper case. */
    Ch (*toUpper)(Ch) = nullptr;
};

} // namespace tersa
