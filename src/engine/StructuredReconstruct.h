#pragma once

#include "CharSet.h"
#include "ReconstructRules.h"
#include "StructureOptions.h"

#include <string>

namespace tersa {

/**
 * Paragraph reconstruction that keeps a mail's structure: quote levels are
 * measured before their markers go, and lines of different levels are never
 * joined (a blank line separates them); code, patches, indented or
 * column-aligned lines, diagrams, signatures and list footers stay line for
 * line; attributions, closings, underlines, list items, lone URLs and
 * `Name: value` fields keep their lines; the classic rules decide the rest.
 * With `removeMarkers` the quote markers go (or, with QuoteMarkers::Keep, are
 * written back as one `>` per level); without it the lines keep them as they
 * are. Only quote markers and whitespace change.
 */
template <class Ch>
void ReconstructStructured(std::basic_string<Ch>& text, bool removeMarkers, const CharSet<Ch>& forwarding,
                           const ReconstructRules<Ch>& rules, const StructureOptions& options);

} // namespace tersa
