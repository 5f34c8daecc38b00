#include "ParagraphJoiner.h"

#include "MoveDown.h"

namespace tersa {

template <class Ch>
ParagraphJoiner<Ch>::ParagraphJoiner(Ch* buffer, const ReconstructRules<Ch>& rules)
    : m_buffer(buffer)
    , m_policy(rules)
    , m_write(buffer)
{
}

template <class Ch>
void ParagraphJoiner<Ch>::addFirst(const Ch* start, const Ch* lineEnd, const Ch* next)
{
    // Kept exactly as it is, blank or not; a blank first line starts no paragraph.
    m_previousBreak = m_write + (lineEnd - start);
    m_write = moveDown(start, next, m_write);
}

template <class Ch>
void ParagraphJoiner<Ch>::add(const Ch* start, const Ch* lineEnd, const Ch* next)
{
    const Ch* content = start;
    while (content != lineEnd && (*content == Ch(' ') || *content == Ch('\t')))
        ++content;
    if (content == lineEnd) {
        // Blank: kept with its spaces; the line after it starts a paragraph.
        m_previousBreak = m_write + (lineEnd - start);
        m_write = moveDown(start, next, m_write);
        m_afterBlank = true;
        return;
    }
    if (!m_afterBlank)
        joinIfAllowed(start, next, content);
    m_previousBreak = m_write + (lineEnd - content);
    m_write = moveDown(content, next, m_write);
    m_afterBlank = false;
}

template <class Ch>
void ParagraphJoiner<Ch>::joinIfAllowed(const Ch* start, const Ch* next, const Ch* content)
{
    Ch* last = lastNonWhitespace(m_buffer, m_previousBreak);
    if (!m_policy.shouldCombine(start, static_cast<std::size_t>(next - start), content, *last))
        return;
    // The previous line's trailing whitespace and break become one space; when
    // all that was written is whitespace it is dropped instead.
    if (isWhitespace(*last)) {
        m_write = m_buffer;
    } else {
        m_write = last + 1;
        *m_write++ = Ch(' ');
    }
}

template class ParagraphJoiner<char>;
template class ParagraphJoiner<char32_t>;
template class ParagraphJoiner<char16_t>;

} // namespace tersa
