#include "FormatStructured.h"

#include "CharSet.h"
#include "FormatEightyColumns.h"
#include "LineBreaks.h"
#include "LineKind.h"
#include "QuotePrefix.h"

namespace tersa {
namespace {

constexpr std::size_t kWidth = 80;

template <class Ch>
bool wrapsAsProse(LineKind kind)
{
    return kind == LineKind::Prose || kind == LineKind::ListItem || kind == LineKind::Closing
        || kind == LineKind::Attribution || kind == LineKind::Field;
}

template <class Ch, class Columns>
class StructuredFormatter
{
public:
    StructuredFormatter(const Ch* begin, const Ch* end)
        : m_begin(begin)
        , m_end(end)
    {
        const InsertedBreak style = insertedBreakStyle(begin, end);
        m_break = style == InsertedBreak::Lf ? std::basic_string<Ch>(1, Ch('\n'))
            : style == InsertedBreak::Cr     ? std::basic_string<Ch>(1, Ch('\r'))
                                             : std::basic_string<Ch>{Ch('\r'), Ch('\n')};
    }

    std::basic_string<Ch> run()
    {
        m_out.reserve(static_cast<std::size_t>(m_end - m_begin) + (m_end - m_begin) / 32 + 16);
        BreakFinder<Ch> breaks(m_begin, m_end);
        for (const Ch* line = m_begin; line != m_end;) {
            const Ch* lineEnd = breaks.next(line);
            const Ch* next = lineEnd + lineBreakLength(lineEnd, m_end);
            formatLine(line, lineEnd);
            m_out.append(lineEnd, next);
            line = next;
        }
        return std::move(m_out);
    }

private:
    void formatLine(const Ch* line, const Ch* lineEnd)
    {
        const QuotePrefix<Ch> prefix = measureQuotePrefix(line, lineEnd, CharSet<Ch>());
        const Ch* content = prefix.content;
        std::size_t indent = 0;
        while (content != lineEnd && (*content == Ch(' ') || *content == Ch('\t'))) {
            ++content;
            ++indent;
        }
        const LineKind kind = classifyLine(content, lineEnd, indent);
        if (prefix.depth != m_signatureDepth)
            m_signatureDepth = -1;
        if (kind == LineKind::Signature || kind == LineKind::Footer || kind == LineKind::DiffHeader)
            m_signatureDepth = prefix.depth;
        // A prefix wider than half the width would be repeated more often than text is written.
        if (m_signatureDepth >= 0 || !wrapsAsProse<Ch>(kind) || Columns::measure(line, lineEnd) <= kWidth
            || Columns::measure(line, content) > kWidth / 2) {
            m_out.append(line, lineEnd);
            return;
        }
        // Each piece starts with one '>' per level (whatever marked the levels:
        // initials are not repeated) or, unquoted, with the line's indentation.
        std::basic_string<Ch> repeated(line, content);
        if (prefix.depth > 0) {
            repeated.assign(static_cast<std::size_t>(prefix.depth), Ch('>'));
            repeated.push_back(Ch(' '));
        }
        m_out.append(line, content);
        wrap(repeated, Columns::measure(line, content), content, lineEnd);
    }

    // Greedy filling at spaces; `repeated` starts every piece after the first.
    void wrap(const std::basic_string<Ch>& repeated, std::size_t firstPrefixWidth, const Ch* content, const Ch* lineEnd)
    {
        const std::size_t prefixWidth = repeated.size();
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
                m_out += m_break;
                m_out += repeated;
                column = pieceStart = prefixWidth;
            } else {
                m_out.append(at, gapEnd);
                column += gap;
            }
            m_out.append(gapEnd, wordEnd);
            column += word;
            at = wordEnd;
        }
    }

    bool isSpace(const Ch* at) const { return Columns::isBreakSpace(m_begin, m_end, at); }

    const Ch* m_begin;
    const Ch* m_end;
    std::basic_string<Ch> m_break;
    std::basic_string<Ch> m_out;
    int m_signatureDepth = -1;
};

} // namespace

template <class Ch, class Columns>
void FormatStructured(std::basic_string<Ch>& text)
{
    if (text.empty())
        return;
    std::basic_string<Ch> out = StructuredFormatter<Ch, Columns>(text.data(), text.data() + text.size()).run();
    text.swap(out);
}

template void FormatStructured<char, ColumnPolicy<char>>(std::string&);
template void FormatStructured<char32_t, ColumnPolicy<char32_t>>(std::u32string&);
template void FormatStructured<char16_t, ColumnPolicy<char16_t>>(std::u16string&);

} // namespace tersa
