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

// `p` is the character that would stand in column 81 of the line at `line`.
template <class Ch>
Break<Ch> findBreak(const Ch* line, const Ch* p, const Ch* end)
{
    const Ch space = Ch(' ');
    if (*p == space) {
        // The run of spaces around the overflowing space goes, as far as the
        // next non-space after it and back to the last non-space of the line.
        const Ch* resume = p + 1;
        while (resume != end && *resume == space)
            ++resume;
        const Ch* cut = p;
        while (cut != line && cut[-1] == space)
            --cut;
        return {cut == line ? p : cut, resume};
    }
    // Inside a word: break before the word, after the line start, if it can.
    const Ch* q = p - 1;
    while (q != line && *q != space)
        --q;
    if (q == line)
        return {p, p};
    const Ch* cut = q;
    while (cut != line && cut[-1] == space)
        --cut;
    if (cut == line)
        return {q + 1, q + 1};
    return {cut, q + 1};
}

} // namespace

template <class Ch>
void FormatEightyColumns(std::basic_string<Ch>& text)
{
    std::int64_t allowance = 2 * static_cast<std::int64_t>(text.size() / kWidth);
    if (allowance == 0)
        return;
    const Ch* const begin = text.data();
    const Ch* const end = begin + text.size();
    BreakFinder<Ch> breaks(begin, end);
    std::basic_string<Ch> out;
    // Each break follows at least 80 characters of the text and adds at most 2.
    out.reserve(text.size() + 2 * (text.size() / kWidth) + 2);
    const Ch* copied = begin; // everything before is in `out`
    const Ch* line = begin;   // column 1
    while (line != end) {
        const Ch* lineEnd = breaks.next(line);
        if (lineEnd - line <= kWidth) {
            line = lineEnd + lineBreakLength(lineEnd, end);
            continue;
        }
        const Break<Ch> br = findBreak(line, line + kWidth, end);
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

template void FormatEightyColumns(std::string&);
template void FormatEightyColumns(std::u32string&);

} // namespace tersa
