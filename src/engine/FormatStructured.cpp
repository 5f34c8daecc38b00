#include "FormatStructured.h"

#include "CharSet.h"
#include "FormatEightyColumns.h"
#include "LineBreaks.h"
#include "LineKind.h"
#include "MoveDown.h"
#include "QuotePrefix.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tersa {
namespace {

constexpr std::size_t kWidth = 80;

constexpr bool wrapsAsProse(LineKind kind)
{
    return kind == LineKind::Prose || kind == LineKind::ListItem || kind == LineKind::Closing
        || kind == LineKind::Attribution || kind == LineKind::Field;
}

// A line break inserted before the word at `resume`, in place of the spaces
// [cut, resume); the piece that follows repeats the prefix of line `line`.
struct Wrap
{
    std::size_t cut;
    std::size_t resume;
    std::size_t line;
};

// How the pieces of a wrapped line start: one '>' per level and a space (whatever
// marked the levels: initials are not repeated) or, unquoted, the line's indentation.
struct WrappedLine
{
    std::size_t start;
    std::size_t content;
    int depth;

    std::size_t prefixLength() const { return depth > 0 ? static_cast<std::size_t>(depth) + 1 : content - start; }
};

template <class Ch, class Columns>
class StructuredFormatter
{
public:
    explicit StructuredFormatter(std::basic_string<Ch>& text)
        : m_text(text)
        , m_begin(text.data())
        , m_end(text.data() + text.size())
    {
        const InsertedBreak style = insertedBreakStyle(m_begin, m_end);
        m_break = style == InsertedBreak::Lf ? std::basic_string<Ch>(1, Ch('\n'))
            : style == InsertedBreak::Cr     ? std::basic_string<Ch>(1, Ch('\r'))
                                             : std::basic_string<Ch>{Ch('\r'), Ch('\n')};
    }

    void run()
    {
        findWraps();
        if (m_wraps.empty())
            return;
        const auto finalSize = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(m_text.size()) + m_growth);
        if (m_everGrown && finalSize <= m_text.capacity())
            applyInPlace(finalSize);
        else
            applyByCopy(finalSize);
    }

private:
    // First pass: where the breaks go, read only.
    void findWraps()
    {
        m_wraps.reserve(static_cast<std::size_t>(m_end - m_begin) / kWidth + 16);
        const CharSet<Ch> noMarkers;
        BreakFinder<Ch> breaks(m_begin, m_end);
        for (const Ch* line = m_begin; line != m_end;) {
            const Ch* lineEnd = breaks.next(line);
            findWrapsOfLine(line, lineEnd, noMarkers);
            line = lineEnd + lineBreakLength(lineEnd, m_end);
        }
    }

    void findWrapsOfLine(const Ch* line, const Ch* lineEnd, const CharSet<Ch>& noMarkers)
    {
        const QuotePrefix<Ch> prefix = measureQuotePrefix(line, lineEnd, noMarkers);
        const Ch* content = prefix.content;
        std::size_t indent = 0;
        while (content != lineEnd && (*content == Ch(' ') || *content == Ch('\t'))) {
            ++content;
            ++indent;
        }
        if (prefix.depth != m_signatureDepth)
            m_signatureDepth = -1;
        if (opensRegion(content, lineEnd, indent))
            m_signatureDepth = prefix.depth;
        // A prefix wider than half the width would be repeated more often than text is written.
        if (m_signatureDepth >= 0 || Columns::measure(line, lineEnd) <= kWidth
            || Columns::measure(line, content) > kWidth / 2 || !wrapsAsProse(classifyLine(content, lineEnd, indent)))
            return;
        const WrappedLine wrapped{static_cast<std::size_t>(line - m_begin), static_cast<std::size_t>(content - m_begin),
                                  prefix.depth};
        m_lines.push_back(wrapped);
        wrap(wrapped, Columns::measure(line, content), content, lineEnd);
    }

