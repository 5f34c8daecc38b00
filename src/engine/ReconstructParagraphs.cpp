#include "ReconstructParagraphs.h"

#include "LineBreaks.h"
#include "LineJoinPolicy.h"

#include <algorithm>

namespace tersa {
namespace {

// Moves [from, to) down to `dest` (dest <= from), as the in-place rewrite needs.
template <class Ch>
Ch* moveDown(const Ch* from, const Ch* to, Ch* dest)
{
    if (dest != from)
        std::copy(from, to, dest);
    return dest + (to - from);
}

} // namespace

template <class Ch>
void ReconstructParagraphs(std::basic_string<Ch>& text, const ReconstructRules<Ch>& rules)
{
    Ch* const buffer = text.data();
    const Ch* const end = buffer + text.size();
    BreakFinder<Ch> breaks(buffer, end);
    const Ch* firstBreak = breaks.next(buffer);
    if (firstBreak == end)
        return;
    const LineJoinPolicy<Ch> policy(rules);

    // The first line stays exactly as it is, blank or not.
    Ch* previousBreak = buffer + (firstBreak - buffer);
    Ch* write = previousBreak + lineBreakLength(firstBreak, end);
    const Ch* read = write;
    bool afterBlank = false;
    while (read != end) {
        const Ch* content = read;
        while (content != end && (*content == Ch(' ') || *content == Ch('\t')))
            ++content;
        const Ch* lineEnd = breaks.next(content);
        const Ch* next = lineEnd + lineBreakLength(lineEnd, end);
        if (content == lineEnd) {
            // Blank: kept with its spaces; the line after it starts a paragraph.
            previousBreak = write + (lineEnd - read);
            write = moveDown(read, next, write);
            afterBlank = true;
        } else {
            const auto rawLength = static_cast<std::size_t>(next - read);
            if (!afterBlank && policy.shouldCombine(buffer, previousBreak, read, rawLength)) {
                // The previous line's trailing whitespace and break become one space;
                // when all that was written is whitespace it is dropped instead.
                Ch* last = lastNonWhitespace(buffer, previousBreak);
                if (isWhitespace(*last)) {
                    write = buffer;
                } else {
                    write = last + 1;
                    *write++ = Ch(' ');
                }
            }
            previousBreak = write + (lineEnd - content);
            write = moveDown(content, next, write);
            afterBlank = false;
        }
        read = next;
    }
    text.resize(static_cast<std::size_t>(write - buffer));
}

template <class Ch>
bool ShouldCombineLines(const Ch* buffer, const Ch* previousBreak, const Ch* line, std::size_t rawLength,
                        const ReconstructRules<Ch>& rules)
{
    return LineJoinPolicy<Ch>(rules).shouldCombine(buffer, previousBreak, line, rawLength);
}

template <class Ch>
bool IsAllInSet(const Ch* data, std::size_t length, const CharSet<Ch>& set)
{
    return std::all_of(data, data + length, [&set](Ch c) { return set.contains(c); });
}

template void ReconstructParagraphs(std::string&, const ReconstructRules<char>&);
template void ReconstructParagraphs(std::u32string&, const ReconstructRules<char32_t>&);
template bool ShouldCombineLines(const char*, const char*, const char*, std::size_t, const ReconstructRules<char>&);
template bool ShouldCombineLines(const char32_t*, const char32_t*, const char32_t*, std::size_t,
                                 const ReconstructRules<char32_t>&);
template bool IsAllInSet(const char*, std::size_t, const CharSet<char>&);
template bool IsAllInSet(const char32_t*, std::size_t, const CharSet<char32_t>&);

} // namespace tersa
