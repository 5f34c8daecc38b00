#include "CleanLines.h"

#include "KeptLineReader.h"
#include "MoveDown.h"
#include "ParagraphJoiner.h"

namespace tersa {
namespace {

// The kept lines as reconstruction sees them once forwarding removal has put
// them side by side: a line ending in a lone CR whose next kept part is a lone
// LF (a line of forwarding characters) ends in CR LF instead.
template <class Ch>
class JoinedKeptLines
{
public:
    JoinedKeptLines(Ch* begin, Ch* end, const CharSet<Ch>& set)
        : m_reader(begin, end, set)
    {
    }

    bool next(KeptLine<Ch>& line)
    {
        if (m_haveAhead) {
            line = m_ahead;
            m_haveAhead = false;
        } else if (!m_reader.next(line)) {
            return false;
        }
        if (line.next - line.lineEnd == 1 && *line.lineEnd == Ch('\r') && m_reader.next(m_ahead)) {
            if (m_ahead.start == m_ahead.lineEnd && *m_ahead.lineEnd == Ch('\n')) {
                // Everything between the CR and that LF is consumed, so the LF
                // can be written right after the CR to keep the line in one piece.
                line.lineEnd[1] = Ch('\n');
                line.next = line.lineEnd + 2;
            } else {
                m_haveAhead = true;
            }
        }
        return true;
    }

private:
    KeptLineReader<Ch> m_reader;
    KeptLine<Ch> m_ahead;
    bool m_haveAhead = false;
};

} // namespace

template <class Ch>
void RemoveForwardingCharsAndReconstruct(std::basic_string<Ch>& text, const CharSet<Ch>& forwarding,
                                         const ReconstructRules<Ch>& rules)
{
    Ch* const buffer = text.data();
    JoinedKeptLines<Ch> lines(buffer, buffer + text.size(), forwarding);
    KeptLine<Ch> line;
    if (!lines.next(line)) {
        text.clear();
        return;
    }
    if (line.lineEnd == line.next) {
        // No line break left: reconstruction leaves such a text alone.
        text.resize(static_cast<std::size_t>(moveDown(line.start, line.next, buffer) - buffer));
        return;
    }
    ParagraphJoiner<Ch> joiner(buffer, rules);
    joiner.addFirst(line.start, line.lineEnd, line.next);
    while (lines.next(line))
        joiner.add(line.start, line.lineEnd, line.next);
    text.resize(static_cast<std::size_t>(joiner.end() - buffer));
}

template void RemoveForwardingCharsAndReconstruct(std::string&, const CharSet<char>&, const ReconstructRules<char>&);
template void RemoveForwardingCharsAndReconstruct(std::u32string&, const CharSet<char32_t>&,
                                                  const ReconstructRules<char32_t>&);
template void RemoveForwardingCharsAndReconstruct(std::u16string&, const CharSet<char16_t>&,
                                                  const ReconstructRules<char16_t>&);

} // namespace tersa
