/*
 * Carries byte-based cleaning rules over to wide characters. Every byte and string is mapped
 * through Windows-1252, every rule setting is copied unchanged, and a Unicode upper-case function
 * is supplied. The public functions fix the character type at char32_t, or at char16_t for
 * widenRulesBmp, and pick the matching toUpper.
 */
#include "WidenRules.h"

#include "Cp1252.h"
#include "Unicode.h"

namespace tersa {
namespace {

// Each byte becomes exactly one character, so the lengths of search and replace strings do not
// change.
template <class Ch>
std::basic_string<Ch> widen(std::string_view bytes)
{
    std::basic_string<Ch> out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.push_back(static_cast<Ch>(cp1252ToUnicode(static_cast<unsigned char>(b))));
    return out;
}

template <class Ch>
CharSet<Ch> widenSet(const CharSet<char>& set)
{
    CharSet<Ch> out;
    // A set is widened by testing all 256 byte values and adding the mapped character of each
    // member. The counter is an int so the loop can reach 256.
    for (int b = 0; b < 256; ++b) {
        if (set.contains(static_cast<char>(b)))
            out.add(static_cast<Ch>(cp1252ToUnicode(static_cast<unsigned char>(b))));
    }
    return out;
}

template <class Ch>
ReconstructRules<Ch> widenReconstruct(const ReconstructRules<char>& in, Ch (*toUpper)(Ch))
{
    ReconstructRules<Ch> out;
    out.digitRule = in.digitRule;
    out.punctuationRule = in.punctuationRule;
    out.compareRule = in.compareRule;
    out.punctuation = widenSet<Ch>(in.punctuation);
    // Each comparison keeps its case-sensitivity flag; only its string is widened.
    for (const auto& c : in.compares)
        out.compares.push_back({widen<Ch>(c.compare), c.caseSensitive});
    // Only the upper-case function changes, so case-insensitive comparisons now fold letters
    // outside Windows-1252 as well.
    out.toUpper = toUpper;
    return out;
}

template <class Ch>
std::vector<Replacement<Ch>> widenReplacements(const std::vector<Replacement<char>>& in)
{
    std::vector<Replacement<Ch>> out;
    for (const auto& r : in)
        out.push_back({widen<Ch>(r.search), widen<Ch>(r.replace)});
    return out;
}

template <class Ch>
CleanRules<Ch> widenAll(const CleanRules<char>& in, Ch (*toUpper)(Ch))
{
    CleanRules<Ch> out;
    out.forwarding = widenSet<Ch>(in.forwarding);
    out.reconstruct = widenReconstruct<Ch>(in.reconstruct, toUpper);
    out.replacements = widenReplacements<Ch>(in.replacements);
    out.paragraphFormatting = in.paragraphFormatting;
    out.structure = in.structure;
    return out;
}

} // namespace

CharSet<char32_t> widenRules(const CharSet<char>& set)
{
    return widenSet<char32_t>(set);
}

ReconstructRules<char32_t> widenRules(const ReconstructRules<char>& in)
{
    return widenReconstruct<char32_t>(in, &unicodeToUpper);
}

std::vector<Replacement<char32_t>> widenRules(const std::vector<Replacement<char>>& in)
{
    return widenReplacements<char32_t>(in);
}

CleanRules<char32_t> widenRules(const CleanRules<char>& in)
{
    return widenAll<char32_t>(in, &unicodeToUpper);
}

CleanRules<char16_t> widenRulesBmp(const CleanRules<char>& in)
{
    // unicodeToUpperBmp has the char16_t signature that widenAll needs for toUpper.
    return widenAll<char16_t>(in, &unicodeToUpperBmp);
}

} // namespace tersa
