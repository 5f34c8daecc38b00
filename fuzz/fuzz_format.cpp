// 80-column formatting: grows by at most 4 characters per 80 (two breaks), a text under
// 80 characters is untouched, and the same for code points as for bytes.

#include "FormatEightyColumns.h"
#include "FuzzInput.h"

using namespace tersa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::string input = in.rest();

    std::string text = input;
    FormatEightyColumns(text);
    TERSA_FUZZ_CHECK(text.size() <= input.size() + 4 * (input.size() / 80) + 4);
    if (input.size() < 80)
        TERSA_FUZZ_CHECK(text == input);
    std::string roomy = input;
    roomy.reserve(2 * input.size() + 16);
    FormatEightyColumns(roomy);
    TERSA_FUZZ_CHECK(roomy == text);
    std::u32string wide = cp1252ToU32(input);
    FormatEightyColumns(wide);
    TERSA_FUZZ_CHECK(wide == cp1252ToU32(text));
    return 0;
}
