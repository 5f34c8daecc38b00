// Forwarding removal: never longer, idempotent unless CR or LF is in the set,
// and the same for code points as for bytes.

#include "FuzzInput.h"
#include "RemoveForwardingChars.h"

using namespace tersa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const CharSet<char> set = in.set(6);
    const std::string input = in.rest();

    std::string text = input;
    RemoveForwardingChars(text, set);
    TERSA_FUZZ_CHECK(text.size() <= input.size());
    if (!set.contains('\r') && !set.contains('\n')) {
        std::string again = text;
        RemoveForwardingChars(again, set);
        TERSA_FUZZ_CHECK(again == text);
    }
    fuzz::checkCodePointsAgree(input, text,
                               [&](std::u32string& wide) { RemoveForwardingChars(wide, widenRules(set)); });
    return 0;
}
