#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tersa::diff {

/**
 * One place where the texts differ: the bytes at [oldOffset, oldOffset + oldLength)
 * of the original became the bytes at [newOffset, newOffset + newLength) of the
 * result. Either side may be empty (a pure insertion or removal).
 */
struct Change
{
    std::size_t oldOffset = 0;
    std::size_t oldLength = 0;
    std::size_t newOffset = 0;
    std::size_t newLength = 0;
    /** Line breaks of the original were removed here and none took their place: lines were joined. */
    bool joinsLines = false;
};

/** A line break of the original that a join removed, and where the joined line goes on in the result. */
struct JoinedBreak
{
    std::size_t oldOffset = 0;
    std::size_t oldLength = 0; // 2 for CR LF, else 1
    std::size_t newOffset = 0;
};

/**
 * A run of changed lines: lines [oldFirst, oldFirst + oldCount) of the original
 * became lines [newFirst, newFirst + newCount) of the result (0-based). The
 * lines in between two blocks are the same in both texts. The block's word-level
 * changes are changes()[firstChange, firstChange + changeCount).
 */
struct LineBlock
{
    std::size_t oldFirst = 0;
    std::size_t oldCount = 0;
    std::size_t newFirst = 0;
    std::size_t newCount = 0;
    std::size_t firstChange = 0;
    std::size_t changeCount = 0;
};

/**
 * What changed from one text to another, by lines and, inside changed lines,
 * by words. A line ends after each LF (so CR LF and a lone CR stay part of the
 * line's bytes, as patch(1) sees them); the last line may have no LF. Offsets
 * are byte offsets, so UTF-8 text maps onto an editor's byte positions.
 */
class TextDiff
{
public:
    TextDiff(std::string before, std::string after);

    bool identical() const { return m_blocks.empty(); }
    const std::string& before() const { return m_before; }
    const std::string& after() const { return m_after; }
    const std::vector<LineBlock>& blocks() const { return m_blocks; }
    /** Word-level changes over the whole text, in order on both sides. */
    const std::vector<Change>& changes() const { return m_changes; }

    /** Every line break removed by a join, in order: where a preview puts its mark. */
    std::vector<JoinedBreak> joinedBreaks() const;

    std::size_t oldLineCount() const { return m_oldLines.size() - 1; }
    std::size_t newLineCount() const { return m_newLines.size() - 1; }
    /** The bytes of a line, with its line break. */
    std::string_view oldLine(std::size_t line) const;
    std::string_view newLine(std::size_t line) const;
    std::size_t oldLineOffset(std::size_t line) const { return m_oldLines[line]; }
    std::size_t newLineOffset(std::size_t line) const { return m_newLines[line]; }
    /** The line that holds a byte offset; the text's size gives the last line. */
    std::size_t oldLineAt(std::size_t offset) const { return lineAt(m_oldLines, offset); }
    std::size_t newLineAt(std::size_t offset) const { return lineAt(m_newLines, offset); }

private:
    static std::size_t lineAt(const std::vector<std::size_t>& starts, std::size_t offset);
    void diffLines();
    static std::vector<LineBlock> mergeMisaligned(const std::vector<LineBlock>& blocks,
                                                  const std::vector<std::string_view>& oldLines);
    void addBlock(LineBlock block);

    std::string m_before;
    std::string m_after;
    std::vector<std::size_t> m_oldLines; // start of each line, then the text's size
    std::vector<std::size_t> m_newLines;
    std::vector<LineBlock> m_blocks;
    std::vector<Change> m_changes;
};

} // namespace tersa::diff
