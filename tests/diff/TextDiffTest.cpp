/*
 * Checks TextDiff by rebuilding the result from the original in two separate ways, splicing in the
 * word-level changes and splicing in the line blocks, over fixed cases with every line break style
 * and over random edits. Both rebuilds must equal the result byte for byte, so a wrong offset,
 * length or line count shows up. The remaining tests pin down which changes count as joining
 * lines, where each removed break lies, which lines the blocks cover, and that a blank line paired
 * far away does not hide the words of a joined passage.
 */
#include "TextDiff.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using tersa::diff::Change;
using tersa::diff::LineBlock;
using tersa::diff::TextDiff;

namespace {

/** The result rebuilt from the original and the word-level changes alone. */
std::string applyChanges(const TextDiff& diff)
{
    // Copies the unchanged stretch before each change from the original, then the change's
    // replacement from the result. Changes must come in order without overlap, and each newOffset
    // must equal the output length plus that stretch. Example: before "ab", after "aX", one change
    // at old offset 1 of length 1: "a" is copied, so newOffset must be 1, then "X" is appended and
    // at moves to 2.
    std::string out;
    std::size_t at = 0;
    for (const Change& change : diff.changes()) {
        EXPECT_GE(change.oldOffset, at);
        EXPECT_EQ(change.newOffset, out.size() + (change.oldOffset - at));
        out.append(diff.before(), at, change.oldOffset - at);
        out.append(diff.after(), change.newOffset, change.newLength);
        at = change.oldOffset + change.oldLength;
    }
    // The tail after the last change, or the whole original when there are no changes.
    return out.append(diff.before(), at);
}

/** The result rebuilt from the line blocks alone: lines between blocks come from the original. */
std::string applyBlocks(const TextDiff& diff)
{
    std::string out;
    std::size_t oldLine = 0;
    // Blocks are taken in order of oldFirst. Lines are joined with nothing between them, so the
    // rebuild matches only if each line string keeps its own break.
    for (const LineBlock& block : diff.blocks()) {
        for (; oldLine < block.oldFirst; ++oldLine)
            out += diff.oldLine(oldLine);
        for (std::size_t i = 0; i < block.newCount; ++i)
            out += diff.newLine(block.newFirst + i);
        // Skip the old lines that the block replaces.
        oldLine = block.oldFirst + block.oldCount;
    }
    for (; oldLine < diff.oldLineCount(); ++oldLine)
        out += diff.oldLine(oldLine);
    return out;
}

void expectRebuilds(const std::string& before, const std::string& after, const std::string& name)
{
    const TextDiff diff(before, after);
    // identical() must agree with a plain byte comparison, empty texts included.
    EXPECT_EQ(diff.identical(), before == after) << name;
    EXPECT_EQ(applyChanges(diff), after) << name;
    EXPECT_EQ(applyBlocks(diff), after) << name;
}

} // namespace

TEST(TextDiff, BothLevelsRebuildTheResultWhateverTheLineBreaks)
{
    const struct
    {
        const char* name;
        std::string before, after;
    } cases[] = {
        {"identical", "a\nb\n", "a\nb\n"},
        {"both empty", "", ""},
        {"from empty", "", "x\r\ny"},
        {"to empty", "x\r\ny", ""},
        {"LF join", "> Hello\n> world.\n\n> Next\n", "Hello world.\n\nNext\n"},
        {"CR LF join", "> Hello\r\n> world.\r\n\r\n> Next\r\n", "Hello world.\r\n\r\nNext\r\n"},
        {"mixed breaks", "a\nb\rc\r\n\nd", "a b c\r\n\nd"},
        {"final newline removed", "a\nb\n", "a\nb"},
        {"final newline added", "a\nb", "a\nb\r\n"},
        {"insertion at the start", "b\nc\n", "a\nb\nc\n"},
        {"lines far apart", "1\n2\n3\n4\n5\n6\n7\n8\n9\n", "1\nX\n3\n4\n5\n6\n7\n8\nY\n"},
        {"NUL bytes", std::string("a\0b\n", 4), std::string("a\0\0b\n", 5)},
    };
    for (const auto& c : cases)
        expectRebuilds(c.before, c.after, c.name);
}

TEST(TextDiff, RandomEditsRebuild)
{
    // A fixed seed keeps every round reproducible; LF is in the alphabet twice, so it comes up
    // twice as often as each other character.
    std::mt19937 random(7);
    const std::string alphabet = "ab >.\r\n\n";
    const auto text = [&](std::size_t length) {
        std::string s;
        for (std::size_t i = 0; i < length; ++i)
            s += alphabet[random() % alphabet.size()];
        return s;
    };
    for (int round = 0; round < 300; ++round) {
        std::string before = text(random() % 60);
        std::string after = before;
        // Up to five edits, each replacing 0 to 3 characters at a random spot with 0 to 3 random
        // ones; the loop stops once the text is empty, since taking the remainder by after.size()
        // needs a non-empty string.
        for (int edit = static_cast<int>(random() % 6); edit > 0 && !after.empty(); --edit) {
            const std::size_t at = random() % after.size();
            after.replace(at, random() % 4, text(random() % 4));
        }
        // The name joins both texts with a bar so that a failure shows its input.
        expectRebuilds(before, after, before + "|" + after);
    }
}

