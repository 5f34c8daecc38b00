// The structure-keeping run with random rules and options: only whitespace and
// quote markers change (initials of "AB>" markers may go), the output stays
// within a fixed multiple of the input, and code points agree with bytes.

#include "FuzzInput.h"

#include <cctype>

using namespace tersa;

namespace {

std::string kept(const std::string& text, const CharSet<char>& markers)
{
    std::string out;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '>' && !markers.contains(c))
            out.push_back(c);
    }
    return out;
}

// `after` is `before` with some ASCII letters left out.
bool lostOnlyInitials(const std::string& before, const std::string& after)
{
    std::size_t j = 0;
    for (char c : before) {
        if (j < after.size() && after[j] == c)
            ++j;
        else if (!std::isalpha(static_cast<unsigned char>(c)))
            return false;
    }
    return j == after.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    CleanRules<char> rules = in.rules();
    rules.structure.keepStructure = true;
    rules.structure.flowed = in.flag();
    rules.structure.flowedDelSp = in.flag();
    rules.structure.quoteMarkers = in.flag() ? QuoteMarkers::Keep : QuoteMarkers::Remove;
    const Tasks tasks{in.flag(), true, false};
    const std::string input = in.rest();

    std::string text = input;
    CleanText(text, tasks, rules);
    TERSA_FUZZ_CHECK(lostOnlyInitials(kept(input, rules.forwarding), kept(text, rules.forwarding)));
    TERSA_FUZZ_CHECK(text.size() <= 8 * input.size() + 64);
    fuzz::checkCodePointsAgree(input, text, [&](std::u32string& wide) { CleanText(wide, tasks, widenRules(rules)); });
    return 0;
}
