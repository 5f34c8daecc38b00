#pragma once

// The built-in rule lists, as the engine receives them, for engine tests.

#include "Cp1252.h"
#include "Pipeline.h"
#include "WidenRules.h"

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

} // namespace tersa::test
