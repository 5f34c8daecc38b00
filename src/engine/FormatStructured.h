#pragma once

#include "ColumnPolicy.h"

#include <string>

namespace tersa {

/**
 * The 80-column pass of a structure-keeping run. Lines of prose longer than
 * 80 columns are wrapped at spaces; a word is never split (a word longer than
 * the width stands on a line of its own), and lines kept line for line (code,
 * indented or aligned lines, diagrams, lone URLs, signatures, patches) are
 * never re-wrapped. A line that starts with quote markers (`>> `) repeats them
 * on each line it is wrapped into (unless the prefix takes more than half the
 * width: such a line stays). Inserted breaks follow the text's style.
 */
template <class Ch, class Columns = ColumnPolicy<Ch>>
void FormatStructured(std::basic_string<Ch>& text);

} // namespace tersa
