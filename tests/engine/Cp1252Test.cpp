/*
 * Checks the Windows-1252 helpers. Each of the 256 bytes must decode to a code point that encodes
 * back to the same byte. A character with no Windows-1252 byte encodes to -1 and becomes '?' in a
 * string. Upper-casing maps letter pairs, including high-byte ones, while bytes such as '1', 0xF7
 * and 0xDF stay as they are.
 */
#include "Cp1252.h"

#include <gtest/gtest.h>

using namespace tersa;

TEST(Cp1252, EveryByteSurvivesTheRoundTrip)
{
    for (int b = 0; b < 256; ++b) {
        const char32_t cp = cp1252ToUnicode(static_cast<unsigned char>(b));
        EXPECT_EQ(unicodeToCp1252(cp), b) << "byte " << b;
    }
}

TEST(Cp1252, MapsTypographicQuotesAndRefusesOtherCharacters)
{
    EXPECT_EQ(cp1252ToUnicode(0x91), U'\u2018');
    EXPECT_EQ(cp1252ToUnicode(0x94), U'\u201D');
    EXPECT_EQ(cp1252ToUnicode(0xA0), U'\u00A0');
    EXPECT_EQ(unicodeToCp1252(U'\u0391'), -1); // Greek capital alpha
    EXPECT_EQ(u32ToCp1252(U"a\u0391b"), "a?b");
}

TEST(Cp1252, UpperCaseMapping)
{
    const struct
    {
        unsigned char in, out;
    } cases[] = {
        {'a', 'A'},   {'z', 'Z'},   {'A', 'A'},   {'1', '1'},   {0xE0, 0xC0}, {0xFE, 0xDE},
        {0xF7, 0xF7}, {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9E, 0x8E}, {0xFF, 0x9F}, {0xDF, 0xDF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<unsigned char>(cp1252ToUpper(static_cast<char>(c.in))), c.out) << "byte " << int(c.in);
}
