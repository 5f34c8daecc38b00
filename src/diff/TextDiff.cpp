#include "TextDiff.h"

#include "WordDiff.h"

#include <dtl/dtl.hpp>

#include <utility>

namespace tersa::diff {

namespace {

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

} // namespace

TextDiff::TextDiff(std::string before, std::string after)
    : m_before(std::move(before)), m_after(std::move(after)),
      m_oldLines(lineStarts(m_before)), m_newLines(lineStarts(m_after))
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

void TextDiff::diffLines()
{
    using Lines = std::vector<std::string_view>;
    const Lines a = lines(m_before, m_oldLines);
    const Lines b = lines(m_after, m_newLines);
    LineBlock block;
    bool open = false;
    std::size_t i = 0;
    std::size_t j = 0;
    const auto step = [&](bool common) {
        if (common && open) {
            addBlock(block);
            open = false;
        } else if (!common && !open) {
            block = LineBlock{i, 0, j, 0, 0, 0};
            open = true;
        }
    };
    if (a.empty() || b.empty()) {
        addBlock(LineBlock{0, a.size(), 0, b.size(), 0, 0});
        return;
    }
    dtl::Diff<std::string_view, Lines> diff(a, b);
    diff.onHuge();
    diff.compose();
    for (const auto& [line, info] : diff.getSes().getSequence()) {
        step(info.type == dtl::SES_COMMON);
        if (info.type != dtl::SES_ADD)
            ++i;
        if (info.type != dtl::SES_DELETE)
            ++j;
        if (info.type == dtl::SES_DELETE)
            ++block.oldCount;
        else if (info.type == dtl::SES_ADD)
            ++block.newCount;
    }
    step(true);
}

void TextDiff::addBlock(LineBlock block)
{
    const std::size_t oldBegin = m_oldLines[block.oldFirst];
    const std::size_t newBegin = m_newLines[block.newFirst];
    const std::string_view before = std::string_view(m_before).substr(
        oldBegin, m_oldLines[block.oldFirst + block.oldCount] - oldBegin);
    const std::string_view after = std::string_view(m_after).substr(
        newBegin, m_newLines[block.newFirst + block.newCount] - newBegin);
    block.firstChange = m_changes.size();
    for (const Change& change : diffWords(before, after, oldBegin, newBegin))
        m_changes.push_back(change);
    block.changeCount = m_changes.size() - block.firstChange;
    m_blocks.push_back(block);
}

} // namespace tersa::diff
