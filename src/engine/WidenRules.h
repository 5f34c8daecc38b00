#pragma once

// Rules for single-byte text carried over to code points: every character and
// string mapped through Windows-1252, every setting as it was, and comparisons
// that ignore case folding every letter, not only those of Windows-1252. The
// editor and tersa-clean build their Unicode rules here, so the tests and the
// fuzz targets that call it cover what users run. A Windows-1252 text and its
// rules widened this way clean to the widened result of the byte path.
//
// The char16_t rules are for text without characters beyond U+FFFF, one unit a
// character: every Windows-1252 character has one unit, so they are the same
// rules, and such a text cleans to the same characters as with char32_t.

#include "Pipeline.h"

namespace tersa {

CharSet<char32_t> widenRules(const CharSet<char>& set);
ReconstructRules<char32_t> widenRules(const ReconstructRules<char>& in);
std::vector<Replacement<char32_t>> widenRules(const std::vector<Replacement<char>>& in);
CleanRules<char32_t> widenRules(const CleanRules<char>& in);

CleanRules<char16_t> widenRulesBmp(const CleanRules<char>& in);

} // namespace tersa
