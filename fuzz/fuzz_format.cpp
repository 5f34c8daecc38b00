// 80-column formatting: grows by at most 4 characters per 80 (two breaks), a text under
// 80 characters is untouched, and the same for code points as for bytes.

#include "FormatEightyColumns.h"
#include "FuzzInput.h"

using namespace tersa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string input = fuzz::wholeInput(data, size);

    std::string text = input;
    FormatEightyColumns(text);
    TERSA_FUZZ_CHECK(text.size() <= input.size() + 4 * (input.size() / 80) + 4);
    if (input.size() < 80)
        TERSA_FUZZ_CHECK(text == input);
    std::string roomy = input;
    roomy.reserve(2 * input.size() + 16);
    FormatEightyColumns(roomy);
    TERSA_FUZZ_CHECK(roomy == text);
    fuzz::checkCodePointsAgree(input, text, [](std::u32string& wide) { FormatEightyColumns(wide); });
    return 0;
}
