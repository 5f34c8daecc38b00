/*
 * Tests the structure-keeping mode of the cleaning pipeline. In this mode, forwarding removal and
 * paragraph reconstruction keep quote levels apart and leave verbatim blocks, signatures, lists
 * and similar lines alone, and they may keep one normalised marker per level. Most cases go
 * through expectCleans. It runs CleanText on bytes and checks the exact output. It then checks
 * that only whitespace, '>' and marker initials changed. Finally it repeats the run on the text
 * widened through Windows-1252 to check that code points agree. Other tests cover format=flowed,
 * the task switches, random mixtures, FormatStructured's wrapping and classifyLine agreement.
 */
#include "Pipeline.h"

#include "EngineTestRules.h"
#include "FormatStructured.h"
#include "LineKind.h"

#include <gtest/gtest.h>

#include <random>

using namespace tersa;

namespace {

struct Case
{
    const char* name;
    std::string input;
    std::string expected;
};

// Turns structure keeping on over the default rules. Markers default to removal, and only the Keep
// tests pass QuoteMarkers::Keep.
CleanRules<char> structureRules(QuoteMarkers markers = QuoteMarkers::Remove)
{
    CleanRules<char> rules = defaultCleanRules();
    rules.structure.keepStructure = true;
    rules.structure.quoteMarkers = markers;
    return rules;
}

// Forwarding removal and paragraph reconstruction on, the third task off; clean() and expectCleans
// always use this combination.
const Tasks kForwardAndReconstruct{true, true, false};

// Takes the text by value, so CleanText rewrites a copy and the caller's input stays as it was.
std::string clean(std::string text, const CleanRules<char>& rules)
{
    CleanText(text, kForwardAndReconstruct, rules);
    return text;
}

// Everything but whitespace and '>' is kept in order; only initials of `AB>` markers may go.
::testing::AssertionResult onlyMarkersAndWhitespaceChanged(const std::string& in, const std::string& out)
{
    // Drops spaces, tabs, CR, LF and '>', leaving the content that must come through in order.
    const auto strip = [](const std::string& s) {
        std::string kept;
        for (char c : s) {
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>')
                kept.push_back(c);
        }
        return kept;
    };
    const std::string a = strip(in), b = strip(out);
    // Matches the stripped input as a subsequence of the stripped output. An input character
    // either matches the next output character or, if it is a letter, counts as a dropped marker
    // initial; any other mismatch fails. Example: "AB> one" strips to "ABone" and the output "one"
    // to "one". A and B are skipped as letters, then o, n and e match.
    std::size_t j = 0;
    for (char c : a) {
        if (j < b.size() && b[j] == c)
            ++j;
        else if (!std::isalpha(static_cast<unsigned char>(c)))
            return ::testing::AssertionFailure() << "changed '" << c << "' in: " << in;
    }
    // Output characters left unmatched after the walk were added by the cleaner.
    if (j != b.size())
        return ::testing::AssertionFailure() << "added characters: " << out;
    return ::testing::AssertionSuccess();
}

void expectCleans(const std::vector<Case>& cases, const CleanRules<char>& rules)
{
    for (const Case& c : cases) {
        const std::string out = clean(c.input, rules);
        EXPECT_EQ(out, c.expected) << c.name;
        EXPECT_TRUE(onlyMarkersAndWhitespaceChanged(c.input, out)) << c.name;
        // Code points give what bytes give.
        std::u32string wide = cp1252ToU32(c.input);
        // cp1252ToU32 gives each byte its code point, so the widened rules see the same characters
        // and must give the widened expected output.
        CleanText(wide, kForwardAndReconstruct, widenRules(rules));
        EXPECT_EQ(wide, cp1252ToU32(c.expected)) << c.name << " (code points)";
    }
}

} // namespace

