/*
 * Cross-checks the two cleaning paths on random Windows-1252 data. A seeded generator fills the
 * core's four rule maps and combination settings each round, then draws an input. The same input
 * is cleaned once as bytes with cleanRules and once as code points with cleanRulesU32. The
 * code-point result, converted back, must equal the byte result. The fixed seed makes every run
 * draw the same 2000 rounds.
 */
#include "ProfileFixture.h"

#include "Cp1252.h"
#include "Pipeline.h"

#include <random>

namespace {

// Text and rules drawn mostly from the characters the rules care about:
// quoting, spaces, breaks, digits, punctuation, letters with case pairs
// inside and outside Windows-1252 (µ, ß, ÿ/Ÿ, š/Š), the typographic quotes.
class RandomCp1252
{
public:
    explicit RandomCp1252(unsigned seed)
        : m_rng(seed)
    {
    }

    char byte()
    {
        static const std::string common =
            "> \t\r\n\r\n1.-:\"aAsSiIm\xB5\xDF\xFF\x9F\x9A\x8A\xE9\xC9\x91\x92\x93\x94\xA0";
        // One draw in four is any of the 256 byte values, so bytes outside the common set also
        // appear; the other three come from the common string.
        if (pick(4) == 0)
            return static_cast<char>(pick(256));
        return common[pick(common.size())];
    }

    std::string text(std::size_t maxLength)
    {
        // The length is uniform in [0, maxLength], so empty strings occur; text(2), for example,
        // gives length 0, 1 or 2.
        std::string s(pick(maxLength + 1), '\0');
        for (char& c : s)
            c = byte();
        return s;
    }

    /** Letters with a case partner (or, like µ and ß, without one in Windows-1252). */
    std::string word(std::size_t maxLength)
    {
        static const std::string letters = "aAiIsS\xB5\xDF\xFF\x9F\x9A\x8A\x9C\x8C\xE9\xC9\xFE\xDE:";
        std::string s(pick(maxLength + 1), '\0');
        for (char& c : s)
            c = letters[pick(letters.size())];
        return s;
    }

    /** Lines of quoting, often starting with a case variant of a comparison string. */
    std::string mail(const std::vector<std::string>& compares, std::size_t lines)
    {
        std::string s;
        for (std::size_t i = 0; i < lines; ++i) {
            s += std::string(pick(3), '>');
            // Half the lines start, after their 0 to 2 quote marks, with a comparison string in
            // randomly flipped case, so both paths meet case variants of this round's keys.
            if (!compares.empty() && pick(2) == 0)
                s += flipCase(compares[pick(compares.size())]);
            s += text(30);
            s += pick(2) ? "\r\n" : "\n";
        }
        return s;
    }

    std::string flipCase(std::string s)
    {
        for (char& c : s) {
            if (pick(2) == 0)
                continue;
            const char upper = tersa::cp1252ToUpper(c);
            // Characters that cp1252ToUpper changes are raised; the rest are lowered through
            // lower, which returns them unchanged when no other byte maps up to them.
            c = upper != c ? upper : lower(c);
        }
        return s;
    }

    static char lower(char c)
    {
        // Searches all 256 bytes for another byte whose upper case is c, which finds a lower-case
        // partner without a separate table.
        for (int b = 0; b < 256; ++b) {
            if (b != static_cast<unsigned char>(c) && tersa::cp1252ToUpper(static_cast<char>(b)) == c)
                return static_cast<char>(b);
        }
        return c;
    }

    // Uniform in [0, n - 1]; every caller passes n of at least 1 (a string size, maxLength + 1, or
    // a size checked non-empty).
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_rng); }

private:
    std::mt19937 m_rng;
};

void randomRules(TersaCore& core, RandomCp1252& random)
{
    // The maps are emptied each round, so no rule carries over and each round depends only on its
    // own draws.
    core.m_mapForwardingCharacters.RemoveAll();
    core.m_mapPunctuationStrings.RemoveAll();
    core.m_mapLineCompareStrings.RemoveAll();
    core.m_mapReplacementStrings.RemoveAll();
    if (random.pick(2) == 0) {
        for (const char* quote : {"\x91", "\x92", "\x93", "\x94"})
            core.m_mapReplacementStrings.SetAt(quote, std::make_unique<CReplacementString>(quote, "'", 0));
        core.m_mapLineCompareStrings.SetAt("From:", std::make_unique<CLineCompareString>("From:", 0, 0));
    }
    // 0 to 2 forwarding and punctuation entries, named f1, f2 and p1, p2 so keys differ, each with
    // a byte drawn by byte().
    for (int i = static_cast<int>(random.pick(3)); i > 0; --i) {
        const std::string name = "f" + std::to_string(i);
        core.m_mapForwardingCharacters.SetAt(name, std::make_unique<CForwardChar>(name, random.byte(), 0));
        const std::string punct = "p" + std::to_string(i);
        core.m_mapPunctuationStrings.SetAt(punct, std::make_unique<CPunctuationChar>(punct, random.byte(), 0));
    }
    for (int i = static_cast<int>(random.pick(4)); i > 0; --i) {
        const std::string compare = random.word(3);
        core.m_mapLineCompareStrings.SetAt(compare,
                                           std::make_unique<CLineCompareString>(compare, int(random.pick(2)), 0));
        const std::string search = random.text(2);
        core.m_mapReplacementStrings.SetAt(search, std::make_unique<CReplacementString>(search, random.text(3), 0));
    }
    core.settings().m_bDigitCombination = int(random.pick(2));
    core.settings().m_bPunctuationCombination = int(random.pick(2));
    core.settings().m_bCharacterCombination = int(random.pick(2));
    core.settings().m_nParagraphFormatting = int(random.pick(2));
    core.settings().m_bLastCleanForwardChars = int(random.pick(2));
    // Reconstruction is on in two rounds out of three, the other switches in one out of two.
    core.settings().m_bLastCleanReconstruct = int(random.pick(3) != 0);
    core.settings().m_bLastCleanMassReplace = int(random.pick(2));
}

} // namespace

class UnicodeCrossCheck : public ProfileFixture
{
};

// A Windows-1252 document cleaned on code points with the rules the editor
// uses for Unicode text (Unicode upper case included) gives exactly the bytes
// of the single-byte engine.
TEST_F(UnicodeCrossCheck, Windows1252TextGivesTheSameBytesOnBothPaths)
{
    TersaCore& core = start();
    RandomCp1252 random(1252);
    for (int round = 0; round < 2000; ++round) {
        randomRules(core, random);
        std::vector<std::string> compares;
        for (const auto& entry : core.m_mapLineCompareStrings)
            compares.push_back(entry.key);
        // Every fourth round is unstructured text of up to 400 bytes; the others are 1 to 8 quoted
        // lines.
        const std::string input = round % 4 == 0 ? random.text(400) : random.mail(compares, 1 + random.pick(8));
        std::string bytes = input;
        std::u32string codePoints = tersa::cp1252ToU32(input);
        tersa::CleanText(bytes, core.tasks(), core.cleanRules());
        tersa::CleanText(codePoints, core.tasks(), core.cleanRulesU32());
        // The assertion stops at the first mismatch and prints the input, which with the fixed
        // seed is enough to replay the round.
        ASSERT_EQ(tersa::u32ToCp1252(codePoints), bytes) << testing::PrintToString(input);
    }
}
