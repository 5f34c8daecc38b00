/*
 * Tests FormatEightyColumns, which rewrites text in place so that lines stay within 80 columns. It
 * breaks at the last space that fits, swallows spaces at a break and cuts words longer than a
 * line. Every table case goes through expectFormats, which runs it once with no spare capacity and
 * once with plenty, and both results must match. Further tests pin how an allowance limits the
 * breaks and how inserted breaks copy the text's first line break.
 */
#include "FormatEightyColumns.h"

#include <gtest/gtest.h>

using namespace tersa;

namespace {

// Concatenates n copies of s; n = 0 gives an empty string.
std::string times(std::size_t n, const std::string& s)
{
    std::string out;
    for (std::size_t i = 0; i < n; ++i)
        out += s;
    return out;
}

// Builds space-separated words of the given lengths, each made of one letter, taking a, b, c and
// so on in turn; {2, 3} gives "aa bbb".
std::string words(std::initializer_list<std::size_t> lengths)
{
    std::string out;
    char letter = 'a';
    for (std::size_t n : lengths) {
        if (!out.empty())
            out += ' ';
        out += std::string(n, letter++);
    }
    return out;
}

struct Case
{
    const char* name;
    std::string input;
    std::string expected;
};

// Formats in a fresh buffer and, with spare capacity, in place: both must agree.
void expectFormats(const Case& c)
{
    // shrink_to_fit asks to drop spare capacity, so any inserted break has to grow the string.
    std::string tight = c.input;
    tight.shrink_to_fit();
    FormatEightyColumns(tight);
    EXPECT_EQ(tight, c.expected) << c.name;
    std::string roomy = c.input;
    roomy.reserve(2 * roomy.size() + 16);
    FormatEightyColumns(roomy);
    EXPECT_EQ(roomy, c.expected) << c.name << " (in place)";
}

// Splits only at CR LF, so a lone CR or LF counts inside a line's length; text ending in CR LF
// gives a final 0, and empty text gives {0}.
std::vector<std::size_t> lineLengths(const std::string& text)
{
    std::vector<std::size_t> lengths;
    std::size_t start = 0;
    for (std::size_t pos; (pos = text.find("\r\n", start)) != std::string::npos; start = pos + 2)
        lengths.push_back(pos - start);
    lengths.push_back(text.size() - start);
    return lengths;
}

} // namespace

TEST(FormatEightyColumns, WorkedExamples)
{
    const std::string word = "word";
    // In "thirty words" each word takes 4 columns: 16 words with their spaces fill 79 columns and
    // a 17th would end at 84, so the space after the 16th becomes the break and 14 words remain.
    // In the second case the three spaces run past column 80 into the existing break, so they go
    // and a break is inserted before it, leaving an empty line.
    const Case cases[] = {
        {"thirty words", times(29, word + " ") + word + "\r\n",
         times(15, word + " ") + word + "\r\n" + times(13, word + " ") + word + "\r\n"},
        {"spaces across column 80 reach the break", std::string(79, 'x') + "   \r\nnext",
         std::string(79, 'x') + "\r\n\r\nnext"},
        {"hard break", std::string(100, 'y'), std::string(80, 'y') + "\r\n" + std::string(20, 'y')},
        {"allowance below zero", "a " + std::string(100, 'L'),
         "a\r\n" + std::string(80, 'L') + "\r\n" + std::string(20, 'L')},
        {"overflowing spaces go", std::string(85, ' ') + "abc", std::string(80, ' ') + "\r\nabc"},
    };
    for (const Case& c : cases)
        expectFormats(c);
}

TEST(FormatEightyColumns, StopsWhenTheAllowanceIsExactlyUsed)
{
    // Five breaks go in: a hard break inside each 85-byte word and one in place of the space after
    // its remaining 5 bytes. The last line keeps 96 bytes (5 c's, " dd e ", 85 f's) because the
    // pass stops once its allowance is exactly used.
    std::string text = words({85, 85, 85, 2, 1, 85});
    ASSERT_EQ(text.size(), 348u);
    FormatEightyColumns(text);
    EXPECT_EQ(lineLengths(text), (std::vector<std::size_t>{80, 5, 80, 5, 80, 96}));

    // Below zero the pass goes on: 8, 7, 5, 4, 2, 1, -1, then the break that swallows
    // three spaces brings it back to exactly 0 and the last line keeps its 86 bytes.
    std::string back = words({32, 84, 94, 84}) + "   " + std::string(86, 'e');
    ASSERT_EQ(back.size(), 386u);
    FormatEightyColumns(back);
    EXPECT_EQ(lineLengths(back), (std::vector<std::size_t>{32, 80, 4, 80, 14, 80, 4, 86}));
}

