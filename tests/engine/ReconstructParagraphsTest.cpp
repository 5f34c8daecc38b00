/*
 * Tests ReconstructParagraphs, which joins the lines of a paragraph in place. It turns a line
 * break and the spaces around it into one space unless a rule refuses: punctuation ending the
 * previous line, a digit starting the next, or a listed comparison string at its start. Blank
 * lines after the first are kept. Helpers derive rule sets from the defaults, and lower-level
 * tests call ShouldCombineLines and IsAllInSet directly.
 */
#include "ReconstructParagraphs.h"

#include "EngineTestRules.h"

#include <gtest/gtest.h>

using namespace tersa;
using namespace std::string_literals;

namespace {

using Rules = ReconstructRules<char>;

Rules defaults()
{
    return test::defaultReconstructRules();
}

// Clears the three rule flags but keeps their lists, so only whitespace and blank-line handling
// decide the joins.
Rules allRulesOff()
{
    Rules r = defaults();
    r.digitRule = r.punctuationRule = r.compareRule = false;
    return r;
}

// Replaces the whole comparison list, so the default entries no longer refuse anything.
Rules withCompare(const std::string& compare, bool caseSensitive)
{
    Rules r = defaults();
    r.compares = {{compare, caseSensitive}};
    return r;
}

Rules withPunctuation(char c)
{
    Rules r = defaults();
    r.punctuation.add(c);
    return r;
}

struct Case
{
    const char* name;
    std::string input;
    std::string expected;
    // Rows that give no rules use the defaults.
    Rules rules = defaults();
};

void expectReconstructs(const Case& c)
{
    std::string text = c.input;
    ReconstructParagraphs(text, c.rules);
    EXPECT_EQ(text, c.expected) << c.name;
}

} // namespace

TEST(ReconstructParagraphs, WorkedExamples)
{
    // Trace: "Hello" and "world." join with one space. "world." ends in punctuation, so the break
    // before "Next para" stays, and the blank line is kept. In the last case a lone LF and a lone
    // CR are both joined, while the LF after "c\r\n" leaves a blank line and stays.
    const Case cases[] = {
        {"sentence end and blank line", "Hello\r\nworld.\r\nNext para\r\n\r\nNew.\r\n",
         "Hello world.\r\nNext para\r\n\r\nNew.\r\n"},
        {"headers, case, list items and the final part", "Hi\r\n  From: Bob\r\nfrom: x\r\n1. a\r\n  2. b\r\nend",
         "Hi From: Bob\r\nfrom: x\r\n1. a\r\n2. b end"},
        {"blank first line disappears", "\r\nHello\r\nworld.\r\n", "Hello world.\r\n"},
        {"trailing and leading spaces become one", "abc   \r\n   def\r\n", "abc def\r\n"},
        {"blank line keeps its spaces", "line one\r\n   \r\nline two\r\nthree", "line one\r\n   \r\nline two three"},
        {"first line keeps its indentation", "   Hello\r\n   world.\r\n", "   Hello world.\r\n"},
        {"quote, dash line and signature", "Dear Bob,\r\nthanks, \"for\"\r\nall - really\r\n-- \r\nsig\r\n",
         "Dear Bob, thanks, \"for\"\r\nall - really\r\n-- \r\nsig\r\n"},
        {"lone CR and lone LF", "a\nb\rc\r\n\nd", "a b c\r\n\nd"},
    };
    for (const Case& c : cases)
        expectReconstructs(c);
}

TEST(ReconstructParagraphs, EdgeCases)
{
    // '/' and ':' sit just below '0' and just above '9', so their lines are joined. "Subj" is
    // shorter than "Subject:", so the entry cannot match. "X:\r" matches only because the
    // comparison reads on into the line's CR.
    const Case cases[] = {
        {"no line break: unchanged", "  one line  ", "  one line  "},
        {"trailing spaces stay before a refused line", "end.  \r\nNext\r\n", "end.  \r\nNext\r\n"},
        {"blank lines are all kept", "a\r\n\r\n\r\nb\r\nc", "a\r\n\r\n\r\nb c"},
        {"refused line after a blank first line", "\r\n1. x\r\n", "\r\n1. x\r\n"},
        {"blank first line of spaces and tabs", " \t \r\n  Hello\r\nworld", "Hello world"},
        {"final part of spaces is kept", "a\r\n   ", "a\r\n   "},
        {"final part is joined", "a\r\nb", "a b"},
        {"digit rule looks past tabs", "a\r\n\t7 b\r\n", "a\r\n7 b\r\n"},
        {"digits are 0 to 9, not the bytes beside them", "a\r\n9 b\r\n/ c\r\n0 d\r\n: e", "a\r\n9 b / c\r\n0 d : e"},
        {"leading tabs go when joined", "a\r\n\t\tb\r\n", "a b\r\n"},
        {"entry longer than the line is skipped", "a\r\nSubj", "a Subj", withCompare("Subject:", false)},
        {"comparison includes break characters", "a\r\nX:\r\n", "a\r\nX:\r\n", withCompare("X:\r", true)},
        {"comparison sees indentation", "a\r\n To: b\r\n", "a To: b\r\n"},
        {"empty comparison string refuses every join", "a\r\nb\r\nc", "a\r\nb\r\nc", withCompare("", false)},
        {"case-sensitive entry", "a\r\nfrom: x\r\nFrom: y", "a from: x\r\nFrom: y", withCompare("From:", true)},
        {"Windows-1252 upper case", "a\r\n\xC9T\xC9: x\r\n\x9F!", "a\r\n\xC9T\xC9: x \x9F!",
         withCompare("\xE9t\xE9:", false)},
        {"0xFF upper-cases to 0x9F", "a\r\n\x9Fx", "a\r\n\x9Fx", withCompare("\xFF", false)},
        {"all rules off", "1. a\r\nFrom: b.\r\n- c\r\n\r\nd\r\ne", "1. a From: b. - c\r\n\r\nd e", allRulesOff()},
        {"NUL is text, not whitespace", "a\0\r\n\0b"s, "a\0 \0b"s},
        {"punctuation of value 0 matches nothing", "a\0\r\nb"s, "a\0 b"s, withPunctuation('\0')},
        {"punctuation scan stops at the buffer start", "\r\nb", "\r\nb", withPunctuation('\r')},
        {"lines of whitespace only around a join", "a \t\r\n \t\r\nb", "a \t\r\n \t\r\nb"},
        {"empty text", "", ""},
    };
    for (const Case& c : cases)
        expectReconstructs(c);
}

