/*
 * Converts each of the four rule item classes to and from RuleEntryText, the Unicode form of an
 * entry. Forwarding and punctuation items share two helpers: the name travels as UTF-8 in `key`
 * and the character as a code point in `number`. Replacement items carry search in `key` and
 * replace in `text`. Line-compare items carry their compare string in `key` and their case flag in
 * `number`. On the way in, every text passes through StoredText::fromUtf8, so it stays
 * Windows-1252 bytes where it can, and the item's utf8 flags record the form chosen.
 */
#include "RuleItemTraits.h"

#include "Cp1252.h"
#include "StoredText.h"

namespace {

/** Sets the character of a forwarding or punctuation item: its byte where Windows-1252 has one. */
template <class Item>
void setCharacter(Item& item, int codePoint)
{
    // A negative result means Windows-1252 has no byte for the code point. Then only m_chWide is
    // set, and a nonzero m_chWide is what TersaCore::cleanRules takes as a character the byte
    // rules cannot hold.
    const int byte = tersa::unicodeToCp1252(static_cast<char32_t>(codePoint));
    if (byte >= 0)
        item.m_chChar = static_cast<char>(byte);
    else
        item.m_chWide = static_cast<char32_t>(codePoint);
}

// `number` gets codePoint(), whichever of the two members holds the character, and `text` stays
// empty.
template <class Item>
RuleEntryText characterText(const Item& item)
{
    return {StoredText::toUtf8(item.m_strName, item.m_bNameUtf8), {}, static_cast<int>(item.codePoint())};
}

// The item is built with 0 as its second argument, and setCharacter then puts in the real
// character. `builtIn` goes to the constructor unchanged.
template <class Item>
std::unique_ptr<Item> characterItem(const RuleEntryText& entry, int builtIn)
{
    const StoredText name = StoredText::fromUtf8(entry.key);
    auto item = std::make_unique<Item>(name.bytes, 0, builtIn);
    item->m_bNameUtf8 = name.utf8;
    // entry.number is taken as a code point as it stands; nothing here checks its range.
    setCharacter(*item, entry.number);
    return item;
}

} // namespace

RuleEntryText RuleItemTraits<CForwardChar>::toText(const CForwardChar& item)
{
    return characterText(item);
}

std::unique_ptr<CForwardChar> RuleItemTraits<CForwardChar>::fromText(const RuleEntryText& entry, int builtIn)
{
    return characterItem<CForwardChar>(entry, builtIn);
}

RuleEntryText RuleItemTraits<CPunctuationChar>::toText(const CPunctuationChar& item)
{
    return characterText(item);
}

std::unique_ptr<CPunctuationChar> RuleItemTraits<CPunctuationChar>::fromText(const RuleEntryText& entry, int builtIn)
{
    return characterItem<CPunctuationChar>(entry, builtIn);
}

RuleEntryText RuleItemTraits<CReplacementString>::toText(const CReplacementString& item)
{
    return {StoredText::toUtf8(item.m_strSearch, item.m_bSearchUtf8),
            StoredText::toUtf8(item.m_strReplace, item.m_bReplaceUtf8), 0};
}

std::unique_ptr<CReplacementString> RuleItemTraits<CReplacementString>::fromText(const RuleEntryText& entry,
                                                                                 int builtIn)
{
    // Search and replace each get their own form, so one may stay Windows-1252 while the other
    // needs UTF-8.
    const StoredText search = StoredText::fromUtf8(entry.key);
    const StoredText replace = StoredText::fromUtf8(entry.text);
    auto item = std::make_unique<CReplacementString>(search.bytes, replace.bytes, builtIn);
    item->m_bSearchUtf8 = search.utf8;
    item->m_bReplaceUtf8 = replace.utf8;
    return item;
}

RuleEntryText RuleItemTraits<CLineCompareString>::toText(const CLineCompareString& item)
{
    // The case flag goes into `number` unchanged, and `text` stays empty.
    return {StoredText::toUtf8(item.m_strCompare, item.m_bCompareUtf8), {}, item.m_bCaseSensitive};
}

std::unique_ptr<CLineCompareString> RuleItemTraits<CLineCompareString>::fromText(const RuleEntryText& entry,
                                                                                 int builtIn)
{
    const StoredText compare = StoredText::fromUtf8(entry.key);
    // entry.number goes straight in as the case flag.
    auto item = std::make_unique<CLineCompareString>(compare.bytes, entry.number, builtIn);
    item->m_bCompareUtf8 = compare.utf8;
    return item;
}
