#pragma once

#include "CharSet.h"

#include <cstddef>

namespace tersa {

/** A line's quote prefix: how many levels it marks and where the line's own text starts. */
template <class Ch>
struct QuotePrefix
{
    int depth = 0;
    const Ch* content = nullptr; // after the markers and the one space that follows them
};

template <class Ch>
constexpr bool isAsciiLetter(Ch c)
{
    return (c >= Ch('A') && c <= Ch('Z')) || (c >= Ch('a') && c <= Ch('z'));
}

/**
 * Measures the quote prefix of [line, lineEnd). Each marker of the leading run
 * counts one level; spaces and tabs between markers do not. The markers are
 * `>` and the other characters of `markers` that are not spaces or tabs (the
 * user's forwarding characters); `AB>` (one to three letters, then `>`) counts
 * as one level too. Indentation before the first marker belongs to the prefix
 * only when a marker follows, so an indented unquoted line keeps it.
 */
template <class Ch>
QuotePrefix<Ch> measureQuotePrefix(const Ch* line, const Ch* lineEnd, const CharSet<Ch>& markers)
{
    const auto isMarker = [&markers](Ch c) {
        return c == Ch('>') || (c != Ch(' ') && c != Ch('\t') && markers.contains(c));
    };
    QuotePrefix<Ch> prefix{0, line};
    const Ch* p = line;
    for (;;) {
        const Ch* q = p;
        while (q != lineEnd && (*q == Ch(' ') || *q == Ch('\t')))
            ++q;
        if (q != lineEnd && isMarker(*q)) {
            ++prefix.depth;
            p = q + 1;
            prefix.content = p;
            continue;
        }
        // Initials style: "AB>" (at the start or after markers).
        const Ch* r = q;
        while (r != lineEnd && r - q < 3 && isAsciiLetter(*r))
            ++r;
        if (r != q && r != lineEnd && *r == Ch('>')) {
            ++prefix.depth;
            p = r + 1;
            prefix.content = p;
            continue;
        }
        break;
    }
    if (prefix.depth > 0 && prefix.content != lineEnd && *prefix.content == Ch(' '))
        ++prefix.content;
    return prefix;
}

} // namespace tersa
