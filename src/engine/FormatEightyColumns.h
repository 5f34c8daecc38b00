#pragma once

#include <string>

namespace tersa {

/**
 * Breaks every line longer than 80 columns (one per character, tab included)
 * into lines of at most 80, preferring a break at spaces; the spaces at a break
 * are replaced by CR LF. The text may grow by at most 2 characters per 80 it
 * has (the allowance): once the breaks have used exactly that, the rest stays.
 */
template <class Ch>
void FormatEightyColumns(std::basic_string<Ch>& text);

} // namespace tersa
