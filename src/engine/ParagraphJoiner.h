#pragma once

#include "LineJoinPolicy.h"
#include "ReconstructRules.h"

namespace tersa {

/**
 * The writing side of paragraph reconstruction: takes the lines of a text in
 * order and writes the joined paragraphs to the start of the buffer. A line
 * may be read from anywhere at or after the write position of the same buffer,
 * so the lines can come straight from another in-place pass.
 */
template <class Ch>
class ParagraphJoiner
{
public:
    ParagraphJoiner(Ch* buffer, const ReconstructRules<Ch>& rules);

    /** The first line, `lineEnd` being its first break character: moved as it is. */
    void addFirst(const Ch* start, const Ch* lineEnd, const Ch* next);

    /** A later line: [start, lineEnd) its characters, [lineEnd, next) its break. */
    void add(const Ch* start, const Ch* lineEnd, const Ch* next);

    /** End of the text written so far. */
    Ch* end() const { return m_write; }

private:
    void joinIfAllowed(const Ch* start, const Ch* next, const Ch* content);

    Ch* m_buffer;
    LineJoinPolicy<Ch> m_policy;
    Ch* m_write;
    Ch* m_previousBreak = nullptr;
    bool m_afterBlank = false;
};

} // namespace tersa
