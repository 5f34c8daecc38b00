#include "WidenRules.h"

#include "Cp1252.h"

namespace tersa {

CharSet<char32_t> widenRules(const CharSet<char>& set)
{
    CharSet<char32_t> out;
    for (int b = 0; b < 256; ++b) {
        if (set.contains(static_cast<char>(b)))
            out.add(cp1252ToUnicode(static_cast<unsigned char>(b)));
    }
    return out;
}

ReconstructRules<char32_t> widenRules(const ReconstructRules<char>& in)
{
    ReconstructRules<char32_t> out;
    out.digitRule = in.digitRule;
    out.punctuationRule = in.punctuationRule;
    out.compareRule = in.compareRule;
    out.punctuation = widenRules(in.punctuation);
    for (const auto& c : in.compares)
        out.compares.push_back({cp1252ToU32(c.compare), c.caseSensitive});
    return out;
}

std::vector<Replacement<char32_t>> widenRules(const std::vector<Replacement<char>>& in)
{
    std::vector<Replacement<char32_t>> out;
    for (const auto& r : in)
        out.push_back({cp1252ToU32(r.search), cp1252ToU32(r.replace)});
    return out;
}

CleanRules<char32_t> widenRules(const CleanRules<char>& in)
{
    CleanRules<char32_t> out;
    out.forwarding = widenRules(in.forwarding);
    out.reconstruct = widenRules(in.reconstruct);
    out.replacements = widenRules(in.replacements);
    out.paragraphFormatting = in.paragraphFormatting;
    out.structure = in.structure;
    return out;
}

} // namespace tersa
