#include "ColumnPolicy.h"
#include "Cp1252.h"
#include "Unicode.h"

#include <gtest/gtest.h>

#include <string>

using namespace tersa;

TEST(Unicode, TablesNameTheirVersion)
{
    EXPECT_STRNE(unicodeVersion(), "");
}

TEST(Unicode, SimpleUpperCase)
{
    const struct { char32_t in, out; } cases[] = {
        {U'a', U'A'}, {U'A', U'A'}, {U'1', U'1'}, {U'\u00E9', U'\u00C9'},
        {U'\u00FF', U'\u0178'},   // y diaeresis
        {U'\u00B5', U'\u039C'},   // micro sign -> Greek capital mu
        {U'\u00DF', U'\u00DF'},   // sharp s has no one-character upper case
        {U'\u0101', U'\u0100'}, {U'\u0100', U'\u0100'}, {U'\u017E', U'\u017D'},
        {U'\u03B1', U'\u0391'}, {U'\u03C9', U'\u03A9'}, {U'\u03C2', U'\u03A3'}, {U'\u03AC', U'\u0386'},
        {U'\u044F', U'\u042F'}, {U'\u0451', U'\u0401'}, {U'\u0434', U'\u0414'},
        {U'\u01C6', U'\u01C4'}, {U'\u01C5', U'\u01C4'},
        {U'\u1FB3', U'\u1FBC'},   // alpha with ypogegrammeni: simple mapping, not "AI"
        {U'\u0131', U'I'},        // dotless i
        {U'\U00010428', U'\U00010400'},
        {U'\u4E2D', U'\u4E2D'}, {U'\u05D0', U'\u05D0'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unicodeToUpper(c.in), c.out) << std::hex << uint32_t(c.in);
}

TEST(Unicode, UpperCaseAgreesWithWindows1252OnItsCharacters)
{
    // Two Windows-1252 characters compare equal without regard to case under
    // one mapping exactly when they do under the other, so the comparison
    // rule gives the same result for Windows-1252 text on either path.
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            const bool byCp1252 = cp1252ToUpper(char(a)) == cp1252ToUpper(char(b));
            const bool byUnicode = unicodeToUpper(cp1252ToUnicode(a)) == unicodeToUpper(cp1252ToUnicode(b));
            ASSERT_EQ(byCp1252, byUnicode) << a << " " << b;
        }
    }
}

TEST(Unicode, ColumnWidths)
{
    const struct { char32_t c; int width, extender; } cases[] = {
        {U'a', 1, -1}, {U'\t', 1, -1}, {U'\u00AD', 1, -1}, {U'\u0391', 1, -1}, {U'\u0416', 1, -1},
        {U'\u0301', 0, 0},        // combining acute
        {U'\u093E', 1, 1},        // Devanagari vowel sign aa: a spacing mark
        {U'\u200B', 0, -1},       // zero width space: a break opportunity
        {U'\u200D', 0, 0},        // zero width joiner
        {U'\uFE0F', 0, 0},        // variation selector
        {U'\u4E2D', 2, -1}, {U'\u3042', 2, -1}, {U'\uAC00', 2, -1}, {U'\uFF21', 2, -1},
        {U'\u3000', 2, -1},       // ideographic space
        {U'\u9FFF', 2, -1},       // unassigned in 14.0, wide by default
        {U'\U00020000', 2, -1}, {U'\U0001F600', 2, -1},
        {U'\uFF71', 1, -1},       // halfwidth katakana
        {U'\U0001F3FB', 2, 0},    // skin-tone modifier: wide alone, nothing after a base
    };
    for (const auto& c : cases) {
        EXPECT_EQ(unicodeColumnWidth(c.c), c.width) << std::hex << uint32_t(c.c);
        EXPECT_EQ(unicodeExtenderWidth(c.c), c.extender) << std::hex << uint32_t(c.c);
    }
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(unicodeColumnWidth(cp1252ToUnicode(b)), 1) << b;
        EXPECT_EQ(unicodeExtenderWidth(cp1252ToUnicode(b)), -1) << b;
    }
}

TEST(ColumnPolicy, Clusters)
{
    using Policy = ColumnPolicy<char32_t>;
    const struct { std::u32string text; std::size_t end; int width; } cases[] = {
        {U"ab", 1, 1},
        {U"e\u0301\u0323x", 3, 1},                         // two combining marks
        {U"\u4E2D\u6587", 1, 2},
        {U"\u0915\u093E ", 2, 2},                          // base plus spacing mark
        {U"\U0001F468\u200D\U0001F469\u200D\U0001F467!", 5, 2}, // a joined family is one picture
        {U"\U0001F44D\U0001F3FD", 2, 2},                   // thumbs up, skin tone
        {U"a\r\u0301", 1, 1},                              // a mark never reaches over a break
        {U"a\u200D\n", 2, 1},
    };
    for (const auto& c : cases) {
        const std::size_t end = Policy::clusterEnd(c.text, 0);
        EXPECT_EQ(end, c.end) << testing::PrintToString(std::u32string(c.text));
        EXPECT_EQ(Policy::clusterWidth(c.text, 0, end), c.width);
    }
}

TEST(ColumnPolicy, BreakSpacesAndMeasure)
{
    using Policy = ColumnPolicy<char32_t>;
    EXPECT_TRUE(Policy::isBreakSpace(U"a b", 1));
    EXPECT_FALSE(Policy::isBreakSpace(U"a \u0301", 1));      // the base of a mark
    EXPECT_FALSE(Policy::isBreakSpace(U"a\u200D b", 2));     // glued on by a joiner
    EXPECT_FALSE(Policy::isBreakSpace(U"a\u3000b", 1));
    EXPECT_EQ(Policy::measure(U"\u4E2D\u6587\r\nne\u0301e"), 9u); // 4 + CR LF + 3

    const std::string bytes = "\x93Quoted\x94 text\r\nwith\ttabs \xE9\xAD";
    EXPECT_EQ(Policy::measure(cp1252ToU32(bytes)), ColumnPolicy<char>::measure(bytes));
}
