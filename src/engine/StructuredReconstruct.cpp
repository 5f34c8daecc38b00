#include "StructuredReconstruct.h"

#include "LineBreaks.h"
#include "LineJoinPolicy.h"
#include "LineKind.h"
#include "MoveDown.h"
#include "QuotePrefix.h"

#include <algorithm>

namespace tersa {
namespace {

// A short unmarked piece between two quoted lines is a quoted line a mail
// client wrapped after losing its marker.
constexpr std::ptrdiff_t kLostMarkerPiece = 40;

template <class Ch>
struct MailLine
{
    const Ch* start;   // raw start
    const Ch* body;    // after the quote prefix
    const Ch* content; // after the indentation too
    const Ch* end;     // first break character
    const Ch* next;    // after the break
    int depth;
    std::size_t indent;
    LineKind kind;
    bool endsInSpace;      // read before the output may overwrite the line
    bool verbatim = false; // inside a patch, a signature or a footer, or a verbatim line
};

template <class Ch>
bool isBlank(const MailLine<Ch>& line)
{
    return line.kind == LineKind::Blank;
}

// Kinds after which the next line starts a line of its own.
constexpr bool endsItsLine(LineKind kind)
{
    return kind == LineKind::Attribution || kind == LineKind::Closing || kind == LineKind::Underline
        || kind == LineKind::Url || kind == LineKind::Field || kind == LineKind::Signature;
}

/**
 * Where the result goes: over the text itself, behind the line being read,
 * for as long as it fits there (it almost always does, the markers it drops
 * make room), otherwise into a new buffer from then on. Text copied from the
 * line being written always fits: the result so far is never longer than the
 * lines it came from, and those lie before it.
 */
template <class Ch>
class StructuredOutput
{
public:
    explicit StructuredOutput(std::basic_string<Ch>& text)
        : m_text(text)
        , m_base(text.data())
        , m_at(text.data())
    {
    }

    /** Makes room for `count` characters written before the text at `source` is copied. */
    void reserveBefore(std::size_t count, const Ch* source)
    {
        if (!m_spilled && static_cast<std::size_t>(source - m_at) < count)
            spill();
    }

    void push(Ch c)
    {
        if (m_spilled)
            m_spill.push_back(c);
        else
            *m_at++ = c;
    }

    void fill(std::size_t count, Ch c)
    {
        if (m_spilled) {
            m_spill.append(count, c);
        } else {
            std::fill_n(m_at, count, c);
            m_at += count;
        }
    }

    /** Appends [from, to), which lies at or after the write position when in place. */
    void append(const Ch* from, const Ch* to)
    {
        if (m_spilled)
            m_spill.append(from, to);
        else
            m_at = moveDown(from, to, m_at);
    }

    bool empty() const { return m_spilled ? m_spill.empty() : m_at == m_base; }
    Ch back() const { return m_spilled ? m_spill.back() : m_at[-1]; }

    void popBack()
    {
        if (m_spilled)
            m_spill.pop_back();
        else
            --m_at;
    }

    /** The last character written that is not whitespace, else the first one written, else 0. */
    Ch lastWritten() const
    {
        const Ch* first = m_spilled ? m_spill.data() : m_base;
        const Ch* at = m_spilled ? m_spill.data() + m_spill.size() : m_at;
        if (at == first)
            return Ch(0);
        while (at != first) {
            --at;
            if (!isWhitespace(*at))
                return *at;
        }
        return *first;
    }

    void finish()
    {
        if (m_spilled)
            m_text.swap(m_spill);
        else
            m_text.resize(static_cast<std::size_t>(m_at - m_base));
    }

private:
    void spill()
    {
        const auto written = static_cast<std::size_t>(m_at - m_base);
        m_spill.reserve(m_text.size() + m_text.size() / 16 + 16);
        m_spill.assign(m_base, written);
        m_spilled = true;
    }

    std::basic_string<Ch>& m_text;
    Ch* m_base;
    Ch* m_at;
    bool m_spilled = false;
    std::basic_string<Ch> m_spill;
};

/**
 * One pass over the lines with four of them at hand: the line being written,
 * the one before it, and two ahead, because whether a line joins depends on
 * the quote level of the next (after the repair of lost markers, which needs
 * the line after that).
 */
template <class Ch>
class StructuredReconstructor
{
public:
    StructuredReconstructor(std::basic_string<Ch>& text, bool removeMarkers, const CharSet<Ch>& markers,
                            const ReconstructRules<Ch>& rules, const StructureOptions& options)
        : m_begin(text.data())
        , m_end(text.data() + text.size())
        , m_breaks(m_begin, m_end)
        , m_markers(markers)
        , m_removeMarkers(removeMarkers)
        , m_policy(rules)
        , m_options(options)
        , m_out(text)
    {
    }

