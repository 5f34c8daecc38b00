// UTF-8 documents: decoding and encoding lose no byte, detection agrees with
// validation, and 80-column formatting of code points only trades spaces for
// line breaks.

#include "FormatEightyColumns.h"
#include "FuzzInput.h"
#include "Utf8.h"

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
    return 0;
}
