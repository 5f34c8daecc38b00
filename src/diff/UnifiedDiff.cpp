/*
 * Turns a TextDiff into text in one of two forms: a unified diff that patch(1) can apply, or a
 * word diff for reading. hunks() groups the diff's line blocks into hunks, joining blocks whose
 * context lines would meet. lines() and words() share that grouping and differ only in how each
 * hunk is written. Line bytes and byte offsets are all read back from the TextDiff, held by
 * reference, so it must outlive this object. When the texts are identical, both lines() and
 * words() return an empty string with no header.
 */
#include "UnifiedDiff.h"

#include <algorithm>

namespace tersa::diff {

namespace {

void appendLine(std::string& out, char prefix, std::string_view line)
{
    out += prefix;
    out += line;
    if (line.empty() || line.back() != '\n')
        out += "\n\\ No newline at end of file\n";
}

// Turns the 0-based first line into the 1-based form and leaves out a count of 1: (4, 1) gives
// "5", (4, 3) gives "5,3" and (4, 0) gives "4,0".
void appendRange(std::string& out, std::size_t first, std::size_t count)
{
    // An empty range names the line before it, as diff -u does.
    out += std::to_string(count == 0 ? first : first + 1);
    if (count != 1)
        out += ',' + std::to_string(count);
}

/**
 * A file name as patch(1) reads it back: quoted with C escapes when it holds a
 * quote, a backslash or a control character; followed by a tab when it holds a
 * space, which tells patch that the name goes on past the space.
 */
std::string headerName(std::string_view name)
{
    const auto needsQuotes = [](unsigned char c) { return c == '"' || c == '\\' || c < 0x20 || c == 0x7f; };
    // A plain name is returned as it is; "my notes.txt" gets a trailing tab, while "notes.txt"
    // gets nothing.
    if (std::none_of(name.begin(), name.end(), needsQuotes))
        return std::string(name) + (name.find(' ') != std::string_view::npos ? "\t" : "");
    std::string quoted = "\"";
    for (const unsigned char c : name) {
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(c);
        } else if (c == '\t') {
            quoted += "\\t";
        } else if (c == '\n') {
            quoted += "\\n";
        } else if (needsQuotes(c)) {
            // Any other control byte, or DEL, becomes three octal digits; 0x1b gives "\033" and
            // 0x7f gives "\177".
            const char octal[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                  static_cast<char>('0' + (c & 7)), 0};
            quoted += octal;
        } else {
            quoted += static_cast<char>(c);
        }
    }
    return quoted + '"';
}

} // namespace

UnifiedDiff::UnifiedDiff(const TextDiff& diff, std::size_t context)
    : m_diff(diff)
    , m_context(context)
{
}

std::string UnifiedDiff::lines(std::string_view oldName, std::string_view newName) const
{
    std::string out;
    if (m_diff.identical())
        return out;
    header(out, oldName, newName);
    for (const Hunk& hunk : hunks())
        lineHunk(out, hunk);
    return out;
}

std::string UnifiedDiff::words(std::string_view oldName, std::string_view newName) const
{
    std::string out;
    if (m_diff.identical())
        return out;
    header(out, oldName, newName);
    for (const Hunk& hunk : hunks())
        wordHunk(out, hunk);
    return out;
}

std::vector<UnifiedDiff::Hunk> UnifiedDiff::hunks() const
{
    // Blocks whose context would touch or overlap share one hunk.
    const std::vector<LineBlock>& blocks = m_diff.blocks();
    std::vector<Hunk> result;
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const LineBlock& block = blocks[k];
        if (!result.empty()) {
            const LineBlock& previous = blocks[k - 1];
            if (block.oldFirst - (previous.oldFirst + previous.oldCount) <= 2 * m_context) {
                ++result.back().blockCount;
                continue;
            }
        }
        // Leading context is capped at the lines that exist before the block. The same count is
        // taken from the new side, since those lines match.
        const std::size_t before = std::min(block.oldFirst, m_context);
        result.push_back(Hunk{block.oldFirst - before, 0, block.newFirst - before, 0, k, 1});
    }
    // Second pass: each hunk is extended past its last block by up to m_context lines, the same
    // number on both sides. Example: 20 old lines with the block ending at 19 gives after = 1.
    for (Hunk& hunk : result) {
        const LineBlock& last = blocks[hunk.firstBlock + hunk.blockCount - 1];
        const std::size_t oldEnd = last.oldFirst + last.oldCount;
        const std::size_t after = std::min(m_diff.oldLineCount() - oldEnd, m_context);
        hunk.oldCount = oldEnd + after - hunk.oldFirst;
        hunk.newCount = last.newFirst + last.newCount + after - hunk.newFirst;
    }
    return result;
}

