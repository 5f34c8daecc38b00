/*
 * Holds the built-in rule tables and returns them as spans that view static storage.
 * defaultCleanRules loads the same tables into one CleanRules<char> in table order. Forwarding and
 * punctuation entries contribute their number as a character, replacements contribute key and
 * text, and line compares contribute the key.
 */
#include "DefaultRules.h"

namespace tersa {

namespace {

// number holds the character itself, which defaultCleanRules casts to char. builtIn is 1 here and
// 0 in every other table.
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
    {"Period", nullptr, '.', 0}, {"Exlamation", nullptr, '!', 0}, {"Question Mark", nullptr, '?', 0},
    {"Dash", nullptr, '-', 0},   {"Colon", nullptr, ':', 0},      {"Double Quote", nullptr, '"', 0},
};

constexpr DefaultRule kLineCompareDefaults[] = {
    {"To:", nullptr, 0, 0},  {"From:", nullptr, 0, 0}, {"Subject:", nullptr, 0, 0}, {"CC:", nullptr, 0, 0},
    {"BCC:", nullptr, 0, 0}, {"-", nullptr, 0, 0},     {"*", nullptr, 0, 0},        {"Sent:", nullptr, 0, 0},
};

} // namespace

std::span<const DefaultRule> defaultForwardingRules()
{
    return kForwardingDefaults;
}
std::span<const DefaultRule> defaultReplacementRules()
{
    return kReplacementDefaults;
}
std::span<const DefaultRule> defaultPunctuationRules()
{
    return kPunctuationDefaults;
}
std::span<const DefaultRule> defaultLineCompareRules()
{
    return kLineCompareDefaults;
}

// The argument is copied through unchanged. Forwarding and punctuation characters go into
// CharSets, so a repeated character is stored once.
CleanRules<char> defaultCleanRules(int paragraphFormatting)
{
    CleanRules<char> rules;
    for (const DefaultRule& rule : kForwardingDefaults)
        rules.forwarding.add(static_cast<char>(rule.number));
    for (const DefaultRule& rule : kPunctuationDefaults)
        rules.reconstruct.punctuation.add(static_cast<char>(rule.number));
    // Each line-compare entry has number 0, so every default compare gets a false flag.
    for (const DefaultRule& rule : kLineCompareDefaults)
        rules.reconstruct.compares.push_back({rule.key, rule.number != 0});
    // The key is what is searched for and the text is what replaces it, in the same order the
    // table lists them.
    for (const DefaultRule& rule : kReplacementDefaults)
        rules.replacements.push_back({rule.key, rule.text});
    rules.paragraphFormatting = paragraphFormatting;
    return rules;
}

} // namespace tersa
