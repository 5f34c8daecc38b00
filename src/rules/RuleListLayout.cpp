/*
 * Holds the one table of profile layouts, a row per rule list, and hands out the row of a list.
 */
#include "RuleListLayout.h"

namespace {

// Indexed by RuleList.
const RuleListLayout kLayouts[] = {
    {"ForwardingCharacters", "ForwardingCharactersUnicode", "ForwardingCharacterVersion", "Name", "ASCII",
     RuleValueKind::Character, tersa::defaultForwardingRules()},
    {"ReplacementStrings", "ReplacementStringsUnicode", "ReplacementCharactersVersion", "Search", "Replace",
     RuleValueKind::Text, tersa::defaultReplacementRules()},
    {"PunctuationStrings", "PunctuationStringsUnicode", "PunctuationStringsVersion", "Name", "Char",
     RuleValueKind::Character, tersa::defaultPunctuationRules()},
    {"LineCompareStrings", "LineCompareStringsUnicode", "LineCompareCharactersVersion", "Compare", "CaseSensitive",
     RuleValueKind::Flag, tersa::defaultLineCompareRules()},
};

} // namespace

// The enumerator's value is the index, so the table rows must keep RuleList's order, and `list`
// must be one of its four enumerators.
const RuleListLayout& RuleListLayout::of(RuleList list)
{
    return kLayouts[static_cast<int>(list)];
}