TEST(StructuredClean, QuoteLevelsAreNeverJoined)
{
    // Lines of one level join, and each change of level adds a blank line. In the first case,
    // levels 1, 2 and 0 give three paragraphs. The last case shows that the blank separator takes
    // the text's CR LF.
    expectCleans(
        {
            {"levels get a blank line between them", "> one\n> two\n>> deeper\n>> still\nmine\n",
             "one two\n\ndeeper still\n\nmine\n"},
            {"spaces between markers do not count", "> > a\n>> b\n", "a b\n"},
            {"initials style", "AB> one\nAB> two\n", "one two\n"},
            {"a client-wrapped piece joins the line it continues",
             "> This quoted line was wrapped by\nthe client\n> and goes on here.\n",
             "This quoted line was wrapped by the client and goes on here.\n"},
            {"separator in the text's own break style", "> a\r\nb\r\n", "a\r\n\r\nb\r\n"},
        },
        structureRules());
}

TEST(StructuredClean, VerbatimBlocksKeepTheirLines)
{
    // Code, indented blocks, patches, columns, diffstats, diagrams and list footers keep their
    // breaks; only quoting is removed. After "-- " the lines stay apart until the quote level
    // changes. There the quoted text starts a new, joined paragraph.
    expectCleans(
        {
            {"code", "Try this\nif (x) {\nreturn y;\n}\nand see\n", "Try this\nif (x) {\nreturn y;\n}\nand see\n"},
            {"indented block", "Run it as\n    make all\n    make check\nthen\n",
             "Run it as\n    make all\n    make check\nthen\n"},
            {"quoted indentation stays", ">     x = f(y)\n>     z = g(x)\n", "    x = f(y)\n    z = g(x)\n"},
            {"patch", "diff --git a/f b/f\n--- a/f\n+++ b/f\n@@ -1 +1 @@\n-old line\n+new line\n context\n",
             "diff --git a/f b/f\n--- a/f\n+++ b/f\n@@ -1 +1 @@\n-old line\n+new line\n context\n"},
            {"columns", "name   size\nfoo    12\n", "name   size\nfoo    12\n"},
            {"diffstat", " src/a.c | 12 ++--\n src/b.c | 3 +\n", " src/a.c | 12 ++--\n src/b.c | 3 +\n"},
            {"diagram", "client\n  |\n  v\n+---+\n|srv|\n+---+\n", "client\n  |\n  v\n+---+\n|srv|\n+---+\n"},
            {"signature to the end of its level", "Bye now\n-- \nJohn Smith\nAcme Inc\n> quoted\n> text\n",
             "Bye now\n-- \nJohn Smith\nAcme Inc\n\nquoted text\n"},
            {"list footer", "text\n______________\nlist mailing list\nlist@example.org\n",
             "text\n______________\nlist mailing list\nlist@example.org\n"},
        },
        structureRules());
}

TEST(StructuredClean, LineRules)
{
    // Attributions, message separators, closings, underlines, list items, lone URLs and "Name:
    // value" fields keep their breaks. Text after an underline and the wrapped continuation of a
    // list item still join.
    expectCleans(
        {
            {"attribution stands alone", "Hi,\nOn Mon, Jan 1, Bob wrote:\n> quoted\n",
             "Hi,\nOn Mon, Jan 1, Bob wrote:\n\nquoted\n"},
            {"other attributions",
             "Bob writes:\nyes\nBob schrieb:\nja\nBob a \xE9"
             "crit :\noui\n",
             "Bob writes:\nyes\nBob schrieb:\nja\nBob a \xE9"
             "crit :\noui\n"},
            {"original message", "see below\n-----Original Message-----\nFrom: Bob\n",
             "see below\n-----Original Message-----\nFrom: Bob\n"},
            {"closing keeps the name apart", "Thanks,\nJohn\n", "Thanks,\nJohn\n"},
            {"underline stays under its heading", "intro text\nTitle\n=====\nbody text\nmore\n",
             "intro text\nTitle\n=====\nbody text more\n"},
            {"list items", "items\n+ one\n\x95 two\no three\n4) four\n(a) five\n[6] six\n",
             "items\n+ one\n\x95 two\no three\n4) four\n(a) five\n[6] six\n"},
            {"a list item's wrapped text still joins", "+ one item that\ngoes on\n", "+ one item that goes on\n"},
            {"lone URL", "See\nhttp://example.com/a\nfor more\n", "See\nhttp://example.com/a\nfor more\n"},
            {"fields", "Name: Bob\nRole: Admin\n", "Name: Bob\nRole: Admin\n"},
            {"prose still joins", "This is a\nwrapped paragraph\nof text\n", "This is a wrapped paragraph of text\n"},
        },
        structureRules());
}

