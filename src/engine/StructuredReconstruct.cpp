#include "StructuredReconstruct.h"

#include "LineBreaks.h"
#include "LineJoinPolicy.h"
#include "LineKind.h"
#include "QuotePrefix.h"

#include <algorithm>
#include <vector>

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
    bool verbatim = false; // inside a patch, a signature or a footer, or a verbatim line
};

template <class Ch>
bool isBlank(const MailLine<Ch>& line)
{
    return line.kind == LineKind::Blank;
}

template <class Ch>
std::vector<MailLine<Ch>> readLines(const Ch* begin, const Ch* end, const CharSet<Ch>& markers)
{
    std::vector<MailLine<Ch>> lines;
    lines.reserve(static_cast<std::size_t>(end - begin) / 40 + 1);
    BreakFinder<Ch> breaks(begin, end);
    for (const Ch* at = begin; at != end;) {
        const Ch* lineEnd = breaks.next(at);
        const QuotePrefix<Ch> prefix = measureQuotePrefix(at, lineEnd, markers);
        const Ch* content = prefix.content;
        std::size_t indent = 0;
        for (; content != lineEnd && (*content == Ch(' ') || *content == Ch('\t')); ++content)
            indent += *content == Ch('\t') ? 8 : 1;
        const Ch* next = lineEnd + lineBreakLength(lineEnd, end);
        lines.push_back(
            {at, prefix.content, content, lineEnd, next, prefix.depth, indent, classifyLine(content, lineEnd, indent)});
        at = next;
    }
    return lines;
}

template <class Ch>
void repairLostMarkers(std::vector<MailLine<Ch>>& lines)
{
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        MailLine<Ch>& line = lines[i];
        const int depth = lines[i - 1].depth;
        if (line.depth == 0 && depth > 0 && lines[i + 1].depth == depth && !isBlank(line) && !isBlank(lines[i - 1])
            && !isBlank(lines[i + 1]) && line.end - line.content <= kLostMarkerPiece && line.kind == LineKind::Prose)
            line.depth = depth;
    }
}

// Patches, signatures and footers run on over lines of other kinds.
template <class Ch>
void markVerbatimRegions(std::vector<MailLine<Ch>>& lines)
{
    enum class Region { None, Patch, ToLevelEnd };
    Region region = Region::None;
    int regionDepth = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        MailLine<Ch>& line = lines[i];
        if (region != Region::None && line.depth != regionDepth)
            region = Region::None;
        if (region == Region::Patch && !isPatchLine(line.body, line.end)) {
            // A blank context line inside a hunk keeps the patch going.
            const bool blankInHunk = isBlank(line) && i + 1 < lines.size() && lines[i + 1].depth == line.depth
                && isPatchLine(lines[i + 1].body, lines[i + 1].end);
            if (!blankInHunk)
                region = Region::None;
        }
        if (region == Region::None) {
            if (line.kind == LineKind::DiffHeader)
                region = Region::Patch;
            else if (line.kind == LineKind::Signature || line.kind == LineKind::Footer)
                region = Region::ToLevelEnd;
            regionDepth = line.depth;
        }
        line.verbatim = region != Region::None || isVerbatimKind(line.kind);
    }
}

// Kinds after which the next line starts a line of its own.
constexpr bool endsItsLine(LineKind kind)
{
    return kind == LineKind::Attribution || kind == LineKind::Closing || kind == LineKind::Underline
        || kind == LineKind::Url || kind == LineKind::Field || kind == LineKind::Signature;
}

template <class Ch>
class StructuredWriter
{
public:
    StructuredWriter(const std::vector<MailLine<Ch>>& lines, bool removeMarkers, const ReconstructRules<Ch>& rules,
                     const StructureOptions& options)
        : m_lines(lines)
        , m_removeMarkers(removeMarkers)
        , m_policy(rules)
        , m_options(options)
    {
    }

    std::basic_string<Ch> write(std::size_t sizeHint)
    {
        m_out.reserve(sizeHint + sizeHint / 16 + 16);
        for (std::size_t i = 0; i < m_lines.size(); ++i)
            writeLine(i);
        m_out.append(m_pendingBreak, m_pendingBreakEnd);
        return std::move(m_out);
    }

private:
    void writeLine(std::size_t i)
    {
        const MailLine<Ch>& line = m_lines[i];
        if (i > 0 && joins(i)) {
            joinToPrevious(line);
        } else {
            if (i > 0)
                m_out.append(m_pendingBreak, m_pendingBreakEnd);
            if (i > 0 && levelChanges(i))
                writeSeparator(m_lines[i - 1], line);
            writePrefix(line.depth, !isBlank(line));
            // Verbatim lines, list items and the first line keep their indentation; the others lose it, as before.
            if (!m_removeMarkers)
                m_out.append(line.start, line.body);
            const bool keepsIndent = line.verbatim || i == 0 || isBlank(line) || line.kind == LineKind::ListItem;
            m_out.append(keepsIndent ? line.body : line.content, line.end);
        }
        m_pendingBreak = line.end;
        m_pendingBreakEnd = line.next;
    }

