#pragma once

#include "ColumnPolicy.h"

#include <string>

namespace tersa {

/**
 * Breaks every line longer than 80 columns into lines of at most 80,
 * preferring a break at spaces; the spaces at a break are replaced by a line
 * break in the text's own style (see insertedBreakStyle). The allowance counts
 * every inserted break as 2 characters, whatever its style: the breaks may use
 * at most 2 per 80 columns of text, and once they have used exactly that, the
 * rest stays. So the break decisions do not depend on the style.
 * `Columns` measures the text (ColumnPolicy.h): one column per byte for
 * `char`, display columns and unbreakable clusters for `char32_t`.
 */
/** The line break the formatter inserts. */
enum class InsertedBreak { CrLf, Lf, Cr };

/**
 * The style of the text's first line break; CR LF when it has none. Where the
 * style is a lone CR and an LF follows the inserted break, CR LF is written
 * instead, so that the two never read as one break.
 */
template <class Ch>
InsertedBreak insertedBreakStyle(const Ch* begin, const Ch* end);

template <class Ch, class Columns = ColumnPolicy<Ch>>
void FormatEightyColumns(std::basic_string<Ch>& text);

} // namespace tersa