    void run()
    {
        // Line i is written once lines i + 1 (repaired, its region known) and i + 2 (read) are at hand.
        std::size_t read = 0;
        while (read < 3 && readLine(read))
            ++read;
        if (read > 1)
            repair(1, read > 2);
        for (std::size_t i = 0; i < read; ++i) {
            markRegion(i, i + 1 < read);
            writeLine(i);
            if (i + 3 == read && readLine(read))
                ++read;
            if (i + 2 < read)
                repair(i + 2, i + 3 < read);
        }
        writePendingBreak();
        m_out.finish();
    }

private:
    MailLine<Ch>& at(std::size_t i) { return m_ring[i % 4]; }

    bool readLine(std::size_t i)
    {
        if (m_next == m_end)
            return false;
        const Ch* start = m_next;
        const Ch* lineEnd = m_breaks.next(start);
        const QuotePrefix<Ch> prefix = measureQuotePrefix(start, lineEnd, m_markers);
        const Ch* content = prefix.content;
        std::size_t indent = 0;
        for (; content != lineEnd && (*content == Ch(' ') || *content == Ch('\t')); ++content)
            indent += *content == Ch('\t') ? 8 : 1;
        m_next = lineEnd + lineBreakLength(lineEnd, m_end);
        // Field by field: a whole new record would be built aside and copied.
        MailLine<Ch>& line = at(i);
        line.start = start;
        line.body = prefix.content;
        line.content = content;
        line.end = lineEnd;
        line.next = m_next;
        line.depth = prefix.depth;
        line.indent = indent;
        line.kind = classifyLine(content, lineEnd, indent);
        line.endsInSpace = lineEnd != start && lineEnd[-1] == Ch(' ');
        line.verbatim = false;
        return true;
    }

    // A short unmarked piece between two quoted lines is a quoted line a mail
    // client wrapped after losing its marker. Line i has a line before it.
    void repair(std::size_t i, bool hasNext)
    {
        MailLine<Ch>& line = at(i);
        const MailLine<Ch>& previous = at(i - 1);
        if (!hasNext || line.depth != 0 || previous.depth <= 0)
            return;
        const MailLine<Ch>& next = at(i + 1);
        if (next.depth == previous.depth && !isBlank(line) && !isBlank(previous) && !isBlank(next)
            && line.end - line.content <= kLostMarkerPiece && line.kind == LineKind::Prose)
            line.depth = previous.depth;
    }

    // Patches, signatures and footers run on over lines of other kinds.
    void markRegion(std::size_t i, bool hasNext)
    {
        MailLine<Ch>& line = at(i);
        if (m_region != Region::None && line.depth != m_regionDepth)
            m_region = Region::None;
        if (m_region == Region::Patch && !isPatchLine(line.body, line.end)) {
            // A blank context line inside a hunk keeps the patch going.
            const bool blankInHunk =
                isBlank(line) && hasNext && at(i + 1).depth == line.depth && isPatchLine(at(i + 1).body, at(i + 1).end);
            if (!blankInHunk)
                m_region = Region::None;
        }
        if (m_region == Region::None) {
            if (line.kind == LineKind::DiffHeader)
                m_region = Region::Patch;
            else if (line.kind == LineKind::Signature || line.kind == LineKind::Footer)
                m_region = Region::ToLevelEnd;
            m_regionDepth = line.depth;
        }
        line.verbatim = m_region != Region::None || isVerbatimKind(line.kind);
    }

    void writeLine(std::size_t i)
    {
        const MailLine<Ch>& line = at(i);
        if (i > 0 && joins(i)) {
            joinToPrevious(line);
        } else {
            // Verbatim lines, list items and the first line keep their indentation; the others lose it, as before.
            const bool keepsIndent = line.verbatim || i == 0 || isBlank(line) || line.kind == LineKind::ListItem;
            const Ch* text = keepsIndent ? line.body : line.content;
            // Without removal the markers stay, before the text.
            const Ch* source = m_removeMarkers ? text : line.start;
            const bool separated = i > 0 && levelChanges(i);
            std::size_t before = i > 0 ? m_pendingBreakLength : 0;
            if (separated)
                before += prefixLength(std::min(at(i - 1).depth, line.depth), false) + m_pendingBreakLength;
            before += prefixLength(line.depth, !isBlank(line));
            m_out.reserveBefore(before, source);
            if (i > 0)
                writePendingBreak();
            if (separated) {
                writePrefix(std::min(at(i - 1).depth, line.depth), false);
                writePendingBreak();
            }
            writePrefix(line.depth, !isBlank(line));
            if (!m_removeMarkers)
                m_out.append(line.start, line.body);
            m_out.append(text, line.end);
        }
        // The break is kept aside: the output may overwrite it before it is written.
        m_pendingBreakLength = static_cast<std::size_t>(line.next - line.end);
        std::copy(line.end, line.next, m_pendingBreak);
    }

