/*
 * Checks the text UnifiedDiff renders from a TextDiff: lines() gives a unified diff with three
 * lines of context per side and a marker after a line that lacks a final newline, and words()
 * shows changed passages inline, removed text in [- -] and inserted text in {+ +}. Identical texts
 * render as an empty string.
 */
#include "UnifiedDiff.h"

#include <gtest/gtest.h>

#include <string>

using tersa::diff::TextDiff;
using tersa::diff::UnifiedDiff;

namespace {

std::string lines(const std::string& before, const std::string& after)
{
    const TextDiff diff(before, after);
    return UnifiedDiff(diff).lines("a/f", "b/f");
}

// Numbers from to to, one per line, with line changed written as X; the default 0 changes nothing,
// as the ranges start at 1.
std::string numbered(int from, int to, int changed = 0)
{
    std::string text;
    for (int i = from; i <= to; ++i)
        text += (i == changed ? "X" : std::to_string(i)) + "\n";
    return text;
}

} // namespace

TEST(UnifiedDiff, IdenticalTextsGiveNothing)
{
    EXPECT_EQ(lines("a\r\n", "a\r\n"), "");
    const TextDiff diff("", "");
    EXPECT_EQ(UnifiedDiff(diff).words("a/f", "b/f"), "");
}

TEST(UnifiedDiff, HunksCarryThreeLinesOfContextAndMarkAMissingFinalNewline)
{
    const struct
    {
        const char* name;
        std::string before, after, expected;
    } cases[] = {
        {"context both sides", numbered(1, 9), numbered(1, 9, 5),
         "--- a/f\n+++ b/f\n@@ -2,7 +2,7 @@\n 2\n 3\n 4\n-5\n+X\n 6\n 7\n 8\n"},
        {"six lines apart share a hunk", numbered(1, 9),
         [] {
             std::string t = numbered(1, 9, 1);
             return t.replace(t.find("8\n"), 1, "Y");
         }(),
         "--- a/f\n+++ b/f\n@@ -1,9 +1,9 @@\n-1\n+X\n 2\n 3\n 4\n 5\n 6\n 7\n-8\n+Y\n 9\n"},
        {"seven lines apart split", numbered(1, 9) + "10\n",
         [] {
             std::string t = numbered(1, 10, 1);
             return t.replace(t.find("9\n"), 1, "Y");
         }(),
         "--- a/f\n+++ b/f\n@@ -1,4 +1,4 @@\n-1\n+X\n 2\n 3\n 4\n@@ -6,5 +6,5 @@\n 6\n 7\n 8\n-9\n+Y\n 10\n"},
        {"no final newline", "a\r\nb", "a\r\nc",
         "--- a/f\n+++ b/f\n@@ -1,2 +1,2 @@\n a\r\n-b\n\\ No newline at end of file\n+c\n\\ No newline at end of "
         "file\n"},
        {"final newline added", "a", "a\n", "--- a/f\n+++ b/f\n@@ -1 +1 @@\n-a\n\\ No newline at end of file\n+a\n"},
        {"into an empty file", "", "x\n", "--- a/f\n+++ b/f\n@@ -0,0 +1 @@\n+x\n"},
        {"all removed", "x\ny\n", "", "--- a/f\n+++ b/f\n@@ -1,2 +0,0 @@\n-x\n-y\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines(c.before, c.after), c.expected) << c.name;
}

TEST(UnifiedDiff, WordDiffMarksRemovedAndInsertedText)
{
    const TextDiff diff("Hi,\n> see \x93you\x94\n> there.\nBye\n", "Hi,\nsee \"you\" there.\nBye\n");
    EXPECT_EQ(UnifiedDiff(diff).words("a/m", "b/m"),
              "--- a/m\n+++ b/m\n@@ -1,4 +1,3 @@\nHi,\n"
              "[-> -]see [-\x93you\x94\n>-]{+\"you\"+} there.\nBye\n");
}
