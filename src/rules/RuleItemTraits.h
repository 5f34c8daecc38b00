#pragma once

#include "CForwardChar.h"
#include "CLineCompareString.h"
#include "CPunctuationChar.h"
#include "CReplacementString.h"
#include "RuleList.h"

#include <memory>
#include <string>

/**
 * An entry's values in Unicode terms, as the item dialogs give them and the
 * profile stores an entry Windows-1252 cannot hold: the key, and the second
 * value as UTF-8 text or as a number (a character's code point, or a flag).
 */
struct RuleEntryText
{
    std::string key;
    std::string text;
    int number = 0;

    bool operator==(const RuleEntryText&) const = default;
};

/**
 * Binds each item class to its list and names the members that hold its key
 * and its second value; the profile layout of each list is in RuleListLayout.
 * `toText` and `fromText` convert an item to and from its Unicode values;
 * `fromText` keeps every text Windows-1252 can hold as Windows-1252 bytes.
 */
template <class Item>
struct RuleItemTraits;

template <>
struct RuleItemTraits<CForwardChar>
{
    static constexpr RuleList list = RuleList::ForwardingCharacters;
    static RuleEntryText toText(const CForwardChar& item);
    static std::unique_ptr<CForwardChar> fromText(const RuleEntryText& entry, int builtIn);
    static constexpr auto key = &CForwardChar::m_strName;
    static constexpr auto value = &CForwardChar::m_chChar;
};

template <>
struct RuleItemTraits<CReplacementString>
{
    static constexpr RuleList list = RuleList::ReplacementStrings;
    static RuleEntryText toText(const CReplacementString& item);
    static std::unique_ptr<CReplacementString> fromText(const RuleEntryText& entry, int builtIn);
    static constexpr auto key = &CReplacementString::m_strSearch;
    static constexpr auto value = &CReplacementString::m_strReplace;
};

template <>
struct RuleItemTraits<CPunctuationChar>
{
    static constexpr RuleList list = RuleList::PunctuationStrings;
    static RuleEntryText toText(const CPunctuationChar& item);
    static std::unique_ptr<CPunctuationChar> fromText(const RuleEntryText& entry, int builtIn);
    static constexpr auto key = &CPunctuationChar::m_strName;
    static constexpr auto value = &CPunctuationChar::m_chChar;
};

template <>
struct RuleItemTraits<CLineCompareString>
{
    static constexpr RuleList list = RuleList::LineCompareStrings;
    static RuleEntryText toText(const CLineCompareString& item);
    static std::unique_ptr<CLineCompareString> fromText(const RuleEntryText& entry, int builtIn);
    static constexpr auto key = &CLineCompareString::m_strCompare;
    static constexpr auto value = &CLineCompareString::m_bCaseSensitive;
};
