#include "TextDiff.h"

#include "WordDiff.h"

#include <dtl/dtl.hpp>

#include <algorithm>
#include <unordered_map>
#include <utility>

namespace tersa::diff {

namespace {

constexpr std::size_t kHugeSequence = 100000;

std::vector<std::size_t> lineStarts(const std::string& text)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        starts.push_back(i + 1);
    if (starts.back() != text.size())
        starts.push_back(text.size()); // a last line without LF
    return starts;
}

std::vector<std::string_view> lines(const std::string& text, const std::vector<std::size_t>& starts)
{
    std::vector<std::string_view> result;
    result.reserve(starts.size() - 1);
    for (std::size_t i = 0; i + 1 < starts.size(); ++i)
        result.emplace_back(text.data() + starts[i], starts[i + 1] - starts[i]);
    return result;
}

/**
 * Pairs of equal lines (old index, new index) of a longest common subsequence.
 * A line that appears only on one side can never be in it, so only the lines
 * found on both sides go to dtl, as numbers: after a clean that is mostly the
 * blank and unquoted lines, which keeps a long mail's diff quick.
 */
std::vector<std::pair<std::size_t, std::size_t>> matchedLines(const std::vector<std::string_view>& a,
                                                              const std::vector<std::string_view>& b)
{
    std::unordered_map<std::string_view, int> ids;
    std::vector<int> idsA;
    std::vector<int> idsB;
    for (std::string_view line : a)
        idsA.push_back(ids.try_emplace(line, static_cast<int>(ids.size())).first->second);
    std::vector<bool> inB(ids.size(), false);
    for (std::string_view line : b) {
        const auto found = ids.find(line);
        idsB.push_back(found == ids.end() ? -1 : found->second);
        if (found != ids.end())
            inB[static_cast<std::size_t>(found->second)] = true;
    }
    std::vector<int> keptA;
    std::vector<int> keptB;
    std::vector<std::size_t> indexA;
    std::vector<std::size_t> indexB;
    for (std::size_t k = 0; k < idsA.size(); ++k) {
        if (inB[static_cast<std::size_t>(idsA[k])]) {
            keptA.push_back(idsA[k]);
            indexA.push_back(k);
        }
    }
    for (std::size_t k = 0; k < idsB.size(); ++k) {
        if (idsB[k] >= 0) {
            keptB.push_back(idsB[k]);
            indexB.push_back(k);
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    if (keptA.empty() || keptB.empty())
        return pairs;
    dtl::Diff<int, std::vector<int>> diff(keptA, keptB);
    // dtl's huge mode only reserves room for two million path points up front:
    // worth it for long sequences, a large allocation per call for the many short ones.
    if (keptA.size() + keptB.size() > kHugeSequence)
        diff.onHuge();
    diff.compose();
    std::size_t i = 0;
    std::size_t j = 0;
    for (const auto& [id, info] : diff.getSes().getSequence()) {
        if (info.type == dtl::SES_COMMON)
            pairs.emplace_back(indexA[i++], indexB[j++]);
        else if (info.type == dtl::SES_DELETE)
            ++i;
        else
            ++j;
    }
    return pairs;
}

} // namespace

TextDiff::TextDiff(std::string before, std::string after)
    : m_before(std::move(before))
    , m_after(std::move(after))
    , m_oldLines(lineStarts(m_before))
    , m_newLines(lineStarts(m_after))
{
    if (m_before != m_after)
        diffLines();
}

std::string_view TextDiff::oldLine(std::size_t line) const
{
    return std::string_view(m_before).substr(m_oldLines[line], m_oldLines[line + 1] - m_oldLines[line]);
}

std::string_view TextDiff::newLine(std::size_t line) const
{
    return std::string_view(m_after).substr(m_newLines[line], m_newLines[line + 1] - m_newLines[line]);
}

std::size_t TextDiff::lineAt(const std::vector<std::size_t>& starts, std::size_t offset)
{
    // starts ends with the text's size: a line starts at each of the others.
    const auto after = std::upper_bound(starts.begin(), starts.end() - 1, offset);
    return after == starts.begin() ? 0 : static_cast<std::size_t>(after - starts.begin()) - 1;
}

std::vector<JoinedBreak> TextDiff::joinedBreaks() const
{
    std::vector<JoinedBreak> breaks;
    for (const Change& change : m_changes) {
        if (!change.joinsLines)
            continue;
        const std::size_t end = change.oldOffset + change.oldLength;
        for (std::size_t i = change.oldOffset; i < end; ++i) {
            if (m_before[i] != '\r' && m_before[i] != '\n')
                continue;
            const std::size_t length = m_before[i] == '\r' && i + 1 < end && m_before[i + 1] == '\n' ? 2 : 1;
            breaks.push_back(JoinedBreak{i, length, change.newOffset});
            i += length - 1;
        }
    }
    return breaks;
}

void TextDiff::diffLines()
{
    const std::vector<std::string_view> a = lines(m_before, m_oldLines);
    const std::vector<std::string_view> b = lines(m_after, m_newLines);
    std::vector<LineBlock> found;
    std::size_t i = 0;
    std::size_t j = 0;
    for (const auto& [ci, cj] : matchedLines(a, b)) {
        if (ci != i || cj != j)
            found.push_back(LineBlock{i, ci - i, j, cj - j, 0, 0});
        i = ci + 1;
        j = cj + 1;
    }
    if (i != a.size() || j != b.size())
        found.push_back(LineBlock{i, a.size() - i, j, b.size() - j, 0, 0});
    for (const LineBlock& block : mergeMisaligned(found, a))
        addBlock(block);
}

std::vector<LineBlock> TextDiff::mergeMisaligned(const std::vector<LineBlock>& blocks,
                                                 const std::vector<std::string_view>& oldLines)
{
    // A blank line is found on both sides of almost any clean, so the longest
    // common subsequence may pair a blank line far from where it belongs: a
    // quoted passage then shows as one removed block and, past that blank
    // line, one inserted block, and the words they share are never compared.
    // Two blocks that only blank lines part, one of them on a single side,
    // become one block, so that the word comparison sees both.
    std::vector<LineBlock> merged;
    for (const LineBlock& block : blocks) {
        if (!merged.empty()) {
            LineBlock& last = merged.back();
            const bool oneSided =
                last.oldCount == 0 || last.newCount == 0 || block.oldCount == 0 || block.newCount == 0;
            const std::size_t gapBegin = last.oldFirst + last.oldCount;
            const bool blankGap =
                std::all_of(oldLines.begin() + static_cast<std::ptrdiff_t>(gapBegin),
                            oldLines.begin() + static_cast<std::ptrdiff_t>(block.oldFirst), [](std::string_view line) {
                                return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
                            });
            if (oneSided && blankGap) {
                last.oldCount = block.oldFirst + block.oldCount - last.oldFirst;
                last.newCount = block.newFirst + block.newCount - last.newFirst;
                continue;
            }
        }
        merged.push_back(block);
    }
    return merged;
}

void TextDiff::addBlock(LineBlock block)
{
    const std::size_t oldBegin = m_oldLines[block.oldFirst];
    const std::size_t newBegin = m_newLines[block.newFirst];
    const std::string_view before =
        std::string_view(m_before).substr(oldBegin, m_oldLines[block.oldFirst + block.oldCount] - oldBegin);
    const std::string_view after =
        std::string_view(m_after).substr(newBegin, m_newLines[block.newFirst + block.newCount] - newBegin);
    block.firstChange = m_changes.size();
    for (const Change& change : diffWords(before, after, oldBegin, newBegin))
        m_changes.push_back(change);
    block.changeCount = m_changes.size() - block.firstChange;
    m_blocks.push_back(block);
}

} // namespace tersa::diff
