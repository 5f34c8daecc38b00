#include "FormatEightyColumns.h"

#include "LineBreaks.h"

#include <cstdint>

namespace tersa {
namespace {

constexpr std::ptrdiff_t kWidth = 80;

// One break inside a line: the characters [cut, resume) give way to CR LF.
template <class Ch>
struct Break
{
    const Ch* cut;
    const Ch* resume;
};

// `p` is the character that would stand past column 80 of the line at `line`.
template <class Ch, class Columns>
Break<Ch> findBreak(const Ch* begin, const Ch* end, const Ch* line, const Ch* p)
{
    const auto space = [begin, end](const Ch* at) { return Columns::isBreakSpace(begin, end, at); };
    if (space(p)) {
        // The run of spaces around the overflowing space goes, as far as the
        // next non-space after it and back to the last non-space of the line.
        const Ch* resume = p + 1;
        while (resume != end && space(resume))
            ++resume;
        const Ch* cut = p;
        while (cut != line && space(cut - 1))
            --cut;
        return {cut == line ? p : cut, resume};
    }
    // Inside a word: break before the word, after the line start, if it can.
    const Ch* q = p - 1;
    while (q != line && !space(q))
        --q;
    if (q == line)
        return {p, p};
    const Ch* cut = q;
    while (cut != line && space(cut - 1))
        --cut;
    if (cut == line)
        return {q + 1, q + 1};
    return {cut, q + 1};
}

} // namespace

template <class Ch, class Columns>
void FormatEightyColumns(std::basic_string<Ch>& text)
{
    const Ch* const begin = text.data();
    const Ch* const end = begin + text.size();
    std::int64_t allowance = 2 * static_cast<std::int64_t>(Columns::measure(begin, end) / kWidth);
    if (allowance == 0)
        return;
    BreakFinder<Ch> breaks(begin, end);
    std::basic_string<Ch> out;
    // A break adds at most 2 characters, and two breaks in a row move at least
    // 82 characters on (a break before a word is followed by a break past it).
    // Wide characters can break more often; then the string simply grows.
    out.reserve(text.size() + 4 * (text.size() / kWidth) + 4);
    const Ch* copied = begin; // everything before is in `out`
    const Ch* line = begin;   // column 1
    while (line != end) {
        const Ch* lineEnd = breaks.next(line);
        const Ch* overflow = Columns::overflow(begin, line, lineEnd, kWidth);
        if (overflow == nullptr) {
            line = lineEnd + lineBreakLength(lineEnd, end);
            continue;
        }
        const Break<Ch> br = findBreak<Ch, Columns>(begin, end, line, overflow);
        out.append(copied, br.cut);
        out.push_back(Ch('\r'));
        out.push_back(Ch('\n'));
        copied = line = br.resume;
        allowance += (br.resume - br.cut) - 2;
        if (allowance == 0)
            break;
    }
    if (copied == begin)
        return;
    out.append(copied, end);
    text.swap(out);
}

template void FormatEightyColumns<char, ColumnPolicy<char>>(std::string&);
template void FormatEightyColumns<char32_t, ColumnPolicy<char32_t>>(std::u32string&);

} // namespace tersa