void UnifiedDiff::header(std::string& out, std::string_view oldName, std::string_view newName)
{
    out.append("--- ").append(headerName(oldName)).append("\n+++ ").append(headerName(newName)).append("\n");
}

void UnifiedDiff::hunkHeader(std::string& out, const Hunk& hunk)
{
    out += "@@ -";
    appendRange(out, hunk.oldFirst, hunk.oldCount);
    out += " +";
    appendRange(out, hunk.newFirst, hunk.newCount);
    out += " @@\n";
}

// Context lines come from the old text, where they equal the new. Each block writes all its
// removed lines first, then all its added ones.
void UnifiedDiff::lineHunk(std::string& out, const Hunk& hunk) const
{
    hunkHeader(out, hunk);
    std::size_t oldLine = hunk.oldFirst;
    for (std::size_t k = hunk.firstBlock; k < hunk.firstBlock + hunk.blockCount; ++k) {
        const LineBlock& block = m_diff.blocks()[k];
        for (; oldLine < block.oldFirst; ++oldLine)
            appendLine(out, ' ', m_diff.oldLine(oldLine));
        for (std::size_t i = 0; i < block.oldCount; ++i)
            appendLine(out, '-', m_diff.oldLine(block.oldFirst + i));
        for (std::size_t i = 0; i < block.newCount; ++i)
            appendLine(out, '+', m_diff.newLine(block.newFirst + i));
        // Moves past the block's old lines, so the next context run starts after them.
        oldLine = block.oldFirst + block.oldCount;
    }
    for (; oldLine < hunk.oldFirst + hunk.oldCount; ++oldLine)
        appendLine(out, ' ', m_diff.oldLine(oldLine));
}

// Context lines are copied raw, with no prefix. Each block is written as its old text with inline
// markers.
void UnifiedDiff::wordHunk(std::string& out, const Hunk& hunk) const
{
    hunkHeader(out, hunk);
    std::size_t oldLine = hunk.oldFirst;
    const auto context = [&](std::size_t end) {
        for (; oldLine < end; ++oldLine)
            out += m_diff.oldLine(oldLine);
    };
    for (std::size_t k = hunk.firstBlock; k < hunk.firstBlock + hunk.blockCount; ++k) {
        const LineBlock& block = m_diff.blocks()[k];
        context(block.oldFirst);
        wordBlock(out, block);
        oldLine = block.oldFirst + block.oldCount;
    }
    context(hunk.oldFirst + hunk.oldCount);
    // Adds a newline when the text's last line had none, so that the next hunk header starts on
    // its own line.
    if (!out.empty() && out.back() != '\n')
        out += '\n';
}

// Copies the unchanged old bytes between changes, then the markers. This relies on the block's
// changes being in order and lying inside its old byte range. Example: for "the cat\n" with "cat"
// at offset 4 replaced by "dog", the output is "the [-cat-]{+dog+}\n".
void UnifiedDiff::wordBlock(std::string& out, const LineBlock& block) const
{
    const std::string& before = m_diff.before();
    const std::string& after = m_diff.after();
    std::size_t at = m_diff.oldLineOffset(block.oldFirst);
    for (std::size_t k = block.firstChange; k < block.firstChange + block.changeCount; ++k) {
        const Change& change = m_diff.changes()[k];
        out.append(before, at, change.oldOffset - at);
        if (change.oldLength > 0)
            out.append("[-").append(before, change.oldOffset, change.oldLength).append("-]");
        if (change.newLength > 0)
            out.append("{+").append(after, change.newOffset, change.newLength).append("+}");
        at = change.oldOffset + change.oldLength;
    }
    // The tail runs from the last change to the start of the line after the block. That offset
    // exists even at the text's end, because the line-start table ends with the text's size.
    out.append(before, at, m_diff.oldLineOffset(block.oldFirst + block.oldCount) - at);
}

} // namespace tersa::diff
