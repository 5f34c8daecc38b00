#include "TersaCore.h"

#include "WidenRules.h"

TersaCore::TersaCore(Profile& profile, ProfileStore::Access access)
    : m_store(profile, access)
{
}

TersaCore::~TersaCore() = default;

tersa::CleanRules<char> TersaCore::cleanRules() const
{
    tersa::CleanRules<char> rules;
    for (const auto& entry : m_mapForwardingCharacters)
        rules.forwarding.add(entry.item->m_chChar);
    rules.reconstruct.digitRule = m_settings.m_bDigitCombination;
    rules.reconstruct.punctuationRule = m_settings.m_bPunctuationCombination;
    rules.reconstruct.compareRule = m_settings.m_bCharacterCombination;
    for (const auto& entry : m_mapPunctuationStrings)
        rules.reconstruct.punctuation.add(entry.item->m_chChar);
    for (const auto& entry : m_mapLineCompareStrings)
        rules.reconstruct.compares.push_back({entry.item->GetCompare(), entry.item->m_bCaseSensitive != 0});
    for (const auto& entry : m_mapReplacementStrings)
        rules.replacements.push_back({entry.item->GetSearch(), entry.item->GetReplace()});
    rules.paragraphFormatting = m_settings.m_nParagraphFormatting;
    rules.structure.keepStructure = m_settings.m_bKeepMailStructure;
    return rules;
}

tersa::CleanRules<char32_t> TersaCore::cleanRulesU32() const
{
    return tersa::widenRules(cleanRules());
}
