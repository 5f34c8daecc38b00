#pragma once

#include "CForwardChar.h"
#include "CLineCompareString.h"
#include "CPunctuationChar.h"
#include "CReplacementString.h"
#include "RuleList.h"

/**
 * Binds each item class to its list and names the members that hold its key
 * and its second value; the profile layout of each list is in RuleListLayout.
 */
template <class Item>
struct RuleItemTraits;

template <>
struct RuleItemTraits<CForwardChar>
{
    static constexpr RuleList list = RuleList::ForwardingCharacters;
    static constexpr auto key = &CForwardChar::m_strName;
    static constexpr auto value = &CForwardChar::m_chChar;
};

template <>
struct RuleItemTraits<CReplacementString>
{
    static constexpr RuleList list = RuleList::ReplacementStrings;
    static constexpr auto key = &CReplacementString::m_strSearch;
    static constexpr auto value = &CReplacementString::m_strReplace;
};

template <>
struct RuleItemTraits<CPunctuationChar>
{
    static constexpr RuleList list = RuleList::PunctuationStrings;
    static constexpr auto key = &CPunctuationChar::m_strName;
    static constexpr auto value = &CPunctuationChar::m_chChar;
};

template <>
struct RuleItemTraits<CLineCompareString>
{
    static constexpr RuleList list = RuleList::LineCompareStrings;
    static constexpr auto key = &CLineCompareString::m_strCompare;
    static constexpr auto value = &CLineCompareString::m_bCaseSensitive;
};
