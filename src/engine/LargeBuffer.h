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

/**
 * Hands the memory under the first `consumed` characters of a buffer that is
 * about to be discarded back to the system (whole pages only, on Linux), so
 * that a pass converting it into another buffer never holds both in full.
 * Those characters read as zero afterwards: only discarding the buffer is left
 * to do.
 */
template <class Ch>
void releaseConsumed(std::basic_string<Ch>& buffer, std::size_t consumed);

} // namespace tersa