TEST(StructuredClean, QuoteMarkersKept)
{
    // The result is written over the text while it fits; here it outgrows the
    // room the dropped markers left, and must go on elsewhere intact.
    const std::string own = "a line of the sender, longer than forty characters.\n";
    // Three short four-level lines collapse to ">>>> a a a". Each ">x" after a long unquoted line
    // becomes its own "> x" paragraph with blank lines around it. The added spaces and blank lines
    // make the result longer than the input, which the assert confirms before the cases run.
    std::string growing = "> > > > a\n> > > > a\n> > > > a\n\n";
    std::string grown = ">>>> a a a\n\n";
    for (int i = 0; i < 8; ++i) {
        growing += own + ">x\n";
        grown += own + "\n> x\n" + (i < 7 ? "\n" : "");
    }
    ASSERT_GT(grown.size(), growing.size());
    // In the first case, ">>a" and "> > b" are both level two and join as ">> a b". The separator
    // before level one and the empty quoted line both come out as a bare ">".
    expectCleans(
        {
            {"one marker per level, normalised", ">>a\n> > b\n> c\n>\n> d\n", ">> a b\n>\n> c\n>\n> d\n"},
            {"unquoted text has none", "me\n> you\n", "me\n\n> you\n"},
            {"longer than the input", growing, grown},
        },
        structureRules(QuoteMarkers::Keep));
}

TEST(StructuredClean, FormatFlowed)
{
    CleanRules<char> rules = structureRules();
    // With flowed on, a trailing space marks a soft break that joins even after a full stop, while
    // lines without one keep their breaks. Quoted lines still follow the ordinary joining rules.
    rules.structure.flowed = true;
    expectCleans(
        {
            {"soft breaks join, hard breaks stay", "soft \nbreak\nhard\nbreak.\n", "soft break\nhard\nbreak.\n"},
            {"soft break joins past the punctuation rule", "end. \nnext\n", "end. next\n"},
            {"quoted lines follow the classic rules", "> quoted\n> text\n", "quoted text\n"},
            {"space stuffing goes", "a \n From here\n", "a From here\n"},
            {"signature separator is no soft break", "x\n-- \nSig\n", "x\n-- \nSig\n"},
        },
        rules);
    // With flowedDelSp the space before a soft break goes too, so the pieces join with no space.
    // Here the space follows a byte above 0x7F.
    rules.structure.flowedDelSp = true;
    EXPECT_EQ(clean("long\xE9 \nword\n", rules), "long\xE9word\n");
}

TEST(StructuredClean, TasksDecideWhatRuns)
{
    // Without forwarding removal the markers stay at line starts, and the levels still keep apart.
    std::string text = "> one\n> two\n>> three\n>>   kept();\n";
    // Markers stay without forwarding removal, yet the level change still gets a blank line. The
    // marked line followed by indentation is kept as code.
    CleanText(text, Tasks{false, true, false}, structureRules());
    EXPECT_EQ(text, "> one two\n\n>> three\n>>   kept();\n");
    // Without reconstruction the run is the classic one.
    text = "> one\n>> two\n";
    // With reconstruction off the structure settings change nothing, and each line stays separate.
    CleanText(text, Tasks{true, false, false}, structureRules());
    EXPECT_EQ(text, "one\ntwo\n");
}

TEST(StructuredClean, RandomMixturesChangeOnlyMarkersAndWhitespace)
{
    const std::vector<std::string> pieces = {"> one\n",
                                             ">> two\n",
                                             "AB> x\n",
                                             "\n",
                                             "  code();\n",
                                             "if (a) {\n",
                                             "-- \n",
                                             "Thanks,\n",
                                             "http://a.b/c\n",
                                             "On Mon Bob wrote:\n",
                                             "===\n",
                                             "- item\n",
                                             "Name: v\n",
                                             "plain prose\n",
                                             "diff --git a b\n",
                                             "+added\n",
                                             "a\tb\n",
                                             "\r\n",
                                             "end. \n",
                                             "x\r",
                                             ">\n",
                                             "> > \n"};
    // The fixed seed makes the 400 rounds repeatable. Each round joins 0 to 11 random pieces and
    // runs both marker settings. It alternates flowed, turns paragraph formatting on every third
    // round and checks only the marker-and-whitespace rule.
    std::mt19937 random(7);
    for (int round = 0; round < 400; ++round) {
        std::string input;
        for (int n = random() % 12; n > 0; --n)
            input += pieces[random() % pieces.size()];
        for (QuoteMarkers markers : {QuoteMarkers::Remove, QuoteMarkers::Keep}) {
            CleanRules<char> rules = structureRules(markers);
            rules.structure.flowed = round % 2;
            rules.paragraphFormatting = round % 3 == 0;
            ASSERT_TRUE(onlyMarkersAndWhitespaceChanged(input, clean(input, rules)));
        }
    }
}

