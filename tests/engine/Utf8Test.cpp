/*
 * Tests the UTF-8 layer. It covers strict validation, the choice between UTF-8 and Windows-1252,
 * decoding to code points or 16-bit units and encoding back, and keeping a byte order mark apart.
 * It also covers conversion between file bytes and the editor's UTF-8 text, and line break
 * detection. Invalid bytes decode as escapes such as U+DCE9 for 0xE9, which encoding turns back
 * into the same byte. The Releasing variants consume their input, and they are checked against the
 * copying functions on short texts and on texts over 9 MiB.
 */
#include "Utf8.h"

#include <gtest/gtest.h>

#include <random>

using namespace tersa;

TEST(Utf8, StrictValidation)
{
    const struct
    {
        const char* bytes;
        bool valid;
    } cases[] = {
        {"", true},
        {"plain ASCII\r\n", true},
        {"caf\xC3\xA9", true},
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D", true},
        {"\xF0\x9F\x98\x80", true},  // U+1F600
        {"\xF4\x8F\xBF\xBF", true},  // U+10FFFF, the last code point
        {"\xC0\xAF", false},         // overlong '/'
        {"\xE0\x80\xAF", false},     // overlong, three bytes
        {"\xF0\x80\x80\xAF", false}, // overlong, four bytes
        {"\xED\xA0\x80", false},     // surrogate U+D800
        {"\xF4\x90\x80\x80", false}, // above U+10FFFF
        {"\xE2\x82", false},         // truncated at the end
        {"\xE2\x82x", false},        // truncated in the middle
        {"\x80", false},             // lone continuation byte
        {"\xFF", false},
        {"caf\xE9", false},                       // Windows-1252 e acute
        {"\x93quoted\x94", false},                // Windows-1252 typographic quotes
        {"1234567\xC3\xA9 and more ASCII", true}, // a sequence across an 8-byte word
        {"0123456789abcdef\xE2\x82", false},      // truncated after two whole words
    };
    // The last two cases test 8-byte boundaries. "1234567" is seven bytes, so the two-byte
    // sequence spans bytes 7 and 8. Sixteen ASCII bytes fill two words before a truncated
    // sequence.
    for (const auto& c : cases)
        EXPECT_EQ(isValidUtf8(c.bytes), c.valid) << c.bytes;
    // The three-byte view includes a NUL, so validation must use the view's length, not a
    // terminator.
    EXPECT_TRUE(isValidUtf8(std::string_view("a\0b", 3)));
}

TEST(Utf8, DetectsTheDocumentEncoding)
{
    const struct
    {
        const char* bytes;
        TextEncoding expected;
    } cases[] = {
        {"", TextEncoding::Cp1252},
        {"ASCII only\r\n", TextEncoding::Cp1252},
        {"caf\xC3\xA9", TextEncoding::Utf8},
        {"caf\xE9", TextEncoding::Cp1252},
        {"\x93quoted\x94", TextEncoding::Cp1252},
        {"\xEF\xBB\xBF"
         "ASCII after a BOM",
         TextEncoding::Utf8},
        {"\xEF\xBB\xBF"
         "caf\xE9",
         TextEncoding::Utf8},                             // the BOM decides
        {"\xCE\x91 ok then \xE9", TextEncoding::Cp1252},  // one bad byte spoils it
        {"0123456789abcdef\xC3\xA9", TextEncoding::Utf8}, // after two whole ASCII words
        {"0123456789abcdefg\xE9", TextEncoding::Cp1252},
    };
    // Text with no byte above 0x7F, empty text included, counts as Windows-1252. A leading BOM
    // selects UTF-8 even if invalid bytes follow. Otherwise a single invalid sequence anywhere
    // means Windows-1252.
    for (const auto& c : cases)
        EXPECT_EQ(detectEncoding(c.bytes), c.expected) << c.bytes;
}

TEST(Utf8, DecodesAndEncodesCodePoints)
{
    const std::string bytes = "a\xCE\x91\xE2\x80\x9C\xF0\x9F\x98\x80\xD0\xAF";
    const std::u32string text = U"a\u0391\u201C\U0001F600\u042F";
    EXPECT_EQ(decodeUtf8(bytes), text);
    EXPECT_EQ(encodeUtf8(text), bytes);
}

TEST(Utf8, AnyByteStringSurvivesTheRoundTrip)
{
    // Invalid bytes travel as escapes, so forcing UTF-8 on a file never loses one.
    EXPECT_EQ(decodeUtf8("a\xE9z"), (std::u32string{U'a', char32_t(0xDCE9), U'z'}));
    std::mt19937 random(1252);
    std::uniform_int_distribution<int> byte(0, 255), length(0, 40);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        for (char& b : bytes)
            b = static_cast<char>(round % 2 ? byte(random) : 0x80 + byte(random) % 0x50);
        ASSERT_EQ(encodeUtf8(decodeUtf8(bytes)), bytes);
    }
}

