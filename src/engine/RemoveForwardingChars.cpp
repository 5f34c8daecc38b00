#include "RemoveForwardingChars.h"

#include "LineBreaks.h"

#include <algorithm>

namespace tersa {

template <class Ch>
void RemoveForwardingChars(std::basic_string<Ch>& text, const CharSet<Ch>& set)
{
    if (set.empty() || text.empty())
        return;
    Ch* const begin = text.data();
    const Ch* const end = begin + text.size();
    BreakFinder<Ch> breaks(begin, end);
    Ch* write = begin;
    const Ch* read = begin;
    while (read != end) {
        // The leading run stops at the line break even when CR or LF is in the
        // set: the break's first character is judged below, on its own.
        const Ch* kept = read;
        while (kept != end && !isLineBreakChar(*kept) && set.contains(*kept))
            ++kept;
        const Ch* lineEnd = breaks.next(kept);
        const Ch* next = lineEnd + lineBreakLength(lineEnd, end);
        const bool nothingKept = kept == lineEnd && (lineEnd == end || set.contains(*lineEnd));
        if (!nothingKept) {
            if (write != kept)
                std::copy(kept, next, write);
            write += next - kept;
        }
        read = next;
    }
    text.resize(static_cast<std::size_t>(write - begin));
}

template void RemoveForwardingChars(std::string&, const CharSet<char>&);
template void RemoveForwardingChars(std::u32string&, const CharSet<char32_t>&);

} // namespace tersa
