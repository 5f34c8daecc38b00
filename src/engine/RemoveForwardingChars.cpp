/*
 * Removes forwarding characters in place. KeptLineReader yields what is kept of each line,
 * moveDown copies it down over the same buffer, and the string is then shrunk to the written
 * length.
 */
#include "RemoveForwardingChars.h"

#include "KeptLineReader.h"
#include "MoveDown.h"

namespace tersa {

template <class Ch>
void RemoveForwardingChars(std::basic_string<Ch>& text, const CharSet<Ch>& set)
{
    // With an empty set there is nothing to strip, so the text is returned unchanged.
    if (set.empty() || text.empty())
        return;
    Ch* const begin = text.data();
    KeptLineReader<Ch> lines(begin, begin + text.size(), set);
    Ch* write = begin;
    for (KeptLine<Ch> line; lines.next(line);)
        write = moveDown(line.start, line.next, write);
    text.resize(static_cast<std::size_t>(write - begin));
}

template void RemoveForwardingChars(std::string&, const CharSet<char>&);
template void RemoveForwardingChars(std::u32string&, const CharSet<char32_t>&);
template void RemoveForwardingChars(std::u16string&, const CharSet<char16_t>&);

} // namespace tersa
