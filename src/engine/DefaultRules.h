#pragma once

// The built-in rule lists: the one table the profile's defaults, the engine
// tests and the benchmarks all take them from.

#include "Pipeline.h"

#include <span>

namespace tersa {

/** One built-in entry: its name or search key, then `text` for a string value or `number` otherwise. */
struct DefaultRule
{
    const char* key;
    const char* text;
    int number;
    int builtIn;
};

std::span<const DefaultRule> defaultForwardingRules();
std::span<const DefaultRule> defaultReplacementRules();
std::span<const DefaultRule> defaultPunctuationRules();
std::span<const DefaultRule> defaultLineCompareRules();

/** The built-in lists and the settings a first start takes, in table order, as the engine receives them. */
CleanRules<char> defaultCleanRules(int paragraphFormatting = 0);

} // namespace tersa
