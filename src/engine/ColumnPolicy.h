#pragma once

// How the 80-column formatter measures text. It walks a line cluster by
// cluster: a cluster is the smallest piece a break may never fall inside, and
// its width is the number of display columns it takes.
//
// - char (Windows-1252 text): every byte is a cluster of one column, so the
//   formatter counts bytes exactly as it always has.
// - char32_t (Unicode text): a cluster is a character with the combining marks,
//   spacing marks, joiners and emoji modifiers that follow it (and whatever a
//   zero width joiner glues on); East Asian wide and fullwidth characters take
//   two columns, combining marks none.
//
// Line-break characters (CR, LF) are never part of a cluster; the formatter
// handles them before it asks the policy.
//
// The break allowance (2 per 80 units of text) is measured in display columns
// too: it exists to allow about one break per line's worth of text, and a line
// is 80 columns, so counting code points would starve wide text of breaks
// (100 CJK characters fill 200 columns but would allow a single break).
// For single-width text columns and code points agree, so Windows-1252 text
// gets the same allowance on either path.

#include "Unicode.h"

#include <cstddef>
#include <string_view>

namespace tersa {

template <class Ch>
struct ColumnPolicy;

template <>
struct ColumnPolicy<char> {
    static std::size_t clusterEnd(std::string_view, std::size_t pos) { return pos + 1; }
    static int clusterWidth(std::string_view, std::size_t, std::size_t) { return 1; }
    static bool isBreakSpace(std::string_view text, std::size_t pos) { return text[pos] == ' '; }
    static std::size_t measure(std::string_view text) { return text.size(); }
};

template <>
struct ColumnPolicy<char32_t> {
    using View = std::u32string_view;

    static bool isLineBreak(char32_t c) { return c == U'\r' || c == U'\n'; }

    /** True when the code point at pos belongs to the cluster before it. */
    static bool extendsPrevious(View text, std::size_t pos)
    {
        if (pos == 0 || isLineBreak(text[pos]) || isLineBreak(text[pos - 1]))
            return false;
        return text[pos - 1] == kZeroWidthJoiner || unicodeExtenderWidth(text[pos]) >= 0;
    }

    /** One past the last code point of the cluster that starts at pos. */
    static std::size_t clusterEnd(View text, std::size_t pos)
    {
        std::size_t end = pos + 1;
        while (end < text.size() && extendsPrevious(text, end))
            ++end;
        return end;
    }

    static int clusterWidth(View text, std::size_t begin, std::size_t end)
    {
        int width = unicodeColumnWidth(text[begin]);
        for (std::size_t i = begin + 1; i < end; ++i) {
            // What a joiner glues on shares the first character's cell.
            const int extender = unicodeExtenderWidth(text[i]);
            if (text[i - 1] != kZeroWidthJoiner && extender > 0)
                width += extender;
        }
        return width;
    }

    /** A plain space that is a cluster of its own (not the base of a combining mark). */
    static bool isBreakSpace(View text, std::size_t pos)
    {
        return text[pos] == U' ' && !extendsPrevious(text, pos)
               && (pos + 1 == text.size() || !extendsPrevious(text, pos + 1));
    }

    /** The length the formatter's break allowance is based on: display columns,
     *  each line-break character counting one, so text of single-width
     *  characters measures its length exactly as bytes do. */
    static std::size_t measure(View text)
    {
        std::size_t columns = 0;
        for (std::size_t pos = 0; pos < text.size();) {
            if (isLineBreak(text[pos])) {
                ++columns;
                ++pos;
                continue;
            }
            const std::size_t end = clusterEnd(text, pos);
            columns += static_cast<std::size_t>(clusterWidth(text, pos, end));
            pos = end;
        }
        return columns;
    }
};

} // namespace tersa
