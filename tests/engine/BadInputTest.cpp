// Arbitrary byte sequences through every stage: no crash, no growth where the
// text must not grow, and the code point instantiation agreeing with the byte one.

#include "CleanLines.h"
#include "FormatEightyColumns.h"
#include "Pipeline.h"
#include "ReconstructParagraphs.h"
#include "RemoveForwardingChars.h"

#include "EngineTestRules.h"

#include <gtest/gtest.h>

#include <random>

using namespace tersa;

namespace {

// Bytes that matter to the stages come often; any other byte now and then.
class RandomText
{
public:
    // Every value comes from one Mersenne Twister stream, so the seed fixes the whole sequence of
    // texts and rules.
    explicit RandomText(unsigned seed)
        : m_rng(seed)
    {
    }

    // One byte in four is drawn uniformly from all 256 values; the others come from the bytes
    // listed in common.
    char byte()
    {
        // The length 19 is given because the literal opens with a NUL, which would otherwise end
        // the string at once.
        static const std::string common = std::string("\0\r\n \t>.:-\"1aZ\x93\x94\xE9\xFF\x80", 19);
        if (pick(4) == 0)
            return static_cast<char>(pick(256));
        return common[pick(common.size())];
    }

    std::string text(std::size_t maxLength)
    {
        // Length from 0 to maxLength inclusive, filled byte by byte.
        std::string s(pick(maxLength + 1), '\0');
        for (char& c : s)
            c = byte();
        // Now and then a line longer than 80 columns, so formatting has work.
        if (pick(3) == 0)
            s.insert(pick(s.size() + 1), std::string(80 + pick(100), pick(2) ? ' ' : 'w'));
        return s;
    }

    CharSet<char> set(std::size_t maxSize)
    {
        CharSet<char> set;
        // Up to maxSize draws of byte() go into the set.
        for (std::size_t i = pick(maxSize + 1); i > 0; --i)
            set.add(byte());
        return set;
    }

    CleanRules<char> rules()
    {
        CleanRules<char> r;
        r.forwarding = set(4);
        r.reconstruct.digitRule = pick(2);
        r.reconstruct.punctuationRule = pick(2);
        r.reconstruct.compareRule = pick(2);
        r.reconstruct.punctuation = set(4);
        for (std::size_t i = pick(4); i > 0; --i)
            r.reconstruct.compares.push_back({text(3), pick(2) == 0});
        for (std::size_t i = pick(4); i > 0; --i)
            r.replacements.push_back({text(3), text(4)});
        // Formatting is only ever 0 or 1 here.
        r.paragraphFormatting = static_cast<int>(pick(2));
        return r;
    }

    Tasks tasks() { return {pick(2) == 0, pick(2) == 0, pick(2) == 0}; }

    // Returns 0 to n - 1; n of 0 gives 0 without building a distribution whose upper bound n - 1
    // would wrap to the largest size_t.
    std::size_t pick(std::size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, n - 1)(m_rng); }

private:
    std::mt19937 m_rng;
};

bool hasLineBreakChar(const CharSet<char>& set)
{
    return set.contains('\r') || set.contains('\n');
}

} // namespace

