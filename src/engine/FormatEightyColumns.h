#pragma once

#include "ColumnPolicy.h"

#include <string>

namespace tersa {

/**
 * Breaks every line longer than 80 columns into lines of at most 80,
 * preferring a break at spaces; the spaces at a break are replaced by CR LF.
 * The text may grow by at most 2 characters per 80 columns it has (the
 * allowance): once the breaks have used exactly that, the rest stays.
 * `Columns` measures the text (ColumnPolicy.h): one column per byte for
 * `char`, display columns and unbreakable clusters for `char32_t`.
 */
template <class Ch, class Columns = ColumnPolicy<Ch>>
void FormatEightyColumns(std::basic_string<Ch>& text);

} // namespace tersa
