// Paragraph reconstruction: never longer, a text without line breaks untouched,
// and the same for code points as for bytes.

#include "FuzzInput.h"
#include "ReconstructParagraphs.h"

using namespace tersa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const ReconstructRules<char> rules = in.rules().reconstruct;
    const std::string input = in.rest();

    std::string text = input;
    ReconstructParagraphs(text, rules);
    TERSA_FUZZ_CHECK(text.size() <= input.size());
    if (input.find_first_of("\r\n") == std::string::npos)
        TERSA_FUZZ_CHECK(text == input);
    fuzz::checkCodePointsAgree(input, text,
                               [&](std::u32string& wide) { ReconstructParagraphs(wide, widenRules(rules)); });
    return 0;
}