    void writePendingBreak()
    {
        for (std::size_t k = 0; k < m_pendingBreakLength; ++k)
            m_out.push(m_pendingBreak[k]);
    }

    bool levelChanges(std::size_t i)
    {
        const MailLine<Ch>& previous = at(i - 1);
        return previous.depth != at(i).depth && !isBlank(previous) && !isBlank(at(i));
    }

    std::size_t prefixLength(int depth, bool beforeText) const
    {
        if (!m_removeMarkers || m_options.quoteMarkers != QuoteMarkers::Keep || depth == 0)
            return 0;
        return static_cast<std::size_t>(depth) + (beforeText ? 1 : 0);
    }

    void writePrefix(int depth, bool beforeText)
    {
        if (prefixLength(depth, beforeText) == 0)
            return;
        m_out.fill(static_cast<std::size_t>(depth), Ch('>'));
        if (beforeText)
            m_out.push(Ch(' '));
    }

    bool joins(std::size_t i)
    {
        const MailLine<Ch>& previous = at(i - 1);
        const MailLine<Ch>& line = at(i);
        if (isBlank(previous) || isBlank(line) || previous.depth != line.depth)
            return false;
        if (flowedApplies(line))
            return previous.kind != LineKind::Signature && previous.endsInSpace;
        if (previous.verbatim || line.verbatim || endsItsLine(previous.kind))
            return false;
        if (line.kind != LineKind::Prose)
            return false;
        if (line.next != m_end && at(i + 1).depth == line.depth && at(i + 1).kind == LineKind::Underline)
            return false; // a heading keeps its line
        return m_policy.shouldCombine(line.content, static_cast<std::size_t>(line.next - line.content), line.content,
                                      m_out.lastWritten());
    }

    // format=flowed speaks for the sender's own lines only.
    bool flowedApplies(const MailLine<Ch>& line) const { return m_options.flowed && line.depth == 0; }

    void joinToPrevious(const MailLine<Ch>& line)
    {
        if (flowedApplies(line)) {
            // The soft break's space stays (or goes, with DelSp) and the lines meet.
            if (m_options.flowedDelSp && !m_out.empty() && m_out.back() == Ch(' '))
                m_out.popBack();
            // A space-stuffed line loses the stuffing; a joined line never keeps its markers.
            m_out.append(line.body + (line.body != line.end && *line.body == Ch(' ') ? 1 : 0), line.end);
            return;
        }
        while (!m_out.empty() && (m_out.back() == Ch(' ') || m_out.back() == Ch('\t')))
            m_out.popBack();
        if (!m_out.empty())
            m_out.push(Ch(' '));
        m_out.append(line.content, line.end);
    }

    enum class Region { None, Patch, ToLevelEnd };

    const Ch* m_begin;
    const Ch* m_end;
    const Ch* m_next = m_begin;
    BreakFinder<Ch> m_breaks;
    const CharSet<Ch>& m_markers;
    bool m_removeMarkers;
    LineJoinPolicy<Ch> m_policy;
    const StructureOptions& m_options;
    StructuredOutput<Ch> m_out;
    MailLine<Ch> m_ring[4];
    Region m_region = Region::None;
    int m_regionDepth = 0;
    Ch m_pendingBreak[2] = {};
    std::size_t m_pendingBreakLength = 0;
};

} // namespace

template <class Ch>
void ReconstructStructured(std::basic_string<Ch>& text, bool removeMarkers, const CharSet<Ch>& forwarding,
                           const ReconstructRules<Ch>& rules, const StructureOptions& options)
{
    if (text.empty())
        return;
    const CharSet<Ch> noMarkers;
    StructuredReconstructor<Ch>(text, removeMarkers, removeMarkers ? forwarding : noMarkers, rules, options).run();
}

template void ReconstructStructured(std::string&, bool, const CharSet<char>&, const ReconstructRules<char>&,
                                    const StructureOptions&);
template void ReconstructStructured(std::u32string&, bool, const CharSet<char32_t>&, const ReconstructRules<char32_t>&,
                                    const StructureOptions&);
template void ReconstructStructured(std::u16string&, bool, const CharSet<char16_t>&, const ReconstructRules<char16_t>&,
                                    const StructureOptions&);

} // namespace tersa
