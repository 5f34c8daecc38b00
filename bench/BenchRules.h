#pragma once

// The built-in rule lists and settings, as `tersa-clean --defaults` hands them to the engine.

#include "Pipeline.h"

namespace tersa::bench {

inline CleanRules<char> defaultRules(int paragraphFormatting = 1)
{
    CleanRules<char> rules;
    for (char c : {' ', '\t', '>'})
        rules.forwarding.add(c);
    for (char c : {'.', '!', '?', '-', ':', '"'})
        rules.reconstruct.punctuation.add(c);
    for (const char* s : {"To:", "From:", "Subject:", "CC:", "BCC:", "-", "*", "Sent:"})
        rules.reconstruct.compares.push_back({s, false});
    rules.replacements = {{"\x91", "'"}, {"\x92", "'"}, {"\x93", "\""}, {"\x94", "\""}};
    rules.paragraphFormatting = paragraphFormatting;
    return rules;
}

} // namespace tersa::bench
