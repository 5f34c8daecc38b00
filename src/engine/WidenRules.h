#pragma once

// Rules for single-byte text carried over to code points: every character and
// string mapped through Windows-1252, every setting as it was. A text and its
// rules widened this way clean to the widened result of the byte path.

#include "Pipeline.h"

namespace tersa {

CharSet<char32_t> widenRules(const CharSet<char>& set);
ReconstructRules<char32_t> widenRules(const ReconstructRules<char>& in);
std::vector<Replacement<char32_t>> widenRules(const std::vector<Replacement<char>>& in);
CleanRules<char32_t> widenRules(const CleanRules<char>& in);

} // namespace tersa
