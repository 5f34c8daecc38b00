#include "RuleListLayout.h"

namespace {

// Indexed by RuleList.
const RuleListLayout kLayouts[] = {
    {"ForwardingCharacters", "ForwardingCharacterVersion", "Name", "ASCII", RuleValueKind::Character,
     tersa::defaultForwardingRules()},
    {"ReplacementStrings", "ReplacementCharactersVersion", "Search", "Replace", RuleValueKind::Text,
     tersa::defaultReplacementRules()},
    {"PunctuationStrings", "PunctuationStringsVersion", "Name", "Char", RuleValueKind::Character,
     tersa::defaultPunctuationRules()},
    {"LineCompareStrings", "LineCompareCharactersVersion", "Compare", "CaseSensitive", RuleValueKind::Flag,
     tersa::defaultLineCompareRules()},
};

} // namespace

const RuleListLayout& RuleListLayout::of(RuleList list)
{
    return kLayouts[static_cast<int>(list)];
}
