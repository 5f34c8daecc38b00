#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
 * order. For `char` text it keeps a bit mask of the breaks in a window of 64
 * characters, built with SIMD compares, so that the next break of a short line
 * costs a few instructions rather than a library call. The text at and after
 * the last position asked for must not change (in-place stages write behind it).
 */
template <class Ch>
class BreakFinder
{
public:
    BreakFinder(const Ch* begin, const Ch* end)
        : m_begin(begin)
        , m_size(static_cast<std::size_t>(end - begin))
    {
    }

    /** First CR or LF at or after `from`, or the end of the text. */
    const Ch* next(const Ch* from)
    {
        auto pos = static_cast<std::size_t>(from - m_begin);
        // No break lies between a position asked for before and the break found then.
        if (m_haveFound && pos <= m_found)
            return m_begin + m_found;
        m_found = find(pos);
        m_haveFound = true;
        return m_begin + m_found;
    }

private:
    std::size_t find(std::size_t pos)
    {
        if constexpr (sizeof(Ch) == 1) {
            for (;;) {
                if (m_valid && pos >= m_window && pos < m_window + 64) {
                    const std::uint64_t mask = m_mask >> (pos - m_window);
                    if (mask != 0)
                        return pos + static_cast<std::size_t>(__builtin_ctzll(mask));
                    pos = m_window + 64;
                }
                if (pos >= m_size)
                    return m_size;
                loadWindow(pos);
            }
        } else {
            return static_cast<std::size_t>(std::find_if(m_begin + pos, m_begin + m_size, isLineBreakChar<Ch>)
                                            - m_begin);
        }
    }

    // Bit i of the mask: character pos + i is CR or LF.
    void loadWindow(std::size_t pos)
    {
        const auto* p = reinterpret_cast<const unsigned char*>(m_begin) + pos;
        std::uint64_t mask = 0;
        if (m_size - pos >= 64) {
            // The text is far larger than the caches; ask for what comes next early.
            __builtin_prefetch(p + 1024);
#if defined(__SSE2__)
            const __m128i cr = _mm_set1_epi8('\r');
            const __m128i lf = _mm_set1_epi8('\n');
            for (int i = 0; i < 4; ++i) {
                const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + std::ptrdiff_t{16} * i));
                const __m128i hit = _mm_or_si128(_mm_cmpeq_epi8(x, cr), _mm_cmpeq_epi8(x, lf));
                mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hit))) << (16 * i);
            }
#else
            for (int i = 0; i < 64; ++i)
                mask |= static_cast<std::uint64_t>(p[i] == '\r' || p[i] == '\n') << i;
#endif
        } else {
            for (std::size_t i = 0; i < m_size - pos; ++i)
                mask |= static_cast<std::uint64_t>(p[i] == '\r' || p[i] == '\n') << i;
        }
        m_window = pos;
        m_mask = mask;
        m_valid = true;
    }

    const Ch* m_begin;
    std::size_t m_size;
    bool m_haveFound = false;
    std::size_t m_found = 0; // the break found last
    bool m_valid = false;    // `char`: a window is loaded
    std::size_t m_window = 0;
    std::uint64_t m_mask = 0;
};

} // namespace tersa
