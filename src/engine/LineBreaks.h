#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace tersa {

/** CR and LF: the two characters that make line breaks. */
template <class Ch>
constexpr bool isLineBreakChar(Ch c)
{
    return c == Ch('\r') || c == Ch('\n');
}

/** Length of the line break at `at`: 2 for CR LF, 1 for a lone CR or LF, 0 at the end. */
template <class Ch>
inline std::size_t lineBreakLength(const Ch* at, const Ch* end)
{
    if (at == end)
        return 0;
    return (*at == Ch('\r') && at + 1 != end && at[1] == Ch('\n')) ? 2 : 1;
}

/**
 * Finds the next CR or LF of a text whose positions are asked for in increasing
 * order. Each of the two characters is searched separately and its last hit is
 * remembered, so the whole text is scanned once per character (linear) however
 * the breaks are spread, and `char` text gets the library's vectorised memchr.
 * The text ahead of the last position asked for must not change.
 */
template <class Ch>
class BreakFinder
{
public:
    BreakFinder(const Ch* begin, const Ch* end)
        : m_end(end), m_cr(find(begin, Ch('\r'))), m_lf(find(begin, Ch('\n')))
    {
    }

    /** First CR or LF at or after `from`, or the end of the text. */
    const Ch* next(const Ch* from)
    {
        if (m_cr < from)
            m_cr = find(from, Ch('\r'));
        if (m_lf < from)
            m_lf = find(from, Ch('\n'));
        return std::min(m_cr, m_lf);
    }

private:
    const Ch* find(const Ch* from, Ch c) const
    {
        if constexpr (sizeof(Ch) == 1) {
            const void* hit = std::memchr(from, c, static_cast<std::size_t>(m_end - from));
            return hit ? static_cast<const Ch*>(hit) : m_end;
        } else {
            return std::find(from, m_end, c);
        }
    }

    const Ch* m_end;
    const Ch* m_cr;
    const Ch* m_lf;
};

} // namespace tersa
