#pragma once

#include "TextDiff.h"

#include <cstddef>
#include <vector>

namespace tersa::diff {

/**
 * Which line of one side of a TextDiff stands beside a line of the other: what
 * keeps two panes of a side-by-side view at the same place. Lines outside the
 * changed blocks pair one to one; inside a block the lines spread evenly over
 * the other side's lines of the same block.
 */
class LineMap
{
public:
    explicit LineMap(const TextDiff& diff);

    /** The line of the result beside line oldLine of the original. */
    std::size_t toNew(std::size_t oldLine) const;
    /** The line of the original beside line newLine of the result. */
    std::size_t toOld(std::size_t newLine) const;

private:
    struct Span
    {
        std::size_t first, count;
    };
    static std::size_t map(std::size_t line, const std::vector<Span>& from, const std::vector<Span>& to,
                           std::size_t toLines);

    std::vector<Span> m_old;
    std::vector<Span> m_new;
    std::size_t m_oldLines;
    std::size_t m_newLines;
};

} // namespace tersa::diff
