#pragma once

#include <string>
#include <vector>

namespace tersa {

/** One entry of the replacement list. */
template <class Ch>
struct Replacement
{
    std::basic_string<Ch> search;
    std::basic_string<Ch> replace;
};

/**
 * Applies the entries one after the other, in list order. Each entry replaces
 * the occurrences of its search string from left to right without overlap; text
 * it inserts is not searched again by the same entry, but is by later ones. An
 * entry with an empty search string inserts its replacement once at the start.
 * Case-sensitive. Linear in the text for each entry.
 */
template <class Ch>
void MassReplace(std::basic_string<Ch>& text, const std::vector<Replacement<Ch>>& list);

} // namespace tersa
