/*
 * Searches for a fixed string. For one-byte characters the work goes to memchr (one-character
 * needle) or memmem. For wider characters it runs Knuth-Morris-Pratt with a failure table that the
 * constructor builds once, so find can be called many times for the same needle. The three
 * instantiations at the end keep the template's definitions out of the header.
 */
#include "SubstringFinder.h"

#include <cstring>

namespace tersa {

template <class Ch>
SubstringFinder<Ch>::SubstringFinder(std::basic_string<Ch> needle)
    : m_needle(std::move(needle))
{
    // The table is built only for wide characters; the byte path never reads it and leaves it
    // empty. For example, "abab" gives 0,0,1,2.
    if constexpr (sizeof(Ch) != 1) {
        m_failure.assign(m_needle.size(), 0);
        std::size_t k = 0;
        for (std::size_t i = 1; i < m_needle.size(); ++i) {
            while (k > 0 && m_needle[i] != m_needle[k])
                k = m_failure[k - 1];
            if (m_needle[i] == m_needle[k])
                ++k;
            m_failure[i] = k;
        }
    }
}

template <class Ch>
const Ch* SubstringFinder<Ch>::find(const Ch* from, const Ch* end) const
{
    const std::size_t n = m_needle.size();
    // An empty needle, or a range shorter than the needle, finds nothing and returns end rather
    // than matching at from.
    if (n == 0 || static_cast<std::size_t>(end - from) < n)
        return end;
    if constexpr (sizeof(Ch) == 1) {
        const void* hit = n == 1 ? std::memchr(from, m_needle[0], static_cast<std::size_t>(end - from))
                                 : memmem(from, static_cast<std::size_t>(end - from), m_needle.data(), n);
        return hit ? static_cast<const Ch*>(hit) : end;
    } else {
        std::size_t k = 0;
        for (const Ch* p = from; p != end; ++p) {
            // On a mismatch k falls back through the table instead of p moving back, so each text
            // character is read once. When k reaches n, the match began n-1 characters before p.
            while (k > 0 && *p != m_needle[k])
                k = m_failure[k - 1];
            if (*p == m_needle[k] && ++k == n)
                return p + 1 - n;
        }
        return end;
    }
}

template class SubstringFinder<char>;
template class SubstringFinder<char32_t>;
template class SubstringFinder<char16_t>;

} // namespace tersa
