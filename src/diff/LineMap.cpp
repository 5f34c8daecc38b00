#include "LineMap.h"

#include <algorithm>

namespace tersa::diff {

LineMap::LineMap(const TextDiff& diff)
    : m_oldLines(diff.oldLineCount())
    , m_newLines(diff.newLineCount())
{
    m_old.reserve(diff.blocks().size());
    m_new.reserve(diff.blocks().size());
    for (const LineBlock& block : diff.blocks()) {
        m_old.push_back({block.oldFirst, block.oldCount});
        m_new.push_back({block.newFirst, block.newCount});
    }
}

std::size_t LineMap::toNew(std::size_t oldLine) const
{
    return map(oldLine, m_old, m_new, m_newLines);
}

std::size_t LineMap::toOld(std::size_t newLine) const
{
    return map(newLine, m_new, m_old, m_oldLines);
}

std::size_t LineMap::map(std::size_t line, const std::vector<Span>& from, const std::vector<Span>& to,
                         std::size_t toLines)
{
    // The last block that starts at or before the line (an empty block starts where its neighbours meet).
    const auto after = std::upper_bound(from.begin(), from.end(), line,
                                        [](std::size_t value, const Span& span) { return value < span.first; });
    std::size_t result = line;
    if (after != from.begin()) {
        const auto index = static_cast<std::size_t>(after - from.begin()) - 1;
        const Span& source = from[index];
        const Span& target = to[index];
        if (line < source.first + source.count)
            result = target.first + (line - source.first) * target.count / source.count;
        else
            result = target.first + target.count + (line - source.first - source.count);
    }
    // A text's last line may have no line break, and an empty text has no line at all.
    return toLines == 0 ? 0 : std::min(result, toLines - 1);
}

} // namespace tersa::diff
