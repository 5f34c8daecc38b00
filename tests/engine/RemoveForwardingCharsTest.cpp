/*
 * Checks RemoveForwardingChars against tables of inputs and expected outputs. The function strips
 * the leading run of forwarding characters and whitespace from each line, in place. The first test
 * uses the default forwarding set from the shared test rules. The second builds sets with setOf to
 * probe edge cases. Each case cleans a copy of its input and names itself in any failure.
 */
#include "RemoveForwardingChars.h"

#include "EngineTestRules.h"

#include <gtest/gtest.h>

using namespace tersa;
using namespace std::string_literals;

namespace {

struct Case
{
    const char* name;
    std::string input;
    std::string expected;
};

// An empty string leaves the set empty, which the "empty set keeps everything" case relies on.
CharSet<char> setOf(const std::string& chars)
{
    CharSet<char> set;
    for (char c : chars)
        set.add(c);
    return set;
}

} // namespace

TEST(RemoveForwardingChars, DefaultSet)
{
    // A line made only of forwarding characters loses them and keeps its break. A last line that
    // has no break vanishes. Everything after the first other character stays: "> > Hello > there"
    // keeps its inner "> ".
    const Case cases[] = {
        {"worked example", "> Hello\r\n>> there  \r\n> \r\n>\r\n> > From: x\r\n",
         "Hello\r\nthere  \r\n\r\n\r\nFrom: x\r\n"},
        {"only the leading run goes", "> > Hello > there", "Hello > there"},
        {"indentation goes", " \t  indented\r\n", "indented\r\n"},
        {"no line break: one line", ">> just one line", "just one line"},
        {"forwarding-only last line disappears", "a\r\n> > ", "a\r\n"},
        {"lone CR and lone LF end lines", "> a\r> b\n> c", "a\rb\nc"},
        {"LF CR is two breaks", "> a\n\r> b", "a\n\rb"},
        {"trailing characters stay", "x >\t\r\n", "x >\t\r\n"},
        {"empty text", "", ""},
        {"NUL is ordinary text", "> \0a\r\n>\0"s, "\0a\r\n\0"s},
        {"a dropped line's break joins a lone CR", "a\r>\nb", "a\r\nb"},
    };
    for (const Case& c : cases) {
        // RemoveForwardingChars rewrites its argument, so each case works on a copy and the table
        // stays intact.
        std::string text = c.input;
        RemoveForwardingChars(text, test::defaultForwarding());
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(RemoveForwardingChars, UnusualSets)
{
    const struct
    {
        const char* name;
        std::string set;
        std::string input;
        std::string expected;
    } cases[] = {
        {"empty set keeps everything", "", "> a\r\n>\r\n", "> a\r\n>\r\n"},
        {"CR in the set drops the line with its CR LF", ">\r", "> a\r\n>>\r\n\r\nb", " a\r\nb"},
        {"CR in the set keeps a line that has text", ">\r", ">x\r\n", "x\r\n"},
        {"LF in the set drops LF lines only", ">\n", ">\n>\r\nc", "\r\nc"},
        {"LF in the set leaves CR LF lines", "\n", "\r\n\n", "\r\n"},
        {"value 0 matches nothing", "\0>"s, "\0>a\r\n>\0"s, "\0>a\r\n\0"s},
        {"bytes above 0x7F", "\xA0\xBB", "\xA0\xBB\xBBtext\r\n", "text\r\n"},
    };
    for (const auto& c : cases) {
        std::string text = c.input;
        RemoveForwardingChars(text, setOf(c.set));
        EXPECT_EQ(text, c.expected) << c.name;
    }
}
