#pragma once

#include "CForwardChar.h"
#include "CLineCompareString.h"
#include "CPunctuationChar.h"
#include "CReplacementString.h"
#include "ProfileStore.h"
#include "RuleList.h"
#include "RuleMap.h"
#include "Settings.h"

#include "Pipeline.h"

#include <optional>
#include <type_traits>

class Profile;

/**
 * Owns the four rule lists and the eight general settings and turns them into
 * the engine's rules. Its ProfileStore reads them at start and writes them back
 * at exit. Used by the editor and by tersa-clean; it needs nothing of a GUI.
 */
class TersaCore
{
public:
    explicit TersaCore(Profile& profile, ProfileStore::Access access = ProfileStore::Access::ReadWrite);
    ~TersaCore();
    TersaCore(const TersaCore&) = delete;
    TersaCore& operator=(const TersaCore&) = delete;

    Profile& profile() { return m_store.profile(); }

    Settings& settings() { return m_settings; }
    const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& settings) { m_settings = settings; }

    /** The task selection: the three LastClean flags. */
    tersa::Tasks tasks() const { return m_settings.tasks(); }
    /** The lists and settings as the engine takes them, each list in enumeration order. */
    tersa::CleanRules<char> cleanRules() const;
    /** The same for Unicode text, with the entries Windows-1252 cannot hold as well. */
    tersa::CleanRules<char32_t> cleanRulesU32() const;
    /** cleanRulesU32 for text held in 16-bit units, one a character (nothing
     *  beyond U+FFFF); none when an entry holds a character beyond U+FFFF. */
    std::optional<tersa::CleanRules<char16_t>> cleanRulesBmp() const;

    /** Reads the settings and the four lists as the start of the program does. */
    void LoadSettings() { m_store.load(*this); }
    /** Writes the settings and saves the four lists as the exit does; the lists are empty afterwards. */
    void SaveSettings() { m_store.save(*this); }
    /** Replaces the list by its built-in set, in memory and at once in the profile. */
    void RestoreDefaults(RuleList list) { m_store.restoreDefaults(*this, list); }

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

private:
    Settings m_settings;
    ProfileStore m_store;
};