TEST(Utf8, DecodedTextKeepsTheBomAside)
{
    const std::string file = "\xEF\xBB\xBF"
                             "> \xCE\xB1";
    // decodeText moves the BOM into the bom flag, and encodeText writes it back only when asked.
    const DecodedText decoded = decodeText(file, TextEncoding::Utf8);
    EXPECT_TRUE(decoded.bom);
    EXPECT_EQ(decoded.text, U"> \u03B1");
    EXPECT_EQ(encodeText(decoded.text, TextEncoding::Utf8, decoded.bom), file);
    EXPECT_EQ(encodeText(decoded.text, TextEncoding::Utf8, false), "> \xCE\xB1");

    // Read as Windows-1252 the same bytes are three characters of text.
    const DecodedText asCp1252 = decodeText(file, TextEncoding::Cp1252);
    // As Windows-1252 the BOM bytes are ordinary characters U+00EF, U+00BB, U+00BF and come back
    // unchanged.
    EXPECT_FALSE(asCp1252.bom);
    EXPECT_EQ(asCp1252.text.substr(0, 3), U"\u00EF\u00BB\u00BF");
    EXPECT_EQ(encodeText(asCp1252.text, TextEncoding::Cp1252, false), file);
}

TEST(Utf8, DecodingAndEncodingThatGiveMemoryBackGiveTheSameAsACopy)
{
    const std::string texts[] = {
        "",
        "plain ASCII\r\n",
        "caf\xC3\xA9 \xE2\x80\x9Cquoted\xE2\x80\x9D \xE6\x97\xA5\xE6\x97\xA5",
        "bad \xC3 bytes\x80 \xED\xA0\x80 surrogate, \xE0\x80\x80 overlong",
        "\xF0\x9F\x98\x80\xF0\x9F\x98\x80 beyond U+FFFF",
        "\xFF stray high byte",
    };
    for (const std::string& bytes : texts) {
        for (const bool bom : {false, true}) {
            const std::string expected = encodeText(decodeUtf8(bytes), TextEncoding::Utf8, bom);
            // The releasing decoder gets the BOM-prefixed string with 3 bytes to skip, and must
            // equal decodeUtf8 of the bare bytes.
            std::string consumed = "\xEF\xBB\xBF" + bytes;
            std::u32string codePoints = decodeUtf8Releasing(consumed, 3);
            EXPECT_EQ(codePoints, decodeUtf8(bytes));
            EXPECT_EQ(encodeUtf8Releasing(codePoints, bom), expected) << bytes << " bom " << bom;
            // Texts that decodesWithinBmp rejects are left to the code point path, so the 16-bit
            // checks run only for the rest.
            if (!decodesWithinBmp(bytes))
                continue;
            // The previous decode consumed the string, so it is rebuilt before the 16-bit decode.
            consumed = "\xEF\xBB\xBF" + bytes;
            std::u16string units = decodeUtf8BmpReleasing(consumed, 3);
            EXPECT_EQ(std::u32string(units.begin(), units.end()), decodeUtf8(bytes)) << bytes;
            EXPECT_EQ(encodeUtf8Releasing(units, bom), expected) << bytes << " bom " << bom;
        }
    }
}

TEST(Utf8, SixteenBitUnitsOnlyForTextWithoutCharactersBeyondTheFirstPlane)
{
    EXPECT_TRUE(decodesWithinBmp(""));
    // Invalid bytes such as 0x80 and a truncated 0xC3 still allow 16-bit units, as does U+FFFF. A
    // four-byte sequence or a 0xFF byte does not.
    EXPECT_TRUE(decodesWithinBmp("caf\xC3\xA9 \xEF\xBF\xBF \xE6\x97\xA5 \x80\xC3"));
    EXPECT_FALSE(decodesWithinBmp("smile \xF0\x9F\x98\x80"));
    EXPECT_FALSE(decodesWithinBmp("\xF4\x8F\xBF\xBF"));
    EXPECT_FALSE(decodesWithinBmp("stray \xFF")); // never UTF-8: left to the code point path
}

TEST(Utf8, DecodingALargeTextInStepsMissesNothing)
{
    // Sequences of every length fall across the steps in which the bytes are given back.
    std::string bytes;
    // The 13-byte pattern holds sequences of one to four bytes and an invalid 0xFF. Repeated past
    // 9 MiB, it puts each at shifting offsets against the decoder's steps.
    while (bytes.size() < 9 * 1024 * 1024)
        bytes += "a\xC3\xA9\xE2\x80\x9C\xF0\x9F\x98\x80\xFF\r\n";
    const std::u32string expected = decodeUtf8(bytes);
    std::u32string decoded = decodeUtf8Releasing(bytes, 0);
    EXPECT_EQ(decoded, expected);
    EXPECT_EQ(encodeUtf8Releasing(decoded, false), encodeUtf8(expected));
}