    // Greedy filling at spaces; the line's prefix starts every piece after the first.
    void wrap(const WrappedLine& wrapped, std::size_t firstPrefixWidth, const Ch* content, const Ch* lineEnd)
    {
        const std::size_t prefixWidth = wrapped.prefixLength();
        const auto inserted = static_cast<std::ptrdiff_t>(m_break.size() + prefixWidth);
        const std::size_t lineIndex = m_lines.size() - 1;
        std::size_t pieceStart = firstPrefixWidth;
        std::size_t column = pieceStart;
        const Ch* at = content;
        while (at != lineEnd) {
            const Ch* gapEnd = at;
            while (gapEnd != lineEnd && isSpace(gapEnd))
                ++gapEnd;
            const Ch* wordEnd = gapEnd;
            while (wordEnd != lineEnd && !isSpace(wordEnd))
                ++wordEnd;
            const std::size_t gap = Columns::measure(at, gapEnd);
            const std::size_t word = Columns::measure(gapEnd, wordEnd);
            if (column > pieceStart && wordEnd != gapEnd && column + gap + word > kWidth) {
                m_wraps.push_back(
                    {static_cast<std::size_t>(at - m_begin), static_cast<std::size_t>(gapEnd - m_begin), lineIndex});
                m_growth += inserted - (gapEnd - at);
                m_everGrown = m_everGrown && m_growth >= 0;
                column = pieceStart = prefixWidth;
            } else {
                column += gap;
            }
            column += word;
            at = wordEnd;
        }
    }

    // Writes a wrap's break and prefix so that they end at `destEnd`; returns their start.
    Ch* writeInserted(const Wrap& w, Ch* data, Ch* destEnd) const
    {
        const WrappedLine& line = m_lines[w.line];
        destEnd -= line.prefixLength();
        if (line.depth > 0) {
            std::fill_n(destEnd, line.depth, Ch('>'));
            destEnd[line.depth] = Ch(' ');
        } else {
            std::copy(data + line.start, data + line.content, destEnd);
        }
        destEnd -= m_break.size();
        std::copy(m_break.begin(), m_break.end(), destEnd);
        return destEnd;
    }

    // From the end: each piece moves up (or stays), never over text still to be
    // moved, and a line's own prefix, before its first wrap, is read before
    // anything is written over it.
    void applyInPlace(std::size_t finalSize)
    {
        const std::size_t size = m_text.size();
        m_text.resize(finalSize);
        Ch* const data = m_text.data();
        std::size_t sourceEnd = size;
        Ch* destEnd = data + finalSize;
        // Reverse iterators rather than std::ranges::reverse_view, which clang-tidy 14 cannot read with libstdc++ 12.
        // NOLINTNEXTLINE(modernize-loop-convert)
        for (auto it = m_wraps.rbegin(); it != m_wraps.rend(); ++it) {
            destEnd = moveUp(data + it->resume, data + sourceEnd, destEnd);
            destEnd = writeInserted(*it, data, destEnd);
            sourceEnd = it->cut;
        }
    }

    void applyByCopy(std::size_t finalSize)
    {
        std::basic_string<Ch> out;
        out.reserve(finalSize);
        std::size_t copied = 0;
        for (const Wrap& w : m_wraps) {
            out.append(m_begin + copied, m_begin + w.cut);
            const WrappedLine& line = m_lines[w.line];
            out += m_break;
            if (line.depth > 0) {
                out.append(static_cast<std::size_t>(line.depth), Ch('>'));
                out.push_back(Ch(' '));
            } else {
                out.append(m_begin + line.start, m_begin + line.content);
            }
            copied = w.resume;
        }
        out.append(m_begin + copied, m_end);
        m_text.swap(out);
    }

    bool isSpace(const Ch* at) const { return Columns::isBreakSpace(m_begin, m_end, at); }

    std::basic_string<Ch>& m_text;
    const Ch* m_begin;
    const Ch* m_end;
    std::basic_string<Ch> m_break;
    std::vector<Wrap> m_wraps;
    std::vector<WrappedLine> m_lines;
    std::ptrdiff_t m_growth = 0;
    bool m_everGrown = true; // the text before every wrap has grown or kept its length
    int m_signatureDepth = -1;
};

} // namespace

template <class Ch, class Columns>
void FormatStructured(std::basic_string<Ch>& text)
{
    if (text.empty())
        return;
    StructuredFormatter<Ch, Columns>(text).run();
}

template void FormatStructured<char, ColumnPolicy<char>>(std::string&);
template void FormatStructured<char32_t, ColumnPolicy<char32_t>>(std::u32string&);
template void FormatStructured<char16_t, ColumnPolicy<char16_t>>(std::u16string&);

} // namespace tersa