    bool levelChanges(std::size_t i) const
    {
        const MailLine<Ch>& previous = m_lines[i - 1];
        return previous.depth != m_lines[i].depth && !isBlank(previous) && !isBlank(m_lines[i]);
    }

    void writeSeparator(const MailLine<Ch>& previous, const MailLine<Ch>& line)
    {
        (void)line;
        writePrefix(std::min(previous.depth, line.depth), false);
        m_out.append(previous.end, previous.next);
    }

    void writePrefix(int depth, bool beforeText)
    {
        if (!m_removeMarkers || m_options.quoteMarkers != QuoteMarkers::Keep || depth == 0)
            return;
        m_out.append(static_cast<std::size_t>(depth), Ch('>'));
        if (beforeText)
            m_out.push_back(Ch(' '));
    }

    bool joins(std::size_t i) const
    {
        const MailLine<Ch>& previous = m_lines[i - 1];
        const MailLine<Ch>& line = m_lines[i];
        if (isBlank(previous) || isBlank(line) || previous.depth != line.depth)
            return false;
        if (flowedApplies(line))
            return softBreakBefore(previous);
        if (previous.verbatim || line.verbatim || endsItsLine(previous.kind))
            return false;
        if (line.kind != LineKind::Prose)
            return false;
        if (i + 1 < m_lines.size() && m_lines[i + 1].depth == line.depth && m_lines[i + 1].kind == LineKind::Underline)
            return false; // a heading keeps its line
        const Ch last = lastWritten();
        return m_policy.shouldCombine(line.content, static_cast<std::size_t>(line.next - line.content), line.content,
                                      last);
    }

    // format=flowed speaks for the sender's own lines only.
    bool flowedApplies(const MailLine<Ch>& line) const { return m_options.flowed && line.depth == 0; }

    static bool softBreakBefore(const MailLine<Ch>& previous)
    {
        return previous.kind != LineKind::Signature && previous.end != previous.start && previous.end[-1] == Ch(' ');
    }

    Ch lastWritten() const
    {
        for (auto it = m_out.rbegin(); it != m_out.rend(); ++it) {
            if (!isWhitespace(*it))
                return *it;
        }
        return m_out.empty() ? Ch(0) : m_out.front();
    }

    void joinToPrevious(const MailLine<Ch>& line)
    {
        if (flowedApplies(line)) {
            // The soft break's space stays (or goes, with DelSp) and the lines meet.
            if (m_options.flowedDelSp && !m_out.empty() && m_out.back() == Ch(' '))
                m_out.pop_back();
            // A space-stuffed line loses the stuffing; a joined line never keeps its markers.
            m_out.append(line.body + (line.body != line.end && *line.body == Ch(' ') ? 1 : 0), line.end);
            return;
        }
        while (!m_out.empty() && (m_out.back() == Ch(' ') || m_out.back() == Ch('\t')))
            m_out.pop_back();
        if (!m_out.empty())
            m_out.push_back(Ch(' '));
        m_out.append(line.content, line.end);
    }

    const std::vector<MailLine<Ch>>& m_lines;
    bool m_removeMarkers;
    LineJoinPolicy<Ch> m_policy;
    const StructureOptions& m_options;
    std::basic_string<Ch> m_out;
    const Ch* m_pendingBreak = nullptr;
    const Ch* m_pendingBreakEnd = nullptr;
};

} // namespace

template <class Ch>
void ReconstructStructured(std::basic_string<Ch>& text, bool removeMarkers, const CharSet<Ch>& forwarding,
                           const ReconstructRules<Ch>& rules, const StructureOptions& options)
{
    if (text.empty())
        return;
    const Ch* begin = text.data();
    const CharSet<Ch> noMarkers;
    std::vector<MailLine<Ch>> lines = readLines(begin, begin + text.size(), removeMarkers ? forwarding : noMarkers);
    repairLostMarkers(lines);
    markVerbatimRegions(lines);
    std::basic_string<Ch> out = StructuredWriter<Ch>(lines, removeMarkers, rules, options).write(text.size());
    text.swap(out);
}

template void ReconstructStructured(std::string&, bool, const CharSet<char>&, const ReconstructRules<char>&,
                                    const StructureOptions&);
template void ReconstructStructured(std::u32string&, bool, const CharSet<char32_t>&, const ReconstructRules<char32_t>&,
                                    const StructureOptions&);
template void ReconstructStructured(std::u16string&, bool, const CharSet<char16_t>&, const ReconstructRules<char16_t>&,
                                    const StructureOptions&);

} // namespace tersa
