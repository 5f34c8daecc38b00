/*
 * Reconstructs paragraphs in place. BreakFinder splits the text into lines, which are fed to one
 * ParagraphJoiner that writes them over the front of the same buffer. The string is then cut down
 * to what the joiner wrote. ShouldCombineLines and IsAllInSet are standalone helpers, and all
 * three are instantiated for char, char32_t and char16_t.
 */
#include "ReconstructParagraphs.h"

#include "LineBreaks.h"
#include "LineJoinPolicy.h"
#include "ParagraphJoiner.h"

#include <algorithm>

namespace tersa {

template <class Ch>
void ReconstructParagraphs(std::basic_string<Ch>& text, const ReconstructRules<Ch>& rules)
{
    Ch* const buffer = text.data();
    const Ch* const end = buffer + text.size();
    BreakFinder<Ch> breaks(buffer, end);
    const Ch* lineEnd = breaks.next(buffer);
    // When the first break search reaches the end, there is no break and the text is returned
    // untouched.
    if (lineEnd == end)
        return;
    ParagraphJoiner<Ch> joiner(buffer, rules);
    // next is the start of the following line, just past the break's characters.
    const Ch* next = lineEnd + lineBreakLength(lineEnd, end);
    joiner.addFirst(buffer, lineEnd, next);
    for (const Ch* line = next; line != end; line = next) {
        lineEnd = breaks.next(line);
        next = lineEnd + lineBreakLength(lineEnd, end);
        // Each line is read at or after the joiner's write position, since the output so far is
        // never longer than the lines already read.
        joiner.add(line, lineEnd, next);
    }
    // The joiner never writes past the input, so this only shrinks the string.
    text.resize(static_cast<std::size_t>(joiner.end() - buffer));
}

template <class Ch>
bool ShouldCombineLines(const Ch* buffer, const Ch* previousBreak, const Ch* line, std::size_t rawLength,
                        const ReconstructRules<Ch>& rules)
{
    // Builds a fresh LineJoinPolicy, with its tables, on every call.
    return LineJoinPolicy<Ch>(rules).shouldCombine(buffer, previousBreak, line, rawLength);
}

template <class Ch>
bool IsAllInSet(const Ch* data, std::size_t length, const CharSet<Ch>& set)
{
    // With length 0, std::all_of returns true.
    return std::all_of(data, data + length, [&set](Ch c) { return set.contains(c); });
}

template void ReconstructParagraphs(std::string&, const ReconstructRules<char>&);
template void ReconstructParagraphs(std::u32string&, const ReconstructRules<char32_t>&);
template void ReconstructParagraphs(std::u16string&, const ReconstructRules<char16_t>&);
template bool ShouldCombineLines(const char*, const char*, const char*, std::size_t, const ReconstructRules<char>&);
template bool ShouldCombineLines(const char32_t*, const char32_t*, const char32_t*, std::size_t,
                                 const ReconstructRules<char32_t>&);
template bool ShouldCombineLines(const char16_t*, const char16_t*, const char16_t*, std::size_t,
                                 const ReconstructRules<char16_t>&);
template bool IsAllInSet(const char*, std::size_t, const CharSet<char>&);
template bool IsAllInSet(const char32_t*, std::size_t, const CharSet<char32_t>&);
template bool IsAllInSet(const char16_t*, std::size_t, const CharSet<char16_t>&);

} // namespace tersa
