#pragma once

#include "CharSet.h"
#include "LineBreaks.h"

namespace tersa {

/** A line after forwarding removal: [start, lineEnd) its characters, [lineEnd, next) its break. */
template <class Ch>
struct KeptLine
{
    Ch* start = nullptr;
    Ch* lineEnd = nullptr;
    Ch* next = nullptr;
};

/**
 * Reads a text line by line and hands out what forwarding removal keeps of each:
 * the line from its first character not in the set, break included. The first
 * break character counts like any other, so a line of set characters keeps its
 * break unless that character is in the set too, and then nothing of it is kept.
 * The kept part is left where it is; the caller moves it.
 */
template <class Ch>
class KeptLineReader
{
public:
    KeptLineReader(Ch* begin, Ch* end, const CharSet<Ch>& set)
        : m_breaks(begin, end)
        , m_read(begin)
        , m_end(end)
        , m_set(set)
    {
    }

    /** The next line with a kept part; false at the end of the text. */
    bool next(KeptLine<Ch>& line)
    {
        while (m_read != m_end) {
            // The leading run stops at the line break even when CR or LF is in
            // the set: the break's first character is judged on its own.
            Ch* kept = m_read;
            while (kept != m_end && !isLineBreakChar(*kept) && m_set.contains(*kept))
                ++kept;
            Ch* lineEnd = kept + (m_breaks.next(kept) - kept);
            Ch* next = lineEnd + lineBreakLength(lineEnd, static_cast<const Ch*>(m_end));
            m_read = next;
            if (kept != lineEnd || (lineEnd != m_end && !m_set.contains(*lineEnd))) {
                line = {kept, lineEnd, next};
                return true;
            }
        }
        return false;
    }

private:
    BreakFinder<Ch> m_breaks;
    Ch* m_read;
    Ch* m_end;
    const CharSet<Ch>& m_set;
};

} // namespace tersa
