#pragma once

// The built-in rule lists, as the engine receives them, for engine tests.

#include "Cp1252.h"
#include "Pipeline.h"

#include <string>

namespace tersa::test {

inline CharSet<char> defaultForwarding()
{
    CharSet<char> set;
    for (char c : {' ', '\t', '>'})
        set.add(c);
    return set;
}

inline ReconstructRules<char> defaultReconstructRules()
{
    ReconstructRules<char> rules;
    for (char c : {'.', '!', '?', '-', ':', '"'})
        rules.punctuation.add(c);
    for (const char* s : {"To:", "From:", "Subject:", "CC:", "BCC:", "-", "*", "Sent:"})
        rules.compares.push_back({s, false});
    return rules;
}

inline std::vector<Replacement<char>> defaultReplacements()
{
    return {{"\x91", "'"}, {"\x92", "'"}, {"\x93", "\""}, {"\x94", "\""}};
}

inline CleanRules<char> defaultCleanRules()
{
    CleanRules<char> rules;
    rules.forwarding = defaultForwarding();
    rules.reconstruct = defaultReconstructRules();
    rules.replacements = defaultReplacements();
    return rules;
}

/** The same rules over code points, each byte mapped through Windows-1252. */
inline CharSet<char32_t> toU32(const CharSet<char>& set)
{
    CharSet<char32_t> out;
    for (int b = 0; b < 256; ++b) {
        if (set.contains(static_cast<char>(b)))
            out.add(cp1252ToUnicode(static_cast<unsigned char>(b)));
    }
    return out;
}

inline CleanRules<char32_t> toU32(const CleanRules<char>& in)
{
    CleanRules<char32_t> out;
    out.forwarding = toU32(in.forwarding);
    out.reconstruct.digitRule = in.reconstruct.digitRule;
    out.reconstruct.punctuationRule = in.reconstruct.punctuationRule;
    out.reconstruct.compareRule = in.reconstruct.compareRule;
    out.reconstruct.punctuation = toU32(in.reconstruct.punctuation);
    for (const auto& c : in.reconstruct.compares)
        out.reconstruct.compares.push_back({cp1252ToU32(c.compare), c.caseSensitive});
    for (const auto& r : in.replacements)
        out.replacements.push_back({cp1252ToU32(r.search), cp1252ToU32(r.replace)});
    out.paragraphFormatting = in.paragraphFormatting;
    return out;
}

} // namespace tersa::test
