#include "LineMap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using tersa::diff::LineMap;
using tersa::diff::TextDiff;

TEST(LineMap, PairsLinesAcrossJoinsInsertionsAndRemovals)
{
    const struct
    {
        const char* name;
        std::string before, after;
        std::vector<std::size_t> toNew; // for each line of the original
        std::vector<std::size_t> toOld; // for each line of the result
    } cases[] = {
        {"same text", "a\nb\n", "a\nb\n", {0, 1}, {0, 1}},
        // Four quoted lines joined into one: all four sit beside it, the lines after move up by three.
        {"join", "x\n> a\n> b\n> c\n> d\ny\nz\n", "x\na b c d\ny\nz\n", {0, 1, 1, 1, 1, 2, 3}, {0, 1, 5, 6}},
        {"line removed", "a\nb\nc\n", "a\nc\n", {0, 1, 1}, {0, 2}},
        {"line inserted", "a\nc\n", "a\nb\nc\n", {0, 2}, {0, 1, 1}},
        {"last line without break", "a\n> b", "a\nb", {0, 1}, {0, 1}},
        {"all removed", "a\nb\n", "", {0, 0}, {}},
    };
    for (const auto& c : cases) {
        const TextDiff diff(c.before, c.after);
        const LineMap map(diff);
        for (std::size_t line = 0; line < c.toNew.size(); ++line)
            EXPECT_EQ(map.toNew(line), c.toNew[line]) << c.name << " old line " << line;
        for (std::size_t line = 0; line < c.toOld.size(); ++line)
            EXPECT_EQ(map.toOld(line), c.toOld[line]) << c.name << " new line " << line;
    }
}

TEST(LineMap, LinesPastTheEndStayOnTheOtherSidesLastLine)
{
    // The editor shows one more line after a final line break than the diff counts.
    const TextDiff diff("a\n> b\n> c\n", "a\nb c\n");
    const LineMap map(diff);
    EXPECT_EQ(map.toNew(3), 1u);
    EXPECT_EQ(map.toNew(100), 1u);
    EXPECT_EQ(map.toOld(2), 2u);
}

TEST(LineMap, OffsetsFindTheirLines)
{
    const TextDiff diff("ab\ncd\n", "ab\r\ncd");
    const std::size_t oldLines[] = {0, 0, 0, 1, 1, 1, 1}; // offsets 0 to 6, the size included
    for (std::size_t offset = 0; offset < std::size(oldLines); ++offset)
        EXPECT_EQ(diff.oldLineAt(offset), oldLines[offset]) << offset;
    EXPECT_EQ(diff.newLineAt(3), 0u); // the LF of CR LF
    EXPECT_EQ(diff.newLineAt(4), 1u);
    EXPECT_EQ(TextDiff("", "").oldLineAt(0), 0u);
}
