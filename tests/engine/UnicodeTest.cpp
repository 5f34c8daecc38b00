#include "ColumnPolicy.h"
#include "Cp1252.h"
#include "FormatEightyColumns.h"
#include "ReconstructParagraphs.h"
#include "Unicode.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using namespace tersa;

TEST(Unicode, TablesNameTheirVersion)
{
    EXPECT_STRNE(unicodeVersion(), "");
}

TEST(Unicode, SimpleUpperCase)
{
    const struct
    {
        char32_t in, out;
    } cases[] = {
        {U'a', U'A'},
        {U'A', U'A'},
        {U'1', U'1'},
        {U'\u00E9', U'\u00C9'},
        {U'\u00FF', U'\u0178'}, // y diaeresis
        {U'\u00B5', U'\u039C'}, // micro sign -> Greek capital mu
        {U'\u00DF', U'\u00DF'}, // sharp s has no one-character upper case
        {U'\u0101', U'\u0100'},
        {U'\u0100', U'\u0100'},
        {U'\u017E', U'\u017D'},
        {U'\u03B1', U'\u0391'},
        {U'\u03C9', U'\u03A9'},
        {U'\u03C2', U'\u03A3'},
        {U'\u03AC', U'\u0386'},
        {U'\u044F', U'\u042F'},
        {U'\u0451', U'\u0401'},
        {U'\u0434', U'\u0414'},
        {U'\u01C6', U'\u01C4'},
        {U'\u01C5', U'\u01C4'},
        {U'\u1FB3', U'\u1FBC'}, // alpha with ypogegrammeni: simple mapping, not "AI"
        {U'\u0131', U'I'},      // dotless i
        {U'\U00010428', U'\U00010400'},
        {U'\u4E2D', U'\u4E2D'},
        {U'\u05D0', U'\u05D0'},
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

TEST(Unicode, LineComparisonFoldsEveryScript)
{
    ReconstructRules<char32_t> rules;
    rules.compares = {{U"\u03B8\u03AD\u03BC\u03B1:", false}}; // "subject:" in Greek
    rules.toUpper = &unicodeToUpper;
    std::u32string text = U"a\r\n\u0398\u0388\u039C\u0391: x\r\nb";
    ReconstructParagraphs(text, rules);
    EXPECT_EQ(text, U"a\r\n\u0398\u0388\u039C\u0391: x b");
}

TEST(Unicode, ColumnWidths)
{
    const struct
    {
        char32_t c;
        int width, extender;
    } cases[] = {
        {U'a', 1, -1},          {U'\t', 1, -1},         {U'\u00AD', 1, -1},
        {U'\u0391', 1, -1},     {U'\u0416', 1, -1},     {U'\u0301', 0, 0}, // combining acute
        {U'\u093E', 1, 1},                                                 // Devanagari vowel sign aa: a spacing mark
        {U'\u200B', 0, -1},                                                // zero width space: a break opportunity
        {U'\u200D', 0, 0},                                                 // zero width joiner
        {U'\uFE0F', 0, 0},                                                 // variation selector
        {U'\u4E2D', 2, -1},     {U'\u3042', 2, -1},     {U'\uAC00', 2, -1},
        {U'\uFF21', 2, -1},     {U'\u3000', 2, -1},                         // ideographic space
        {U'\u9FFF', 2, -1},                                                 // unassigned in 14.0, wide by default
        {U'\U00020000', 2, -1}, {U'\U0001F600', 2, -1}, {U'\uFF71', 1, -1}, // halfwidth katakana
        {U'\U0001F3FB', 2, 0}, // skin-tone modifier: wide alone, nothing after a base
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

using Columns = ColumnPolicy<char32_t>;

TEST(ColumnPolicy, Clusters)
{
    const struct
    {
        std::u32string text;
        std::size_t end;
        int width;
    } cases[] = {
        {U"ab", 1, 1},
        {U"e\u0301\u0323x", 3, 1}, // two combining marks
        {U"\u4E2D\u6587", 1, 2},
        {U"\u0915\u093E ", 2, 2},                               // base plus spacing mark
        {U"\U0001F468\u200D\U0001F469\u200D\U0001F467!", 5, 2}, // a joined family is one picture
        {U"\U0001F44D\U0001F3FD", 2, 2},                        // thumbs up, skin tone
        {U"a\r\u0301", 1, 1},                                   // a mark never reaches over a break
        {U"a\u200D\n", 2, 1},
    };
    for (const auto& c : cases) {
        const char32_t* begin = c.text.data();
        const char32_t* end = Columns::clusterEnd(begin, begin + c.text.size(), begin);
        EXPECT_EQ(std::size_t(end - begin), c.end) << testing::PrintToString(c.text);
        EXPECT_EQ(Columns::clusterWidth(begin, end), c.width) << testing::PrintToString(c.text);
    }
}

TEST(ColumnPolicy, BreakSpacesAndMeasure)
{
    const auto breakSpace = [](std::u32string_view text, std::size_t at) {
        return Columns::isBreakSpace(text.data(), text.data() + text.size(), text.data() + at);
    };
    EXPECT_TRUE(breakSpace(U"a b", 1));
    EXPECT_FALSE(breakSpace(U"a \u0301", 1));  // the base of a mark
    EXPECT_FALSE(breakSpace(U"a\u200D b", 2)); // glued on by a joiner
    EXPECT_FALSE(breakSpace(U"a\u3000b", 1));

    const std::u32string wide = U"\u4E2D\u6587\r\nne\u0301e";
    EXPECT_EQ(Columns::measure(wide.data(), wide.data() + wide.size()), 9u); // 4 + CR LF + 3

    const std::string bytes = "\x93Quoted\x94 text\r\nwith\ttabs \xE9\xAD";
    const std::u32string text = cp1252ToU32(bytes);
    EXPECT_EQ(Columns::measure(text.data(), text.data() + text.size()),
              ColumnPolicy<char>::measure(bytes.data(), bytes.data() + bytes.size()));
}

namespace {

// Display columns of each line of a formatted text.
std::vector<int> lineColumns(const std::u32string& text)
{
    std::vector<int> columns{0};
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == U'\r' || text[i] == U'\n') {
            i += (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ? 2 : 1;
            columns.push_back(0);
            continue;
        }
        const char32_t* at = text.data() + i;
        const char32_t* next = Columns::clusterEnd(text.data(), text.data() + text.size(), at);
        columns.back() += static_cast<int>(Columns::clusterWidth(at, next));
        i += static_cast<std::size_t>(next - at);
    }
    return columns;
}

std::u32string repeat(std::u32string_view piece, int count)
{
    std::u32string out;
    for (int i = 0; i < count; ++i)
        out += piece;
    return out;
}

} // namespace

TEST(FormatEightyColumnsUnicode, WrapsAtDisplayColumns)
{
    const struct
    {
        const char* name;
        std::u32string text;
        std::vector<int> columns;
    } cases[] = {
        // 100 ideographs fill 200 columns: 40 per line, and the allowance
        // (counted in columns) lets every line break.
        {"CJK line", repeat(U"\u4E2D", 100), {80, 80, 40}},
        // A wide character that would straddle column 80 moves to the next line.
        {"straddling", U"x" + repeat(U"\u6587", 45), {79, 12}},
        // Words of Greek with combining accents: marks take no column (the
        // last line keeps its trailing space).
        {"combining", repeat(U"\u03B1\u0301\u03B2\u0301\u03B3 ", 30), {79, 40}},
        {"Cyrillic", repeat(U"\u0416\u0443\u043A ", 30), {79, 40}},
        {"hangul words", repeat(U"\uD55C\uAD6D\uC5B4 ", 20), {76, 63}},
    };
    for (const auto& c : cases) {
        std::u32string text = c.text;
        FormatEightyColumns(text);
        EXPECT_EQ(lineColumns(text), c.columns) << c.name;
        std::u32string joined = text;
        std::erase(joined, U'\r');
        std::erase(joined, U'\n');
        EXPECT_LE(joined.size(), c.text.size()) << c.name << ": only spaces go";
    }
}

TEST(FormatEightyColumnsUnicode, NeverSplitsACluster)
{
    // A hard break inside an 85-character word of 'e' + two combining marks
    // falls between clusters, never between a letter and its marks.
    const std::u32string cluster = U"e\u0301\u0323";
    std::u32string text = repeat(cluster, 85);
    FormatEightyColumns(text);
    EXPECT_EQ(text, repeat(cluster, 80) + U"\r\n" + repeat(cluster, 5));

    // A space carrying a combining mark is a character, not a place to break.
    text = std::u32string(79, U'x') + U" \u0301" + repeat(U"y", 10);
    const std::u32string before = text;
    FormatEightyColumns(text);
    EXPECT_EQ(text.substr(text.find(U'\n') + 1), repeat(U"y", 10)) << "hard break before the y's";
    EXPECT_NE(text.find(U" \u0301"), std::u32string::npos);

    // A joined emoji sequence at the edge moves as a whole.
    const std::u32string family = U"\U0001F468\u200D\U0001F469\u200D\U0001F467";
    text = std::u32string(79, U'x') + family + U"z";
    FormatEightyColumns(text);
    EXPECT_EQ(text, std::u32string(79, U'x') + U"\r\n" + family + U"z");
}

namespace {

// The clusters of a text, leaving out what the formatter may remove or add:
// line breaks and spaces that stand alone.
std::vector<std::u32string> clustersOf(const std::u32string& text)
{
    std::vector<std::u32string> out;
    const char32_t* begin = text.data();
    const char32_t* end = begin + text.size();
    for (const char32_t* at = begin; at != end;) {
        const char32_t* next = (*at == U'\r' || *at == U'\n') ? at + 1 : Columns::clusterEnd(begin, end, at);
        if (next - at > 1 || (*at != U'\r' && *at != U'\n' && !Columns::isBreakSpace(begin, end, at)))
            out.emplace_back(at, next);
        at = next;
    }
    return out;
}

} // namespace

TEST(FormatEightyColumnsUnicode, RandomTextKeepsEveryCluster)
{
    const std::u32string pool = U"  \r\n\tab\u00E9\u0391\u0416\u4E2D\uAC00\U0001F600\u0301\u0323\u093E\u200D\u200B"
                                U"\uFE0F\U0001F3FB\u3000\xDCE9";
    std::mt19937 random(2026);
    for (int round = 0; round < 3000; ++round) {
        std::u32string text(std::uniform_int_distribution<std::size_t>(0, 400)(random), U' ');
        for (char32_t& c : text) {
            c = pool[std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(random)];
            if (round % 2 && c == U' ')
                c = U'x'; // long words: hard breaks
        }
        std::u32string formatted = text;
        FormatEightyColumns(formatted);
        ASSERT_EQ(clustersOf(formatted), clustersOf(text)) << testing::PrintToString(text);
    }
}
