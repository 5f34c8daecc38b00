#pragma once

#include "TextDiff.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tersa::diff {

/**
 * Writes a TextDiff as text: a unified diff that patch(1) applies to the
 * original to give the result byte for byte, or a word diff for reading,
 * where removed text shows as [-text-] and inserted text as {+text+}.
 */
class UnifiedDiff
{
public:
    explicit UnifiedDiff(const TextDiff& diff, std::size_t context = 3);

    /** Empty when the texts are the same. */
    std::string lines(std::string_view oldName, std::string_view newName) const;
    std::string words(std::string_view oldName, std::string_view newName) const;

private:
    struct Hunk
    {
        std::size_t oldFirst, oldCount, newFirst, newCount;
        std::size_t firstBlock, blockCount;
    };

    std::vector<Hunk> hunks() const;
    static void header(std::string& out, std::string_view oldName, std::string_view newName);
    static void hunkHeader(std::string& out, const Hunk& hunk);
    void lineHunk(std::string& out, const Hunk& hunk) const;
    void wordHunk(std::string& out, const Hunk& hunk) const;
    void wordBlock(std::string& out, const LineBlock& block) const;

    const TextDiff& m_diff;
    std::size_t m_context;
};

} // namespace tersa::diff