TEST(Utf8, SixteenBitUnitsOfALargeTextMissNothing)
{
    std::string bytes;
    while (bytes.size() < 9 * 1024 * 1024)
        bytes += "a\xC3\xA9\xE2\x80\x9C\xE6\x97\xA5\x80\r\n";
    // The pattern has no four-byte sequence, so 16-bit units apply. The copy keeps the expected
    // bytes, because decoding consumes the original.
    const std::string copy = bytes;
    std::u16string units = decodeUtf8BmpReleasing(bytes, 0);
    EXPECT_EQ(std::u32string(units.begin(), units.end()), decodeUtf8(copy));
    EXPECT_EQ(encodeUtf8Releasing(units, false), copy);
}

TEST(Utf8, TellsWhetherWindows1252CanHoldAText)
{
    EXPECT_TRUE(fitsCp1252(U"caf\u00E9 \u201Cquoted\u201D \u20AC"));
    EXPECT_FALSE(fitsCp1252(U"\u0391\u03B8\u03AE\u03BD\u03B1"));
    // An escape for an invalid byte has no Windows-1252 form, so the text does not fit.
    EXPECT_FALSE(fitsCp1252(U"escaped byte \xDCE9"));
}

TEST(Utf8, EditorTextRoundTrip)
{
    // Every file comes back byte for byte when the editor's UTF-8 text is saved unchanged.
    const struct
    {
        std::string file;
        TextEncoding encoding;
        bool bom;
        std::string utf8;
    } cases[] = {
        {"caf\xE9 \x93q\x94\r\n\x81", TextEncoding::Cp1252, false, "caf\xC3\xA9 \xE2\x80\x9Cq\xE2\x80\x9D\r\n\xC2\x81"},
        {"\xEF\xBB\xBF\xCE\x91\n", TextEncoding::Utf8, true, "\xCE\x91\n"},
        {"\xCE\x91 \xE9", TextEncoding::Utf8, false, "\xCE\x91 \xE9"}, // forced, one bad byte
        {std::string("a\0b", 3), TextEncoding::Cp1252, false, std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        // The flag starts opposite to the expected value, so the check proves that fileBytesToUtf8
        // sets it rather than leaving it.
        bool bom = !c.bom;
        const std::string utf8 = fileBytesToUtf8(c.file, c.encoding, &bom);
        EXPECT_EQ(utf8, c.utf8);
        EXPECT_EQ(bom, c.bom);
        std::string file;
        // Writing the UTF-8 back with the detected flag must reproduce the file exactly.
        ASSERT_TRUE(utf8ToFileBytes(utf8, c.encoding, bom, file));
        EXPECT_EQ(file, c.file);
    }
}

TEST(Utf8, Windows1252FileRefusesCharactersItCannotHold)
{
    std::string file = "unchanged";
    // A refused conversion returns false and leaves the output string as it was.
    EXPECT_FALSE(utf8ToFileBytes("\xCE\x91\xCE\xB8", TextEncoding::Cp1252, false, file));
    EXPECT_EQ(file, "unchanged");
    EXPECT_TRUE(utf8ToFileBytes("\xCE\x91\xCE\xB8", TextEncoding::Utf8, false, file));
    EXPECT_EQ(file, "\xCE\x91\xCE\xB8");
}

TEST(Utf8, DetectsTheLineBreakStyle)
{
    const struct
    {
        const char* text;
        LineBreakStyle expected;
    } cases[] = {
        {"", LineBreakStyle::None},         {"one line", LineBreakStyle::None}, {"a\r\nb\r\n", LineBreakStyle::CrLf},
        {"a\nb", LineBreakStyle::Lf},       {"a\rb\r", LineBreakStyle::Cr},     {"a\r\nb\n", LineBreakStyle::Mixed},
        {"a\n\rb", LineBreakStyle::Mixed}, // LF then a lone CR
        {"a\r\r\n", LineBreakStyle::Mixed},
    };
    // Each text is checked both as bytes and as decoded code points, and both must give the same
    // style.
    for (const auto& c : cases) {
        EXPECT_EQ(detectLineBreaks(std::string_view(c.text)), c.expected) << c.text;
        const std::u32string wide = decodeUtf8(c.text);
        EXPECT_EQ(detectLineBreaks(std::u32string_view(wide)), c.expected) << c.text;
    }
}
