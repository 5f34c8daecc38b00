#pragma once

#include "CharSet.h"

#include <string>

namespace tersa {

/**
 * Removes from the start of every line the leading run of characters in `set`.
 * The first character of a line break counts like any other: a line made only of
 * set characters keeps its break (and becomes empty) unless that character is in
 * the set too, in which case the line goes with its whole break. In place; the
 * text never grows.
 */
template <class Ch>
void RemoveForwardingChars(std::basic_string<Ch>& text, const CharSet<Ch>& set);

} // namespace tersa
