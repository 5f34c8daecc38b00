#pragma once

// How the 80-column formatter measures a line. A policy answers three
// questions over a text [begin, end): where a line first runs past the width,
// whether a character is a space the formatter may break at, and how long the
// text is for the break allowance.
//
// - char (Windows-1252 text): one column per byte, tab included, exactly as
//   the formatter has always counted.
// - char32_t and char16_t (Unicode text; char16_t only ever holds text
//   without characters beyond U+FFFF, one unit a character): the formatter
//   steps over clusters, the smallest
//   pieces a break may never fall inside: a character with the combining
//   marks, spacing marks, joiners and emoji modifiers that follow it, and
//   whatever a zero width joiner glues on. East Asian wide and fullwidth
//   characters take two columns, combining marks none.
//
// The break allowance (2 per 80 units of text) is measured in display columns
// too: it exists to allow about one break per line's worth of text, and a line
// is 80 columns, so counting code points would starve wide text of breaks
// (100 CJK characters fill 200 columns but would allow a single break). For
// single-width text columns and code points agree, so Windows-1252 text gets
// the same allowance, and the same result, on either path.

#include "Unicode.h"

#include <cstddef>

namespace tersa {

template <class Ch>
struct ColumnPolicy;

template <>
struct ColumnPolicy<char>
{
    /** The character that would stand past `width` in the line [line, lineEnd), or nullptr. */
    static const char* overflow(const char* /*begin*/, const char* line, const char* lineEnd, std::ptrdiff_t width)
    {
        return lineEnd - line > width ? line + width : nullptr;
    }

    static bool isBreakSpace(const char* /*begin*/, const char* /*end*/, const char* at) { return *at == ' '; }

    static std::size_t measure(const char* begin, const char* end) { return static_cast<std::size_t>(end - begin); }
};

template <class Ch>
struct UnicodeColumnPolicy
{
    static bool isLineBreak(Ch c) { return c == Ch('\r') || c == Ch('\n'); }

    /** True when the code point at `at` belongs to the cluster before it. */
    static bool extendsPrevious(const Ch* begin, const Ch* at)
    {
        if (at == begin || isLineBreak(*at) || isLineBreak(at[-1]))
            return false;
        return at[-1] == kZeroWidthJoiner || unicodeExtenderWidth(*at) >= 0;
    }

    /** One past the last code point of the cluster that starts at `at`. */
    static const Ch* clusterEnd(const Ch* begin, const Ch* end, const Ch* at)
    {
        const Ch* next = at + 1;
        while (next != end && extendsPrevious(begin, next))
            ++next;
        return next;
    }

    static std::ptrdiff_t clusterWidth(const Ch* at, const Ch* clusterEnd)
    {
        std::ptrdiff_t width = unicodeColumnWidth(*at);
        for (const Ch* c = at + 1; c != clusterEnd; ++c) {
            // What a joiner glues on shares the first character's cell.
            const int extender = unicodeExtenderWidth(*c);
            if (c[-1] != kZeroWidthJoiner && extender > 0)
                width += extender;
        }
        return width;
    }

    /** The first cluster of the line that would reach past `width`, or nullptr.
     *  The line's first cluster always stays: it cannot be split, however wide. */
    static const Ch* overflow(const Ch* begin, const Ch* line, const Ch* lineEnd, std::ptrdiff_t width)
    {
        std::ptrdiff_t column = 0;
        for (const Ch* at = line; at != lineEnd;) {
            const Ch* next = clusterEnd(begin, lineEnd, at);
            column += clusterWidth(at, next);
            if (column > width && at != line)
                return at;
            at = next;
        }
        return nullptr;
    }

    /** A plain space that is a cluster of its own (not the base of a combining mark). */
    static bool isBreakSpace(const Ch* begin, const Ch* end, const Ch* at)
    {
        return *at == Ch(' ') && !extendsPrevious(begin, at) && (at + 1 == end || !extendsPrevious(begin, at + 1));
    }

    /** Display columns of the text, each line-break character counting one. */
    static std::size_t measure(const Ch* begin, const Ch* end)
    {
        std::size_t columns = 0;
        for (const Ch* at = begin; at != end;) {
            if (isLineBreak(*at)) {
                ++columns;
                ++at;
                continue;
            }
            const Ch* next = clusterEnd(begin, end, at);
            columns += static_cast<std::size_t>(clusterWidth(at, next));
            at = next;
        }
        return columns;
    }
};

template <>
struct ColumnPolicy<char32_t> : UnicodeColumnPolicy<char32_t>
{
};

template <>
struct ColumnPolicy<char16_t> : UnicodeColumnPolicy<char16_t>
{
};

} // namespace tersa
