/*
 * Tests MassReplace, which applies a list of search and replacement entries to text in place.
 * Entries run in list order, and each one scans left to right without overlap and does not search
 * its own insertions. Later entries do see those insertions. An empty search string inserts its
 * replacement once at the start. The other tests cover long text with high bytes, char32_t text
 * and long lists, the last also checked against a plain one-by-one version.
 */
#include "MassReplace.h"

#include "EngineTestRules.h"

#include <gtest/gtest.h>

#include <random>

using namespace tersa;
using namespace std::string_literals;

namespace {

using List = std::vector<Replacement<char>>;

struct Case
{
    const char* name;
    List list;
    std::string input;
    std::string expected;
};

} // namespace

TEST(MassReplace, Cases)
{
    // Traces: "aaaaa" with aa to b replaces bytes 0–1 and 2–3 and leaves the fifth a. In the mixed
    // case a to b turns "ab" into "bb", then bb to X gives "X" and X to Y gives "Y".
    const Case cases[] = {
        {"default list", test::defaultReplacements(), "\x91hi\x92 \x93there\x94 \x95", "'hi' \"there\" \x95"},
        {"empty replacement deletes", {{"ab", ""}}, "xabyab", "xy"},
        {"absent search string", {{"zz", "y"}}, "abc", "abc"},
        {"empty list", {}, "abc", "abc"},
        {"empty search string inserts once at the start", {{"", "X"}}, "abc", "Xabc"},
        {"empty search string on empty text", {{"", "X"}}, "", "X"},
        {"case-sensitive", {{"hello", "bye"}}, "Hello hello", "Hello bye"},
        {"left to right without overlap", {{"aa", "b"}}, "aaaaa", "bba"},
        {"inserted text is not searched again", {{"a", "aa"}}, "aba", "aabaa"},
        {"later entries see inserted text", {{"a", "b"}, {"b", "c"}}, "ab", "cc"},
        {"order matters", {{"b", "c"}, {"a", "b"}}, "ab", "bc"},
        {"longer replacement", {{"x", "<xyz>"}}, "axbx", "a<xyz>b<xyz>"},
        {"same length, several bytes", {{"ab", "cd"}}, "abab a", "cdcd a"},
        {"mixed one-byte and longer entries", {{"a", "b"}, {"bb", "X"}, {"X", "Y"}}, "ab", "Y"},
        {"one byte to one byte chain", {{"a", "b"}, {"b", "a"}}, "ab", "aa"},
        {"NUL bytes", {{"\0"s, "0"}, {"1", "\0\0"s}}, "a\0b1"s, "a0b\0\0"s},
        {"search longer than text", {{"abcd", "x"}}, "abc", "abc"},
        {"high bytes mapped to ASCII", {{"\xE9", "e"}, {"\xFF", "y"}}, "caf\xE9 \xFF\xFF", "cafe yy"},
        {"ASCII mapped among high bytes",
         {{"e", "\xE9"}},
         "e\x93"
         "e",
         "\xE9\x93\xE9"},
    };
    for (const Case& c : cases) {
        std::string text = c.input;
        MassReplace(text, c.list);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(MassReplace, LongTextWithHighBytesAcrossBlockBoundaries)
{
    // Every seventh byte from 0 is 0x93, 143 in all over 1000 bytes; the default list turns each
    // into a straight double quote.
    std::string text(1000, 'a');
    for (std::size_t i = 0; i < text.size(); i += 7)
        text[i] = '\x93';
    std::string expected = text;
    for (char& c : expected)
        c = c == '\x93' ? '"' : c;
    MassReplace(text, test::defaultReplacements());
    EXPECT_EQ(text, expected);
}

TEST(MassReplace, WideCharactersFindEveryOccurrence)
{
    // A search string with a repeated prefix, where a naive restart would miss one.
    std::u32string text = U"aaab aab ab \u201Caab\u201D";
    // Trace: "aaab" holds aab from its second byte and becomes "aX". The curly opening quote is
    // replaced after the aab entry has run, and the closing one is in no entry.
    MassReplace(text, {{U"aab", U"X"}, {U"\u201C", U"\""}});
    EXPECT_EQ(text, U"aX X ab \"X\u201D");
}

namespace {

// Entry after entry, left to right, the inserted text skipped: the plain way.
std::string replacedOneByOne(std::string text, const List& list)
{
    for (const auto& r : list) {
        // An empty search string would match at every position, so it is inserted once at the
        // start instead of searched for.
        if (r.search.empty()) {
            text.insert(0, r.replace);
            continue;
        }
        // Resuming at pos plus the replacement's length skips inserted text. With an empty
        // replacement the search resumes at pos, so bytes joined by a deletion can match again, as
        // in "a---d".
        for (std::size_t pos = text.find(r.search); pos != std::string::npos;
             pos = text.find(r.search, pos + r.replace.size()))
            text.replace(pos, r.search.size(), r.replace);
    }
    return text;
}

} // namespace

TEST(MassReplace, LongListsFindOccurrencesThatEarlierEntriesCreate)
{
    // Long lists skip entries the text cannot hold; what earlier entries insert
    // (inside a replacement, at its seams, by deleting) must still be found.
    const Case cases[] = {
        {"seam after a replacement", {{"ab", "X"}, {"Xc", "ok"}}, "abc", "ok"},
        {"seam before a replacement", {{"bc", "X"}, {"aX", "ok"}}, "abc", "ok"},
        {"deletion joins its neighbours", {{"--", ""}, {"ad", "ok"}}, "a--d", "ok"},
        {"chain of deletions", {{"-", ""}, {"ad", "ok"}}, "a---d", "ok"},
        {"replacements side by side", {{"a", "xy"}, {"yx", "ok"}}, "aa", "xoky"},
        {"inside a replacement", {{"a", "pq"}, {"pq", "ok"}}, "a", "ok"},
        {"one-byte table then a pair", {{"a", "z"}, {"zz", "ok"}}, "aa", "ok"},
        {"empty search string then a pair", {{"", "q"}, {"qa", "ok"}}, "a", "ok"},
    };
    // Ten entries that occur in no input make each list long; since they never match, the expected
    // results are those of each case's own entries.
    List padding;
    for (int i = 0; i < 10; ++i)
        padding.push_back({"absent" + std::to_string(i), "x"});
    for (const Case& c : cases) {
        List list = padding;
        list.insert(list.end(), c.list.begin(), c.list.end());
        std::string text = c.input;
        MassReplace(text, list);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(MassReplace, RandomLongListsMatchTheOneByOneResult)
{
    std::mt19937 rng(77);
    // The fixed seed makes the 500 rounds repeatable. pick(n) yields 0 to n - 1, and word(m)
    // yields 0 to m characters from a, b, c and -, so empty search strings and replacements occur.
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const auto word = [&](int maxLength) {
        std::string s(static_cast<std::size_t>(pick(maxLength + 1)), 'a');
        for (char& ch : s)
            ch = "abc-"[pick(4)];
        return s;
    };
    for (int round = 0; round < 500; ++round) {
        List list;
        // Each list has 8 to 19 entries.
        for (int i = 8 + pick(12); i > 0; --i)
            list.push_back({word(3), word(3)});
        const std::string input = word(60);
        std::string text = input;
        MassReplace(text, list);
        ASSERT_EQ(text, replacedOneByOne(input, list)) << input;
    }
}
