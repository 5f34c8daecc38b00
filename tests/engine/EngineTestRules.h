#pragma once

// The built-in rule lists, as the engine receives them, for engine tests.

#include "Cp1252.h"
#include "DefaultRules.h"
#include "Pipeline.h"
#include "WidenRules.h"

#include <string>

namespace tersa::test {

inline CharSet<char> defaultForwarding()
{
    return defaultCleanRules().forwarding;
}

inline ReconstructRules<char> defaultReconstructRules()
{
    return defaultCleanRules().reconstruct;
}

inline std::vector<Replacement<char>> defaultReplacements()
{
    return defaultCleanRules().replacements;
}

} // namespace tersa::test
