// Mass replace: equal to a plain find-and-replace loop, and the same for code
// points as for bytes.

#include "FuzzInput.h"
#include "MassReplace.h"

using namespace tersa;

namespace {

// The reference applies each replacement to the whole result of the ones before it, in list order,
// so a later search can match text an earlier replacement inserted.
std::string reference(std::string text, const std::vector<Replacement<char>>& list)
{
    for (const auto& r : list) {
        // An empty search puts its replacement once in front of the text, rather than between
        // characters.
        if (r.search.empty()) {
            text.insert(0, r.replace);
            continue;
        }
        std::string out;
        std::size_t pos = 0;
        // Searching resumes after each replaced match, never inside it: "aa" to "a" on "aaaa" hits
        // at 0 and 2, giving "aa".
        for (std::size_t hit = text.find(r.search); hit != std::string::npos; hit = text.find(r.search, pos)) {
            out.append(text, pos, hit - pos);
            out += r.replace;
            pos = hit + r.search.size();
        }
        out.append(text, pos);
        text = std::move(out);
    }
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::vector<Replacement<char>> list = in.rules().replacements;
    const std::string input = in.rest();
    // When fuzz::growthWithin rejects this size and list, the input is skipped before any
    // replacing.
    if (!fuzz::growthWithin(input.size(), list, fuzz::kGrowthLimit))
        return 0;

    std::string text = input;
    MassReplace(text, list);
    TERSA_FUZZ_CHECK(text == reference(input, list));
    fuzz::checkCodePointsAgree(input, text, [&](std::u32string& wide) { MassReplace(wide, widenRules(list)); });
    return 0;
}
