#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tersa {

/**
 * Finds the leftmost occurrence of a fixed, non-empty string in linear time:
 * the C library's memmem for `char`, Knuth-Morris-Pratt for wider characters
 * (a naive search is quadratic on texts like "aaaa...a" against "aa...ab").
 */
template <class Ch>
class SubstringFinder
{
public:
    explicit SubstringFinder(std::basic_string<Ch> needle);

    /** The first occurrence in [from, end), or `end`. */
    const Ch* find(const Ch* from, const Ch* end) const;

private:
    std::basic_string<Ch> m_needle;
    std::vector<std::size_t> m_failure; // KMP: longest proper border of each prefix
};

} // namespace tersa