TEST(TextDiff, WordChangesLeaveTheWordsAlone)
{
    const TextDiff diff("> > Hello\r\n> > world.\r\n", "Hello world.\r\n");
    // Both quoted lines fold into one result line, so one block covers them and holds every
    // change.
    ASSERT_EQ(diff.blocks().size(), 1u);
    const LineBlock& block = diff.blocks()[0];
    EXPECT_EQ(block.oldCount, 2u);
    EXPECT_EQ(block.newCount, 1u);
    EXPECT_EQ(block.changeCount, diff.changes().size());
    std::string removed;
    int joins = 0;
    for (const Change& change : diff.changes()) {
        removed += diff.before().substr(change.oldOffset, change.oldLength);
        EXPECT_EQ(change.newLength, 0u);
        joins += change.joinsLines ? 1 : 0;
    }
    // Quote markers, one blank and the line break go; the words and the other blank stay.
    EXPECT_EQ(removed.find_first_not_of("> \r\n"), std::string::npos) << removed;
    // 4 for the first "> > ", 2 for the CR LF and 3 of the second "> > ", one blank of which stays
    // as the space between the words.
    EXPECT_EQ(removed.size(), 4u + 2u + 3u);
    EXPECT_EQ(joins, 1);
}

TEST(TextDiff, JoinedLinesAreTellable)
{
    const struct
    {
        std::string before, after;
        bool joins;
    } cases[] = {
        {"abc\r\ndef\r\n", "abc def\r\n", true}, {"abc\rdef", "abcdef", true},
        {"abc\ndef", "abc\r\ndef", false}, // only the break's style changed
        {"abc def", "abc\r\ndef", false},  // a break inserted, not a join
        {"\x93x\x94\n", "\"x\"\n", false},
    };
    for (const auto& c : cases) {
        const TextDiff diff(c.before, c.after);
        bool joins = false;
        for (const Change& change : diff.changes())
            joins = joins || change.joinsLines;
        EXPECT_EQ(joins, c.joins) << c.before;
        // joinedBreaks must be non-empty exactly when some change joins lines, so the two checks
        // agree case by case.
        EXPECT_EQ(!diff.joinedBreaks().empty(), c.joins) << c.before;
    }
}

TEST(TextDiff, JoinedBreaksPointAtEachRemovedBreak)
{
    // Old offsets: the CR LF after a sits at 3 and is 2 long, the LF after b at 8, the CR after c
    // at 12. In "a b c d" the blanks that take their place sit at new offsets 1, 3 and 5.
    const TextDiff diff("> a\r\n> b\n> c\rd\r\n\r\ne\n", "a b c d\r\n\r\ne\n");
    std::vector<std::vector<std::size_t>> found;
    for (const tersa::diff::JoinedBreak& joined : diff.joinedBreaks())
        found.push_back({joined.oldOffset, joined.oldLength, joined.newOffset});
    // CR LF after a, LF after b, CR after c; the blank line between paragraphs stays.
    EXPECT_EQ(found, (std::vector<std::vector<std::size_t>>{{3, 2, 1}, {8, 1, 3}, {12, 1, 5}}));
}

TEST(TextDiff, UnchangedLinesStayOutOfTheBlocks)
{
    // Old lines are 0 keep, 1 and 2 quoted, 3 and 4 keep, 5 quoted; new lines are 0 keep, 1 "a b",
    // 2 and 3 keep, 4 "c". The keep lines between stay outside both blocks.
    const TextDiff diff("keep\n> a\n> b\nkeep\nkeep\n> c\n", "keep\na b\nkeep\nkeep\nc\n");
    ASSERT_EQ(diff.blocks().size(), 2u);
    const auto& first = diff.blocks()[0];
    const auto& second = diff.blocks()[1];
    EXPECT_EQ((std::vector<std::size_t>{first.oldFirst, first.oldCount, first.newFirst, first.newCount}),
              (std::vector<std::size_t>{1, 2, 1, 1}));
    EXPECT_EQ((std::vector<std::size_t>{second.oldFirst, second.oldCount, second.newFirst, second.newCount}),
              (std::vector<std::size_t>{5, 1, 4, 1}));
    EXPECT_EQ(diff.oldLineOffset(5), 23u);
    EXPECT_EQ(diff.newLineOffset(4), 19u);
}

TEST(TextDiff, ABlankLinePairedFarAwayDoesNotHideTheWordsOfAJoinedPassage)
{
    // Every quoted line changes and a single blank line is common: paired with
    // the first blank line of the result, it would leave the whole passage
    // removed and all of its paragraphs inserted, their words never compared.
    const std::string before = "Hi,\n\n> > one two\n> > three\n> >\n> > four five\n>\n> six\n> seven\n\nBye\n";
    const std::string after = "Hi,\n\none two three\n\nfour five\n\nsix seven\n\nBye\n";
    const TextDiff diff(before, after);
    expectRebuilds(before, after, "passage");
    std::string inserted;
    for (const Change& change : diff.changes())
        inserted += diff.after().substr(change.newOffset, change.newLength);
    // With only blanks and breaks coming in, every word of the passage was paired with its old
    // copy.
    EXPECT_EQ(inserted.find_first_not_of(" \n"), std::string::npos) << "only blanks and breaks come in: " << inserted;
}
