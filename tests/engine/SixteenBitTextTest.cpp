// UTF-8 text without characters beyond U+FFFF is cleaned in 16-bit units, one
// unit a character, to halve tersa-clean's memory: every stage must give
// exactly what code points give.

#include "EngineTestRules.h"
#include "Unicode.h"
#include "Utf8.h"

#include <gtest/gtest.h>

#include <string>

using namespace tersa;

TEST(SixteenBitText, UpperCaseOfTheFirstPlaneStaysInIt)
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        ASSERT_LE(unicodeToUpper(c), char32_t{0xFFFF}) << std::hex << std::uint32_t(c);
        ASSERT_EQ(char32_t{unicodeToUpperBmp(static_cast<char16_t>(c))}, unicodeToUpper(c));
    }
}

namespace {

std::string withLf(std::string text)
{
    std::string out;
    for (char c : text) {
        if (c != '\r')
            out.push_back(c);
    }
    return out;
}

std::string longLine(const std::string& word, int count)
{
    std::string line;
    for (int i = 0; i < count; ++i)
        line += word;
    return line;
}

// Mail of the shapes every stage looks at, with characters from several scripts.
const std::string kMails[] = {
    // Greek and Cyrillic quoted two deep, typographic quotes, a header block, a signature.
    "> > From: \u0391\u03BD\u03B4\u03C1\u03AD\u03B1\u03C2\r\n"
    "> > Subject: \u201C\u03A3\u03C5\u03BD\u03AC\u03BD\u03C4\u03B7\u03C3\u03B7\u201D\r\n"
    "> >\r\n"
    "> > \u041F\u0440\u0438\u0432\u0435\u0442, \u0418\u0432\u0430\u043D! \u0412\u0441\u0442\u0440\u0435\u0447\u0430\r\n"
    "> > \u0432\u043E \u0432\u0442\u043E\u0440\u043D\u0438\u043A 10.\r\n"
    "> > 1. first\r\n"
    "> > 2. second\r\n"
    "> > \u03BC\u03B9\u03BA\u03C1\u03CC line the comparison list folds to its entry\r\n"
    "> > -- \r\n"
    "> > \u0418\u0432\u0430\u043D\r\n",
    // Wide and combining characters on lines past 80 columns; a joiner sequence.
    "> " + longLine("\u4E2D\u6587 ", 40) + "\r\n> " + longLine("e\u0301te\u0301 ", 30) + "\r\n> "
        + longLine("\u0928\u092E\u0938\u094D\u200D\u0924\u0947 ", 20) + "\r\n>\r\n> \u2022 \u2019tis\r\n",
    // Bytes that are not UTF-8 travel as escapes, quoted and wrapped like any character.
    ">> caf\xE9 \x93quoted\x94 \xC3 and \xED\xA0\x80 " + longLine("word ", 20) + "\r\n>> next line\r\n",
    // Indented quoting, an attribution, flowed-looking trailing spaces.
    "On Monday, \u00C9lodie wrote:\r\n >  > A line with trailing spaces \r\n >  > joined to this one\r\n",
};

CleanRules<char> rulesWithFoldedCompare()
{
    CleanRules<char> rules = defaultCleanRules(1);
    // The micro sign's upper case is Greek capital mu, as is that of Greek small mu.
    rules.reconstruct.compares.push_back({"\xB5", false});
    rules.reconstruct.compares.push_back({"\xC9LODIE", false});
    return rules;
}

} // namespace

TEST(SixteenBitText, EveryRunCleansAsCodePointsDo)
{
    const CleanRules<char> rules = rulesWithFoldedCompare();
    for (const std::string& crlf : kMails) {
        for (const std::string& mail : {crlf, withLf(crlf)}) {
            ASSERT_TRUE(decodesWithinBmp(mail));
            for (int taskBits = 1; taskBits < 8; ++taskBits) {
                const Tasks tasks{(taskBits & 1) != 0, (taskBits & 2) != 0, (taskBits & 4) != 0};
                for (const bool structure : {false, true}) {
                    CleanRules<char> run = rules;
                    run.structure.keepStructure = structure;
                    std::u32string codePoints = decodeUtf8(mail);
                    CleanText(codePoints, tasks, widenRules(run));
                    std::string copy = mail;
                    std::u16string units = decodeUtf8BmpReleasing(copy, 0);
                    CleanText(units, tasks, widenRulesBmp(run));
                    EXPECT_EQ(encodeUtf8Releasing(units, false), encodeUtf8(codePoints))
                        << "tasks " << taskBits << " structure " << structure << "\n"
                        << mail;
                }
            }
        }
    }
}