TEST(FormatEightyColumns, EdgeCases)
{
    // In "two spaces swallowed" the spaces at columns 71 and 72 give way to one break, because the
    // 20 b's would end at column 92. In "lone LF resets the column" the third line is counted from
    // after the LF, so 60 x's, a space and 30 y's reach column 91 and break at the space.
    const Case cases[] = {
        {"80 columns stay", std::string(80, 'x') + "\r\n", std::string(80, 'x') + "\r\n"},
        {"81 columns break", std::string(81, 'x') + "\r\n", std::string(80, 'x') + "\r\nx\r\n"},
        {"long word cut every 80", std::string(250, 'z'),
         std::string(80, 'z') + "\r\n" + std::string(80, 'z') + "\r\n" + std::string(80, 'z') + "\r\n"
             + std::string(10, 'z')},
        {"tabs count one column", std::string(81, '\t') + "\r\n", std::string(80, '\t') + "\r\n\t\r\n"},
        {"short text unchanged", std::string(79, 'q'), std::string(79, 'q')},
        {"short lines unchanged", std::string(70, 'x') + "\r" + std::string(70, 'x') + "\n" + std::string(70, 'x'),
         std::string(70, 'x') + "\r" + std::string(70, 'x') + "\n" + std::string(70, 'x')},
        {"trailing spaces at the end of the text", std::string(80, 'x') + "  ", std::string(80, 'x') + "\r\n"},
        {"only indentation before the word: nothing removed", "   " + std::string(100, 'w'),
         "   \r\n" + std::string(100, 'w')},
        {"only space at the line start: hard break", " " + std::string(100, 'w'),
         " " + std::string(79, 'w') + "\r\n" + std::string(21, 'w')},
        {"two spaces swallowed, allowance unchanged",
         std::string(70, 'a') + "  " + std::string(20, 'b') + "\r\n" + std::string(100, 'c'),
         std::string(70, 'a') + "\r\n" + std::string(20, 'b') + "\r\n" + std::string(80, 'c') + "\r\n"
             + std::string(20, 'c')},
        {"lone LF resets the column",
         std::string(60, 'x') + "\r\n" + std::string(60, 'x') + "\n" + std::string(60, 'x') + " "
             + std::string(30, 'y'),
         std::string(60, 'x') + "\r\n" + std::string(60, 'x') + "\n" + std::string(60, 'x') + "\r\n"
             + std::string(30, 'y')},
        {"NUL counts as a column", std::string(81, '\0'), std::string(80, '\0') + "\r\n" + std::string(1, '\0')},
    };
    for (const Case& c : cases)
        expectFormats(c);
}

// The inserted break copies the text's first break; the decisions stay those of CR LF text.
TEST(FormatEightyColumns, InsertedBreaksFollowTheDocumentStyle)
{
    const std::string a70 = std::string(70, 'a'), b20 = std::string(20, 'b'), c100 = std::string(100, 'c');
    const std::string c80 = std::string(80, 'c'), c20 = std::string(20, 'c');
    // In the mixed cases the text's other breaks stay as they are; only inserted breaks copy the
    // first one.
    const std::vector<Case> cases = {
        {"CR LF text", a70 + " " + b20 + "\r\n" + c100, a70 + "\r\n" + b20 + "\r\n" + c80 + "\r\n" + c20},
        {"LF text", a70 + " " + b20 + "\n" + c100, a70 + "\n" + b20 + "\n" + c80 + "\n" + c20},
        {"CR text", a70 + " " + b20 + "\r" + c100, a70 + "\r" + b20 + "\r" + c80 + "\r" + c20},
        {"no break at all: CR LF", c100, c80 + "\r\n" + c20},
        {"mixed: the first break decides", a70 + " " + b20 + "\n" + c100 + "\r\n",
         a70 + "\n" + b20 + "\n" + c80 + "\n" + c20 + "\r\n"},
        {"mixed, CR first", a70 + " " + b20 + "\r" + c100 + "\n", a70 + "\r" + b20 + "\r" + c80 + "\r" + c20 + "\n"},
        // Spaces across column 80 reach an LF: a lone CR there would merge with it.
        {"CR text, inserted CR before an LF", "x\r" + std::string(79, 'x') + "   \nnext",
         "x\r" + std::string(79, 'x') + "\r\n\nnext"},
        {"CR text, inserted CR before a CR", "x\r" + std::string(79, 'x') + "   \rnext",
         "x\r" + std::string(79, 'x') + "\r\rnext"},
    };
    for (const Case& c : cases)
        expectFormats(c);
}

TEST(FormatEightyColumns, BreakStyleDoesNotChangeTheAllowance)
{
    // 300 hard-broken columns allow 7 breaks whatever their length; LF text stops at the same place.
    std::string crLf = std::string(600, 'q');
    std::string lf = crLf;
    FormatEightyColumns(crLf);
    // The leading LF makes LF the first break, so inserted breaks become LF. It also ends a line,
    // so the 600 q's start at column 1 as in the CR LF run.
    lf = "\n" + lf;
    FormatEightyColumns(lf);
    std::string expected = crLf;
    // Each search restarts from the beginning, and the loop ends because every replacement removes
    // one CR LF pair.
    for (std::size_t pos; (pos = expected.find("\r\n")) != std::string::npos;)
        expected.replace(pos, 2, "\n");
    EXPECT_EQ(lf.substr(1), expected);
}
