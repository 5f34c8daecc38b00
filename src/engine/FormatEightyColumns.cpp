#include "FormatEightyColumns.h"

#include "LineBreaks.h"
#include "MoveDown.h"

#include <algorithm>
#include <cstdint>
#include <vector>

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

// Calls `onBreak` for each break, in order, until the allowance is used up.
// Reads only the text from the current line on.
template <class Ch, class Columns, class OnBreak>
void forEachBreak(const Ch* begin, const Ch* end, OnBreak&& onBreak)
{
    std::int64_t allowance = 2 * static_cast<std::int64_t>(Columns::measure(begin, end) / kWidth);
    if (allowance == 0)
        return;
    BreakFinder<Ch> breaks(begin, end);
    const Ch* line = begin; // column 1
    while (line != end) {
        const Ch* lineEnd = breaks.next(line);
        const Ch* overflow = Columns::overflow(begin, line, lineEnd, kWidth);
        if (overflow == nullptr) {
            line = lineEnd + lineBreakLength(lineEnd, end);
            continue;
        }
        const Break<Ch> br = findBreak<Ch, Columns>(begin, end, line, overflow);
        onBreak(br);
        line = br.resume;
        allowance += (br.resume - br.cut) - 2;
        if (allowance == 0)
            return;
    }
}

// Writes the inserted break backwards, ending at `destEnd`; returns its start.
template <class Ch>
std::size_t writeBreak(Ch* data, std::size_t destEnd, bool crLf, InsertedBreak style)
{
    if (crLf || style == InsertedBreak::Lf)
        data[--destEnd] = Ch('\n');
    if (crLf || style == InsertedBreak::Cr)
        data[--destEnd] = Ch('\r');
    return destEnd;
}

} // namespace

template <class Ch>
InsertedBreak insertedBreakStyle(const Ch* begin, const Ch* end)
{
    const Ch* first = std::find_if(begin, end, isLineBreakChar<Ch>);
    if (first == end || lineBreakLength(first, end) == 2)
        return InsertedBreak::CrLf;
    return *first == Ch('\n') ? InsertedBreak::Lf : InsertedBreak::Cr;
}

template <class Ch, class Columns>
void FormatEightyColumns(std::basic_string<Ch>& text)
{
    // First pass: where the breaks go, as offsets, and how the text grows.
    struct Cut
    {
        std::size_t cut;
        std::size_t resume;
        bool crLf;
    };
    std::vector<Cut> cuts;
    cuts.reserve(text.size() / kWidth + 16); // about one break per 80 characters
    const Ch* const begin = text.data();
    const Ch* const textEnd = begin + text.size();
    const InsertedBreak style = insertedBreakStyle(begin, textEnd);
    std::ptrdiff_t growth = 0;
    bool everGrown = true; // the text before every break has grown or kept its length
    forEachBreak<Ch, Columns>(begin, textEnd, [&](const Break<Ch>& br) {
        // A lone CR just before an LF would read as one CR LF break: write CR LF there.
        const bool crLf = style == InsertedBreak::CrLf
            || (style == InsertedBreak::Cr && br.resume != textEnd && *br.resume == Ch('\n'));
        cuts.push_back({static_cast<std::size_t>(br.cut - begin), static_cast<std::size_t>(br.resume - begin), crLf});
        growth += (crLf ? 2 : 1) - (br.resume - br.cut);
        everGrown = everGrown && growth >= 0;
    });
    if (cuts.empty())
        return;
    const std::size_t size = text.size();
    const auto finalSize = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(size) + growth);
    if (everGrown && finalSize <= text.capacity()) {
        // In place, from the end: each piece moves up (or stays), never over a
        // piece still to be moved.
        text.resize(finalSize);
        Ch* const data = text.data();
        std::size_t sourceEnd = size;
        std::size_t destEnd = finalSize;
        for (auto it = cuts.rbegin(); it != cuts.rend(); ++it) {
            destEnd = static_cast<std::size_t>(moveUp(data + it->resume, data + sourceEnd, data + destEnd) - data);
            destEnd = writeBreak(data, destEnd, it->crLf, style);
            sourceEnd = it->cut;
        }
        return;
    }
    std::basic_string<Ch> out;
    out.reserve(finalSize);
    std::size_t copied = 0;
    for (const Cut& c : cuts) {
        out.append(begin + copied, begin + c.cut);
        if (c.crLf || style == InsertedBreak::Cr)
            out.push_back(Ch('\r'));
        if (c.crLf || style == InsertedBreak::Lf)
            out.push_back(Ch('\n'));
        copied = c.resume;
    }
    out.append(begin + copied, begin + size);
    text.swap(out);
}

template InsertedBreak insertedBreakStyle(const char*, const char*);
template InsertedBreak insertedBreakStyle(const char32_t*, const char32_t*);
template InsertedBreak insertedBreakStyle(const char16_t*, const char16_t*);
template void FormatEightyColumns<char, ColumnPolicy<char>>(std::string&);
template void FormatEightyColumns<char32_t, ColumnPolicy<char32_t>>(std::u32string&);
template void FormatEightyColumns<char16_t, ColumnPolicy<char16_t>>(std::u16string&);

} // namespace tersa
