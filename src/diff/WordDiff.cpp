#include "WordDiff.h"

#include <dtl/dtl.hpp>

#include <utility>

namespace tersa::diff {

namespace {

constexpr std::size_t kHugeSequence = 100000;

using Units = std::vector<std::string_view>;

bool isWordByte(unsigned char c)
{
    // Bytes from 0x80 up belong to words: UTF-8 sequences and Windows-1252 letters stay whole.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0x80;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t unitEnd(std::string_view text, std::size_t i)
{
    const auto c = static_cast<unsigned char>(text[i]);
    std::size_t end = i + 1;
    if (isWordByte(c)) {
        while (end < text.size() && isWordByte(static_cast<unsigned char>(text[end])))
            ++end;
    } else if (isBlank(static_cast<char>(c))) {
        while (end < text.size() && isBlank(text[end]))
            ++end;
    } else if (c == '\r' && end < text.size() && text[end] == '\n') {
        ++end;
    }
    return end;
}

/** Matched pairs of unit indexes (old, new) of a longest common subsequence, found by dtl. */
std::vector<std::pair<std::size_t, std::size_t>> commonPairs(const Units& a, const Units& b)
{
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    if (a.empty() || b.empty())
        return pairs;
    dtl::Diff<std::string_view, Units> diff(a, b);
    // dtl's huge mode only reserves room for two million path points up front:
    // worth it for long sequences, a large allocation per call for the many short ones.
    if (a.size() + b.size() > kHugeSequence)
        diff.onHuge();
    diff.compose();
    std::size_t i = 0;
    std::size_t j = 0;
    for (const auto& [unit, info] : diff.getSes().getSequence()) {
        if (info.type == dtl::SES_COMMON)
            pairs.emplace_back(i++, j++);
        else if (info.type == dtl::SES_DELETE)
            ++i;
        else
            ++j;
    }
    return pairs;
}

/**
 * Collects changes over units; the pieces between matched units become one
 * change each. Two levels keep it fast on long blocks: the words alone are
 * matched first (cleaning rarely touches them), then each stretch between two
 * matched words is compared unit by unit.
 */
class ChangeCollector
{
public:
    ChangeCollector(std::string_view before, std::string_view after, std::size_t oldBase, std::size_t newBase)
        : m_oldBase(oldBase)
        , m_newBase(newBase)
        , m_before(before)
        , m_after(after)
        , m_a(splitWords(before))
        , m_b(splitWords(after))
    {
        m_oldStarts = starts(m_a, before);
        m_newStarts = starts(m_b, after);
    }

    std::vector<Change> run()
    {
        Units wordsA;
        Units wordsB;
        std::vector<std::size_t> indexA;
        std::vector<std::size_t> indexB;
        pickWords(m_a, wordsA, indexA);
        pickWords(m_b, wordsB, indexB);
        std::size_t i = 0;
        std::size_t j = 0;
        for (const auto& [wa, wb] : commonPairs(wordsA, wordsB)) {
            compareStretch(i, indexA[wa], j, indexB[wb]);
            i = indexA[wa] + 1;
            j = indexB[wb] + 1;
        }
        compareStretch(i, m_a.size(), j, m_b.size());
        return std::move(m_changes);
    }

private:
    static std::vector<std::size_t> starts(const Units& units, std::string_view text)
    {
        std::vector<std::size_t> result;
        result.reserve(units.size() + 1);
        for (std::string_view unit : units)
            result.push_back(static_cast<std::size_t>(unit.data() - text.data()));
        result.push_back(text.size());
        return result;
    }

    static void pickWords(const Units& units, Units& words, std::vector<std::size_t>& index)
    {
        for (std::size_t k = 0; k < units.size(); ++k) {
            if (isWordByte(static_cast<unsigned char>(units[k].front()))) {
                words.push_back(units[k]);
                index.push_back(k);
            }
        }
    }

    void compareStretch(std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1)
    {
        // Most stretches are the blank between two kept words, or one side is empty: no dtl needed.
        const std::string_view before = m_before.substr(m_oldStarts[i0], m_oldStarts[i1] - m_oldStarts[i0]);
        const std::string_view after = m_after.substr(m_newStarts[j0], m_newStarts[j1] - m_newStarts[j0]);
        if (before == after)
            return;
        if (before.empty() || after.empty()) {
            addChange(i0, i1, j0, j1);
            return;
        }
        const Units a(m_a.begin() + static_cast<std::ptrdiff_t>(i0), m_a.begin() + static_cast<std::ptrdiff_t>(i1));
        const Units b(m_b.begin() + static_cast<std::ptrdiff_t>(j0), m_b.begin() + static_cast<std::ptrdiff_t>(j1));
        std::size_t i = i0;
        std::size_t j = j0;
        for (const auto& [ca, cb] : commonPairs(a, b)) {
            addChange(i, i0 + ca, j, j0 + cb);
            i = i0 + ca + 1;
            j = j0 + cb + 1;
        }
        addChange(i, i1, j, j1);
    }

    void addChange(std::size_t i0, std::size_t i1, std::size_t j0, std::size_t j1)
    {
        if (i0 == i1 && j0 == j1)
            return;
        Change change;
        change.oldOffset = m_oldStarts[i0];
        change.oldLength = m_oldStarts[i1] - m_oldStarts[i0];
        change.newOffset = m_newStarts[j0];
        change.newLength = m_newStarts[j1] - m_newStarts[j0];
        const std::string_view removed = m_before.substr(change.oldOffset, change.oldLength);
        const std::string_view inserted = m_after.substr(change.newOffset, change.newLength);
        change.joinsLines = removed.find_first_of("\r\n") != std::string_view::npos
            && inserted.find_first_of("\r\n") == std::string_view::npos;
        change.oldOffset += m_oldBase;
        change.newOffset += m_newBase;
        m_changes.push_back(change);
    }

    std::size_t m_oldBase;
    std::size_t m_newBase;
    std::string_view m_before;
    std::string_view m_after;
    Units m_a;
    Units m_b;
    std::vector<std::size_t> m_oldStarts;
    std::vector<std::size_t> m_newStarts;
    std::vector<Change> m_changes;
};

} // namespace

std::vector<std::string_view> splitWords(std::string_view text)
{
    std::vector<std::string_view> units;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = unitEnd(text, i);
        units.push_back(text.substr(i, end - i));
        i = end;
    }
    return units;
}

std::vector<Change> diffWords(std::string_view before, std::string_view after, std::size_t oldBase, std::size_t newBase)
{
    return ChangeCollector(before, after, oldBase, newBase).run();
}

} // namespace tersa::diff
