#pragma once

#include <cstddef>
#include <string>

namespace tersa {

/**
 * Reserves room for `capacity` characters in `text` and, for a large buffer on
 * Linux, asks for transparent huge pages before it is first touched: filling
 * 100 MB of ordinary pages costs some 25,000 page faults, which takes longer
 * than a whole cleaning pass. Nothing else changes; the text keeps its content.
 */
template <class Ch>
void reserveLarge(std::basic_string<Ch>& text, std::size_t capacity);

} // namespace tersa
