#include "RuleListLayout.h"

namespace {

constexpr DefaultRule kForwardingDefaults[] = {
    {"Spaces", nullptr, ' ', 1},
    {"Tabs", nullptr, '\t', 1},
    {"Arrows", nullptr, '>', 1},
};

// The typographic quotation marks of Windows-1252.
constexpr DefaultRule kReplacementDefaults[] = {
    {"\x91", "'", 0, 0},
    {"\x92", "'", 0, 0},
    {"\x93", "\"", 0, 0},
    {"\x94", "\"", 0, 0},
};

constexpr DefaultRule kPunctuationDefaults[] = {
    {"Period", nullptr, '.', 0},
    {"Exlamation", nullptr, '!', 0},
    {"Question Mark", nullptr, '?', 0},
    {"Dash", nullptr, '-', 0},
    {"Colon", nullptr, ':', 0},
    {"Double Quote", nullptr, '"', 0},
};

constexpr DefaultRule kLineCompareDefaults[] = {
    {"To:", nullptr, 0, 0},
    {"From:", nullptr, 0, 0},
    {"Subject:", nullptr, 0, 0},
    {"CC:", nullptr, 0, 0},
    {"BCC:", nullptr, 0, 0},
    {"-", nullptr, 0, 0},
    {"*", nullptr, 0, 0},
    {"Sent:", nullptr, 0, 0},
};

// Indexed by RuleList.
const RuleListLayout kLayouts[] = {
    {"ForwardingCharacters", "ForwardingCharacterVersion", "Name", "ASCII",
     RuleValueKind::Character, kForwardingDefaults},
    {"ReplacementStrings", "ReplacementCharactersVersion", "Search", "Replace",
     RuleValueKind::Text, kReplacementDefaults},
    {"PunctuationStrings", "PunctuationStringsVersion", "Name", "Char",
     RuleValueKind::Character, kPunctuationDefaults},
    {"LineCompareStrings", "LineCompareCharactersVersion", "Compare", "CaseSensitive",
     RuleValueKind::Flag, kLineCompareDefaults},
};

} // namespace

const RuleListLayout& RuleListLayout::of(RuleList list)
{
    return kLayouts[static_cast<int>(list)];
}
