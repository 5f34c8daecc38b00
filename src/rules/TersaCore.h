#pragma once

#include "CForwardChar.h"
#include "CLineCompareString.h"
#include "CPunctuationChar.h"
#include "CReplacementString.h"
#include "RuleList.h"
#include "RuleMap.h"

#include "Pipeline.h"

#include <type_traits>

class Profile;

/**
 * Owns the four rule lists and the eight general settings, reads them from the
 * profile at start and writes them back at exit. Used by the editor and by
 * tersa-clean; it needs nothing of a GUI.
 */
class TersaCore
{
public:
    explicit TersaCore(Profile& profile);
    ~TersaCore();
    TersaCore(const TersaCore&) = delete;
    TersaCore& operator=(const TersaCore&) = delete;

    Profile& profile() { return m_profile; }

    /** The task selection: the three LastClean flags. */
    tersa::Tasks tasks() const;
    /** The lists and settings as the engine takes them, each list in enumeration order. */
    tersa::CleanRules<char> cleanRules() const;
    /** The same for Unicode text: every rule byte as the code point it stands for in Windows-1252. */
    tersa::CleanRules<char32_t> cleanRulesU32() const;

    /** Reads the settings and the four lists as the start of the program does. */
    void LoadSettings();
    /** Writes the settings and saves the four lists as the exit does; the lists are empty afterwards. */
    void SaveSettings();

    /** Fills the list from the profile, writing the built-in set first when its version is not 1. Returns 1. */
    int Load(RuleList list);
    /** With `bWrite` nonzero, replaces the list's section by its content; then always empties the list. */
    void Save(RuleList list, int bWrite);
    /** Writes the built-in set and version 1 to the profile; `nFlag` 0 deletes the section first. */
    void WriteDefaults(RuleList list, int nFlag);
    /** Replaces the list by its built-in set, in memory and at once in the profile. Returns 1. */
    int RestoreDefaults(RuleList list);

    int LoadForwardingCharacters();
    void SaveForwardingCharacters(int bWrite);
    void WriteForwardingCharacterDefaults(int nFlag);
    int RestoreForwardingCharacterDefaults();

    int LoadReplacementStrings();
    void SaveReplacementStrings(int bWrite);
    void WriteReplacementStringDefaults(int nFlag);
    int RestoreReplacementStringDefaults();

    int LoadPunctuationStrings();
    void SavePunctuationStrings(int bWrite);
    void WritePunctuationStringDefaults(int nFlag);
    int RestorePunctuationStringDefaults();

    int LoadLineCompareStrings();
    void SaveLineCompareStrings(int bWrite);
    void WriteLineCompareStringDefaults(int nFlag);
    int RestoreLineCompareStringDefaults();

    RuleMap<CForwardChar> m_mapForwardingCharacters;
    RuleMap<CReplacementString> m_mapReplacementStrings;
    RuleMap<CPunctuationChar> m_mapPunctuationStrings;
    RuleMap<CLineCompareString> m_mapLineCompareStrings;

    /** The one of the four maps that holds items of this class. */
    template <class Item>
    RuleMap<Item>& mapOf()
    {
        if constexpr (std::is_same_v<Item, CForwardChar>)
            return m_mapForwardingCharacters;
        else if constexpr (std::is_same_v<Item, CReplacementString>)
            return m_mapReplacementStrings;
        else if constexpr (std::is_same_v<Item, CPunctuationChar>)
            return m_mapPunctuationStrings;
        else
            return m_mapLineCompareStrings;
    }

    // The eight general settings, with their values for a missing profile entry.
    int m_bCharacterCombination = 1;
    int m_bDigitCombination = 1;
    int m_bPunctuationCombination = 1;
    int m_nParagraphFormatting = 0;
    int m_bDisplayTaskDialog = 1;
    int m_bLastCleanForwardChars = 1;
    int m_bLastCleanReconstruct = 1;
    int m_bLastCleanMassReplace = 1;

private:
    template <class Ch, class Convert>
    tersa::CleanRules<Ch> gatherRules(Convert convert) const;
    template <class Function>
    decltype(auto) withMap(RuleList list, Function&& function);
    template <class Item>
    void loadList(RuleMap<Item>& map);
    template <class Item>
    void saveList(RuleMap<Item>& map, int bWrite);

    Profile& m_profile;
};
