// UTF-8 documents: decoding and encoding lose no byte, detection agrees with
// validation, 80-column formatting of code points only trades spaces for line
// breaks, and a text without characters beyond U+FFFF cleans in 16-bit units
// (random tasks and rules from the first bytes) to exactly what code points give.

#include "FormatEightyColumns.h"
#include "FuzzInput.h"
#include "Utf8.h"
#include "WidenRules.h"

#include <algorithm>

using namespace tersa;

namespace {

std::u32string withoutSpacesAndBreaks(std::u32string text)
{
    std::erase_if(text, [](char32_t c) { return c == U' ' || c == U'\r' || c == U'\n'; });
    return text;
}

bool hasNonAscii(const std::string& bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes = fuzz::wholeInput(data, size);

    TERSA_FUZZ_CHECK(encodeUtf8(decodeUtf8(bytes)) == bytes);

    const TextEncoding detected = detectEncoding(bytes);
    const bool utf8 = startsWithUtf8Bom(bytes) || (isValidUtf8(bytes) && hasNonAscii(bytes));
    TERSA_FUZZ_CHECK((detected == TextEncoding::Utf8) == utf8);

    const DecodedText decoded = decodeText(bytes, TextEncoding::Utf8);
    TERSA_FUZZ_CHECK(encodeText(decoded.text, TextEncoding::Utf8, decoded.bom) == bytes);

    std::u32string formatted = decoded.text;
    FormatEightyColumns(formatted);
    TERSA_FUZZ_CHECK(withoutSpacesAndBreaks(formatted) == withoutSpacesAndBreaks(decoded.text));

    fuzz::FuzzInput in(data, size);
    const Tasks tasks = in.tasks();
    CleanRules<char> rules = in.rules();
    rules.paragraphFormatting = 1;
    rules.structure.keepStructure = in.flag();
    std::string text = in.rest();
    if (!decodesWithinBmp(text) || !fuzz::growthWithin(text.size(), rules.replacements, 1 << 18))
        return 0;
    std::u32string codePoints = decodeUtf8(text);
    CleanText(codePoints, tasks, widenRules(rules));
    std::u16string units = decodeUtf8BmpReleasing(text, 0);
    CleanText(units, tasks, widenRulesBmp(rules));
    TERSA_FUZZ_CHECK(encodeUtf8Releasing(units, false) == encodeUtf8(codePoints));
    return 0;
}
