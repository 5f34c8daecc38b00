#pragma once

// Character properties of Unicode text that the cleaning stages need, from the
// generated tables in UnicodeTables.cpp.

namespace tersa {

/** Unicode version of the tables. */
const char* unicodeVersion();

/** Simple (one code point) upper case mapping; the code point itself when it has none. */
char32_t unicodeToUpper(char32_t c);

/** unicodeToUpper for text held in 16-bit units, one unit a character: no
 *  character below U+10000 has its upper case beyond it. */
char16_t unicodeToUpperBmp(char16_t c);

/** Display columns of a code point on its own: 0 for combining marks and other
 *  zero-width characters, 2 for East Asian wide and fullwidth, otherwise 1. */
int unicodeColumnWidth(char32_t c);

/** Columns a code point adds when it extends the character cluster before it
 *  (combining and spacing marks, joiners, emoji modifiers), or -1 when it
 *  starts a cluster of its own. */
int unicodeExtenderWidth(char32_t c);

constexpr char32_t kZeroWidthJoiner = U'\u200D';

} // namespace tersa