TEST(BadInput, RandomBytesThroughEachStage)
{
    // Fixed seed: a failing round repeats on every run.
    RandomText random(20261212);
    for (int round = 0; round < 3000; ++round) {
        const std::string input = random.text(300);
        // Odd rounds use the default rules, even rounds random ones.
        const CleanRules<char> rules = round % 2 ? tersa::defaultCleanRules() : random.rules();
        const CleanRules<char32_t> rules32 = widenRules(rules);
        // Each failure message then carries the input that led to it.
        SCOPED_TRACE(testing::PrintToString(input));

        std::string text = input;
        std::u32string text32 = cp1252ToU32(input);
        RemoveForwardingChars(text, rules.forwarding);
        RemoveForwardingChars(text32, rules32.forwarding);
        ASSERT_LE(text.size(), input.size());
        // The wide run, fed the same bytes as Windows-1252 code points, must give the byte result
        // widened.
        ASSERT_EQ(text32, cp1252ToU32(text));
        // Idempotence is only required when the set holds neither CR nor LF.
        if (!hasLineBreakChar(rules.forwarding)) {
            std::string again = text;
            RemoveForwardingChars(again, rules.forwarding);
            ASSERT_EQ(again, text) << "forwarding removal is idempotent";
        }

        text = input;
        text32 = cp1252ToU32(input);
        ReconstructParagraphs(text, rules.reconstruct);
        ReconstructParagraphs(text32, rules32.reconstruct);
        ASSERT_LE(text.size(), input.size());
        ASSERT_EQ(text32, cp1252ToU32(text));

        // The one-pass pipeline form of the first two stages.
        std::string sequential = input;
        RemoveForwardingChars(sequential, rules.forwarding);
        ReconstructParagraphs(sequential, rules.reconstruct);
        text = input;
        // The combined call must leave exactly what running the two stages one after the other
        // leaves.
        RemoveForwardingCharsAndReconstruct(text, rules.forwarding, rules.reconstruct);
        ASSERT_EQ(text, sequential);

        text = input;
        text32 = cp1252ToU32(input);
        MassReplace(text, rules.replacements);
        MassReplace(text32, rules32.replacements);
        ASSERT_EQ(text32, cp1252ToU32(text));

        text = input;
        text32 = cp1252ToU32(input);
        FormatEightyColumns(text);
        FormatEightyColumns(text32);
        // Formatting may add at most 4 bytes per 80 input bytes plus 4; for 200 input bytes the
        // limit is 200 + 8 + 4 = 212.
        ASSERT_LE(text.size(), input.size() + 4 * (input.size() / 80) + 4);
        ASSERT_EQ(text32, cp1252ToU32(text));
    }
}

TEST(BadInput, RandomBytesThroughThePipeline)
{
    RandomText random(4242);
    for (int round = 0; round < 3000; ++round) {
        const std::string input = random.text(400);
        const CleanRules<char> rules = random.rules();
        const Tasks tasks = random.tasks();
        SCOPED_TRACE(testing::PrintToString(input));
        std::string text = input;
        std::u32string text32 = cp1252ToU32(input);
        // npos marks putBack as not yet called; left unset it fails the ASSERT_LE below, so each
        // run must reach putBack at least once, and only the first size is kept.
        std::size_t firstPutBack = std::string::npos;
        PipelineHooks<char> hooks;
        hooks.putBack = [&](const std::string& t) {
            if (firstPutBack == std::string::npos)
                firstPutBack = t.size();
        };
        CleanText(text, tasks, rules, hooks);
        // The wide run gets the same tasks and widened rules but no hooks.
        CleanText(text32, tasks, widenRules(rules));
        ASSERT_LE(firstPutBack, input.size()) << "the first two stages never lengthen the text";
        ASSERT_EQ(text32, cp1252ToU32(text));
    }
}

TEST(BadInput, CodePointsOutsideWindows1252)
{
    // Not comparable with bytes, but every stage must still handle them.
    std::u32string text =
        U"> \u4E2D\u6587\r\n> \u0161\u00FF \u2603.\r\n\r\n\U0001F600 " + std::u32string(90, U'\u00E9');
    // The widened default rules, plus a compare string and U+4E2D as a forwarding character, so
    // the first quoted line loses that character along with its marker.
    CleanRules<char32_t> rules = widenRules(tersa::defaultCleanRules());
    rules.reconstruct.compares.push_back({U"\u0160\u0178", false});
    rules.forwarding.add(U'\u4E2D');
    rules.paragraphFormatting = 1;
    // With formatting 1 the run of 90 characters breaks after 80, and the other 10 go to a new
    // line.
    CleanText(text, Tasks{}, rules);
    EXPECT_EQ(text,
              U"\u6587\r\n\u0161\u00FF \u2603.\r\n\r\n\U0001F600\r\n" + std::u32string(80, U'\u00E9') + U"\r\n"
                  + std::u32string(10, U'\u00E9'));
}

TEST(BadInput, WideUpperCaseFollowsWindows1252)
{
    CleanRules<char32_t> rules;
    rules.reconstruct.compares = {{U"\u0161\u00FF\u00E9", false}};
    std::u32string text = U"a\r\n\u0160\u0178\u00C9\r\nb\r\n\u0101x";
    ReconstructParagraphs(text, rules.reconstruct);
    // Š Ÿ É match š ÿ é case-insensitively; ā (not in Windows-1252) has no upper case here.
    EXPECT_EQ(text, U"a\r\n\u0160\u0178\u00C9 b \u0101x");
}