TEST(StructuredFormat, EightyColumnsNeverSplitAWord)
{
    // These inputs run past 80 columns, so wrapping must act. The URL moves to its own line rather
    // than being split, and the code line is left alone. For the 21 words, ">> " plus fifteen
    // words is 77 columns and a sixteenth would reach 82. So the wrap falls there and repeats ">>
    // ", while "AB> " continues as a plain "> ".
    const std::string url = "http://example.com/" + std::string(90, 'u');
    const std::string code = "int x = " + std::string(90, 'c') + ";";
    const std::string words = [] {
        std::string s;
        for (int i = 0; i < 20; ++i)
            s += "word ";
        return s + "end";
    }();
    const std::vector<Case> cases = {
        {"a long word stands alone", "see " + url + " ok\n", "see\n" + url + "\nok\n"},
        {"code is never re-wrapped", code + "\n", code + "\n"},
        {"prefix repeated on every line", ">> " + words + "\r\n",
         ">> word word word word word word word word word word word word word word word\r\n>> word word word word word "
         "end\r\n"},
        {"initials are not repeated", "AB> " + words + "\n",
         "AB> word word word word word word word word word word word word word word word\n> word word word word word "
         "end\n"},
        {"short lines stay", "short\n", "short\n"},
        {"signature lines stay", "-- \n" + words + "\n", "-- \n" + words + "\n"},
    };
    for (const Case& c : cases) {
        std::string text = c.input;
        // FormatStructured rewrites the text in place.
        FormatStructured(text);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(StructuredClean, OffIsTheClassicRun)
{
    const std::string mail = "> one\n>> two\n    code();\nThanks,\nBob\n" + std::string(100, 'w') + " x\n";
    // With keepStructure left off, the marker and flowed settings must have no effect, with
    // paragraph formatting both off and on.
    for (int format : {0, 1}) {
        CleanRules<char> classic = defaultCleanRules();
        classic.paragraphFormatting = format;
        CleanRules<char> off = classic;
        off.structure.quoteMarkers = QuoteMarkers::Keep; // ignored while the mode is off
        off.structure.flowed = true;
        EXPECT_EQ(clean(mail, off), clean(mail, classic));
    }
}

TEST(LineKind, BytesAndCodePointsAgreeAtEveryLength)
{
    // Byte text is judged sixteen bytes at a time: runs of spaces, " | " and the
    // counts of letters and drawing characters must come out the same wherever
    // they fall against those blocks, and at any line length.
    // Mostly letters, so that one odd character decides, or about as many
    // drawing characters as letters; a tab now and then.
    const std::string alphabets[] = {"aaaaaaaaaaaaaaaaaa   |-=+b1.\xE9_/*>", "aaaa b1\xE9 |-=+_/*>.,"};
    std::mt19937 random(11);
    for (int round = 0; round < 4000; ++round) {
        const std::string& alphabet = alphabets[round % 2];
        // Lines of 0 to 89 characters from one of two alphabets, with a tab about once in 500
        // characters. Each is classified as bytes and as code points at indents 0 and 1, and the
        // results must match.
        std::string line(static_cast<std::size_t>(random() % 90), ' ');
        for (char& c : line)
            c = random() % 500 == 0 ? '\t' : alphabet[random() % alphabet.size()];
        const std::u32string wide = cp1252ToU32(line);
        for (std::size_t indent : {0, 1}) {
            ASSERT_EQ(classifyLine(line.data(), line.data() + line.size(), indent),
                      classifyLine(wide.data(), wide.data() + wide.size(), indent))
                << '"' << line << '"';
        }
    }
}
