#pragma once

#include "RuleList.h"

#include "DefaultRules.h"

#include <span>

/** What the second value of an entry is, and how the profile holds it. */
enum class RuleValueKind {
    Character, // integer: the character as a signed 8-bit value widened to 32 bits
    Text,      // string
    Flag,      // integer
};

using tersa::DefaultRule;

/**
 * Everything in which the four lists differ: where they live in the profile,
 * the names of their keys, the kind of their second value and their built-in
 * set. One generic implementation loads, saves and restores every list from this.
 */
struct RuleListLayout
{
    const char* section;
    // The entries Windows-1252 cannot hold, with the same key names: keys and texts as the
    // Unicode strings they are, characters as code points, no built-in flags. Readers that
    // know only `section` never read or delete it.
    const char* unicodeSection;
    const char* versionKey; // in the section "General"
    const char* keyName;    // key string of entry i: keyName + i
    const char* valueName;  // second value of entry i: valueName + i
    RuleValueKind valueKind;
    std::span<const DefaultRule> defaults;

    static const RuleListLayout& of(RuleList list);
};
