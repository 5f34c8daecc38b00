#pragma once

#include "CharSet.h"
#include "LineCompareIndex.h"
#include "ReconstructRules.h"

#include <cstddef>

namespace tersa {

/** Spaces, tabs, CR and LF: the characters a blank line is made of. */
template <class Ch>
constexpr bool isWhitespace(Ch c)
{
    return c == Ch(' ') || c == Ch('\t') || c == Ch('\r') || c == Ch('\n');
}

/** The last character before `from` (itself included) that is not whitespace, or the buffer start. */
template <class Ch>
inline Ch* lastNonWhitespace(Ch* buffer, Ch* from)
{
    while (from > buffer && isWhitespace(*from))
        --from;
    return from;
}

/** The reconstruction rules prepared once for a whole text. */
template <class Ch>
class LineJoinPolicy
{
public:
    explicit LineJoinPolicy(const ReconstructRules<Ch>& rules);

    /** See ShouldCombineLines. */
    bool shouldCombine(const Ch* buffer, const Ch* previousBreak, const Ch* line, std::size_t rawLength) const;

    /**
     * The same for a caller that knows where the line's indentation ends
     * (`content`) and the last character before the previous break that is not
     * whitespace (or the buffer's first character).
     */
    bool shouldCombine(const Ch* line, std::size_t rawLength, const Ch* content, Ch lastBeforeBreak) const;

private:
    bool m_digitRule;
    bool m_punctuationRule;
    bool m_compareRule;
    CharSet<Ch> m_punctuation;
    LineCompareIndex<Ch> m_compares;
};

} // namespace tersa