TEST(ReconstructParagraphs, ShouldCombineLinesRefusesMissingArguments)
{
    const std::string text = "abc\r\ndef";
    const char* b = text.data();
    const Rules rules = allRulesOff();
    // The arguments are the buffer start, the first line's end, the next line's start and here the
    // count of characters from that start to the text's end: 0, 3, 5 and 3 for "abc\r\ndef". A
    // null pointer or a count of 0 refuses the join.
    EXPECT_TRUE(ShouldCombineLines(b, b + 3, b + 5, 3, rules));
    EXPECT_FALSE(ShouldCombineLines<char>(nullptr, b + 3, b + 5, 3, rules));
    EXPECT_FALSE(ShouldCombineLines<char>(b, nullptr, b + 5, 3, rules));
    EXPECT_FALSE(ShouldCombineLines<char>(b, b + 3, nullptr, 3, rules));
    EXPECT_FALSE(ShouldCombineLines(b, b + 3, b + 5, 0, rules));
}

TEST(ReconstructParagraphs, ShouldCombineLinesRuleByRule)
{
    const std::string text = "end.\r\n  42\r\n";
    const char* b = text.data();
    Rules rules = allRulesOff();
    // With every flag off the join is allowed, and each rule alone refuses it: "end." ends in
    // punctuation, "  42" has a digit past its spaces, and the entry "  4" matches the line start,
    // indentation included.
    EXPECT_TRUE(ShouldCombineLines(b, b + 4, b + 6, 6, rules));
    rules.punctuationRule = true;
    EXPECT_FALSE(ShouldCombineLines(b, b + 4, b + 6, 6, rules));
    rules = allRulesOff();
    rules.digitRule = true;
    EXPECT_FALSE(ShouldCombineLines(b, b + 4, b + 6, 6, rules));
    rules = allRulesOff();
    rules.compareRule = true;
    rules.compares = {{"  4", true}};
    EXPECT_FALSE(ShouldCombineLines(b, b + 4, b + 6, 6, rules));
    rules.compareRule = false;
    EXPECT_TRUE(ShouldCombineLines(b, b + 4, b + 6, 6, rules));
}

TEST(ReconstructParagraphs, IsAllInSet)
{
    CharSet<char> ws;
    for (char c : {' ', '\t', '\r', '\n'})
        ws.add(c);
    // An empty range counts as all in the set; "\0" is passed with length 1, and NUL is not a
    // member.
    EXPECT_TRUE(IsAllInSet<char>("", 0, ws));
    EXPECT_TRUE(IsAllInSet<char>(" \t\r\n", 4, ws));
    EXPECT_FALSE(IsAllInSet<char>(" x ", 3, ws));
    EXPECT_FALSE(IsAllInSet<char>("\0", 1, ws));
}

TEST(ReconstructParagraphs, LongComparisonListMatchesLikeTheShortOne)
{
    // A thousand entries of many lengths must decide exactly like a scan of them.
    Rules rules = defaults();
    for (int i = 0; i < 1000; ++i)
        rules.compares.push_back({"key" + std::to_string(i) + ":", i % 2 == 0});
    const Case cases[] = {
        {"insensitive entry, other case", "a\r\nKEY13: x\r\n", "a\r\nKEY13: x\r\n", rules},
        {"sensitive entry, other case", "a\r\nKEY12: x\r\n", "a KEY12: x\r\n", rules},
        {"sensitive entry, same case", "a\r\nkey12: x\r\n", "a\r\nkey12: x\r\n", rules},
        {"prefix of an entry", "a\r\nkey99", "a key99", rules},
        {"default entries still count", "a\r\nsent: x", "a\r\nsent: x", rules},
    };
    for (const Case& c : cases)
        expectReconstructs(c);
}
