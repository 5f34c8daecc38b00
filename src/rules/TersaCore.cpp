#include "TersaCore.h"

#include "Profile.h"
#include "RuleItemTraits.h"
#include "RuleListLayout.h"

#include "Cp1252.h"
#include "Unicode.h"

#include <algorithm>
#include <new>
#include <string>
#include <type_traits>
#include <vector>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kOptions = QStringLiteral("Options");
const QString kEntryCount = QStringLiteral("EntryCount");
constexpr const char* kDefaultName = "Default"; // Default<i>: the built-in flag of entry i
const std::string kMissingString = "*** Err ***";

struct Setting
{
    int TersaCore::*member;
    const char* key;
    int missing;
};

// The settings read before the lists and those read after them, in profile order.
constexpr Setting kSettingsBeforeLists[] = {
    {&TersaCore::m_bCharacterCombination, "Character Combination", 1},
    {&TersaCore::m_bDigitCombination, "Digit Combination", 1},
    {&TersaCore::m_bPunctuationCombination, "Punctuation Combination", 1},
    {&TersaCore::m_nParagraphFormatting, "Paragraph Formatting", 0},
};
constexpr Setting kSettingsAfterLists[] = {
    {&TersaCore::m_bDisplayTaskDialog, "DisplayTaskDialog", 1},
    {&TersaCore::m_bLastCleanForwardChars, "LastCleanForwardChars", 1},
    {&TersaCore::m_bLastCleanReconstruct, "LastCleanReconstruct", 1},
    {&TersaCore::m_bLastCleanMassReplace, "LastCleanMassReplace", 1},
};

constexpr RuleList kAllLists[] = {RuleList::ForwardingCharacters, RuleList::ReplacementStrings,
                                  RuleList::PunctuationStrings, RuleList::LineCompareStrings};

/** The second value of an entry: `text` for a string, `number` for a character or a flag. */
struct RuleValue
{
    std::string text;
    int number = 0;
};

QString indexed(const char* name, qint64 index)
{
    return QLatin1String(name) + QString::number(index);
}

RuleValue readValue(const Profile& profile, const RuleListLayout& layout, int index)
{
    const QString key = indexed(layout.valueName, index);
    if (layout.valueKind == RuleValueKind::Text)
        return {profile.GetProfileString(QLatin1String(layout.section), key, kMissingString), 0};
    return {{}, profile.GetProfileInt(QLatin1String(layout.section), key, 0)};
}

void writeEntry(Profile& profile, const RuleListLayout& layout, int index, const std::string& key,
                const RuleValue& value, int builtIn)
{
    const QString section = QLatin1String(layout.section);
    profile.WriteProfileString(section, indexed(layout.keyName, index), key);
    const QString valueKey = indexed(layout.valueName, index);
    if (layout.valueKind == RuleValueKind::Text)
        profile.WriteProfileString(section, valueKey, value.text);
    else
        profile.WriteProfileInt(section, valueKey, value.number);
    profile.WriteProfileInt(section, indexed(kDefaultName, index), builtIn);
}

/** The index of `key` when it is `prefix` followed by an index as the profile writes it, else -1. */
qint64 indexOfKey(const QString& key, const char* prefix)
{
    const QLatin1String name(prefix);
    if (!key.startsWith(name) || key.size() == name.size())
        return -1;
    const QStringView digits = QStringView(key).mid(name.size());
    if (digits.size() > 1 && digits.front() == QLatin1Char('0'))
        return -1; // "Name01" is never read: indexes have no leading zeros
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    }
    bool ok = false;
    const qint64 index = digits.toLongLong(&ok);
    return ok ? index : -1;
}

/**
 * The indexes below `count` worth reading: those for which the section holds any
 * value, plus the first one for which it holds none. Every index without values
 * reads as the same "*** Err ***" entry, which only the first can insert, so a huge
 * EntryCount with a few entries loads at once and gives the same lists.
 */
std::vector<int> indexesToRead(const Profile& profile, const RuleListLayout& layout, int count)
{
    std::vector<int> indexes;
    for (const QString& key : profile.sectionKeys(QLatin1String(layout.section))) {
        for (const char* prefix : {layout.keyName, layout.valueName, kDefaultName}) {
            const qint64 index = indexOfKey(key, prefix);
            if (index >= 0 && index < count)
                indexes.push_back(static_cast<int>(index));
        }
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    int firstMissing = 0;
    while (firstMissing < static_cast<int>(indexes.size()) && indexes[firstMissing] == firstMissing)
        ++firstMissing;
    if (firstMissing < count)
        indexes.insert(indexes.begin() + firstMissing, firstMissing);
    return indexes;
}

template <class Item>
using ValueType = std::remove_cvref_t<decltype(std::declval<Item&>().*RuleItemTraits<Item>::value)>;

template <class Item>
std::unique_ptr<Item> makeItem(const std::string& key, const RuleValue& value, int builtIn)
{
    if constexpr (std::is_same_v<ValueType<Item>, std::string>)
        return std::make_unique<Item>(key, value.text, builtIn);
    else
        return std::make_unique<Item>(key, value.number, builtIn);
}

template <class Item>
RuleValue valueOf(const Item& item)
{
    const auto& value = item.*RuleItemTraits<Item>::value;
    if constexpr (std::is_same_v<ValueType<Item>, std::string>)
        return {value, 0};
    else if constexpr (std::is_same_v<ValueType<Item>, char>)
        return {{}, static_cast<signed char>(value)}; // bytes 128-255 are stored as -128 to -1
    else
        return {{}, value};
}

template <class Item>
void loadEntry(const Profile& profile, RuleMap<Item>& map, const RuleListLayout& layout, int index)
{
    const QString section = QLatin1String(layout.section);
    const std::string key = profile.GetProfileString(section, indexed(layout.keyName, index), kMissingString);
    const RuleValue value = readValue(profile, layout, index);
    const int builtIn = profile.GetProfileInt(section, indexed(kDefaultName, index), 0);
    if (map.Lookup(key))
        return; // a duplicate key: the entry with the lower index wins
    try {
        map.SetAt(key, makeItem<Item>(key, value, builtIn));
    } catch (const std::bad_alloc&) {
        // Lack of memory drops this entry only.
    }
}

} // namespace

TersaCore::TersaCore(Profile& profile)
    : m_profile(profile)
{
}

TersaCore::~TersaCore() = default;

template <class Function>
decltype(auto) TersaCore::withMap(RuleList list, Function&& function)
{
    switch (list) {
    case RuleList::ForwardingCharacters: return function(m_mapForwardingCharacters);
    case RuleList::ReplacementStrings: return function(m_mapReplacementStrings);
    case RuleList::PunctuationStrings: return function(m_mapPunctuationStrings);
    case RuleList::LineCompareStrings: break;
    }
    return function(m_mapLineCompareStrings);
}

template <class Item>
void TersaCore::loadList(RuleMap<Item>& map)
{
    const RuleList list = RuleItemTraits<Item>::list;
    const RuleListLayout& layout = RuleListLayout::of(list);
    const int version = m_profile.GetProfileInt(kGeneral, QLatin1String(layout.versionKey), 0);
    if (version != 1)
        WriteDefaults(list, version); // a version other than 0 keeps the section's other keys

    const int count = m_profile.GetProfileInt(QLatin1String(layout.section), kEntryCount, 0);
    for (int index : indexesToRead(m_profile, layout, count))
        loadEntry(m_profile, map, layout, index);
}

template <class Item>
void TersaCore::saveList(RuleMap<Item>& map, int bWrite)
{
    const RuleListLayout& layout = RuleListLayout::of(RuleItemTraits<Item>::list);
    if (bWrite) {
        m_profile.DeleteProfileSection(QLatin1String(layout.section));
        m_profile.WriteProfileInt(QLatin1String(layout.section), kEntryCount, map.GetCount());
        int index = 0;
        for (const auto& entry : map) {
            const Item& item = *entry.item;
            writeEntry(m_profile, layout, index++, item.*RuleItemTraits<Item>::key, valueOf(item),
                       item.m_bDefault);
        }
    }
    map.RemoveAll();
}

tersa::Tasks TersaCore::tasks() const
{
    return {m_bLastCleanForwardChars != 0, m_bLastCleanReconstruct != 0, m_bLastCleanMassReplace != 0};
}

// `convert` maps a string of Windows-1252 bytes to the engine's string type.
template <class Ch, class Convert>
tersa::CleanRules<Ch> TersaCore::gatherRules(Convert convert) const
{
    const auto character = [&convert](char byte) { return convert(std::string(1, byte)).front(); };
    tersa::CleanRules<Ch> rules;
    for (const auto& entry : m_mapForwardingCharacters)
        rules.forwarding.add(character(entry.item->m_chChar));
    rules.reconstruct.digitRule = m_bDigitCombination != 0;
    rules.reconstruct.punctuationRule = m_bPunctuationCombination != 0;
    rules.reconstruct.compareRule = m_bCharacterCombination != 0;
    for (const auto& entry : m_mapPunctuationStrings)
        rules.reconstruct.punctuation.add(character(entry.item->m_chChar));
    for (const auto& entry : m_mapLineCompareStrings)
        rules.reconstruct.compares.push_back({convert(entry.item->GetCompare()), entry.item->m_bCaseSensitive != 0});
    for (const auto& entry : m_mapReplacementStrings)
        rules.replacements.push_back({convert(entry.item->GetSearch()), convert(entry.item->GetReplace())});
    rules.paragraphFormatting = m_nParagraphFormatting;
    return rules;
}

tersa::CleanRules<char> TersaCore::cleanRules() const
{
    return gatherRules<char>([](const std::string& bytes) { return bytes; });
}

tersa::CleanRules<char32_t> TersaCore::cleanRulesU32() const
{
    tersa::CleanRules<char32_t> rules =
        gatherRules<char32_t>([](const std::string& bytes) { return tersa::cp1252ToU32(bytes); });
    // Unicode text folds every letter for the comparison, not only those of Windows-1252.
    rules.reconstruct.toUpper = &tersa::unicodeToUpper;
    return rules;
}

int TersaCore::Load(RuleList list)
{
    withMap(list, [this](auto& map) { loadList(map); });
    return 1;
}

void TersaCore::Save(RuleList list, int bWrite)
{
    withMap(list, [this, bWrite](auto& map) { saveList(map, bWrite); });
}

void TersaCore::WriteDefaults(RuleList list, int nFlag)
{
    const RuleListLayout& layout = RuleListLayout::of(list);
    const QString section = QLatin1String(layout.section);
    if (nFlag == 0)
        m_profile.DeleteProfileSection(section);
    m_profile.WriteProfileInt(section, kEntryCount, static_cast<int>(layout.defaults.size()));
    int index = 0;
    for (const DefaultRule& rule : layout.defaults)
        writeEntry(m_profile, layout, index++, rule.key, {rule.text ? rule.text : "", rule.number},
                   rule.builtIn);
    m_profile.WriteProfileInt(kGeneral, QLatin1String(layout.versionKey), 1);
}

int TersaCore::RestoreDefaults(RuleList list)
{
    Save(list, 0);
    WriteDefaults(list, 0);
    Load(list);
    m_profile.sync(); // a restore reaches the profile at once
    return 1;
}

void TersaCore::LoadSettings()
{
    for (const Setting& setting : kSettingsBeforeLists)
        this->*setting.member = m_profile.GetProfileInt(kOptions, QLatin1String(setting.key), setting.missing);
    for (RuleList list : kAllLists)
        Load(list);
    for (const Setting& setting : kSettingsAfterLists)
        this->*setting.member = m_profile.GetProfileInt(kOptions, QLatin1String(setting.key), setting.missing);
}

void TersaCore::SaveSettings()
{
    for (const Setting& setting : kSettingsBeforeLists)
        m_profile.WriteProfileInt(kOptions, QLatin1String(setting.key), this->*setting.member);
    for (RuleList list : kAllLists)
        Save(list, 1);
    for (const Setting& setting : kSettingsAfterLists)
        m_profile.WriteProfileInt(kOptions, QLatin1String(setting.key), this->*setting.member);
    m_profile.sync();
}

int TersaCore::LoadForwardingCharacters() { return Load(RuleList::ForwardingCharacters); }
void TersaCore::SaveForwardingCharacters(int bWrite) { Save(RuleList::ForwardingCharacters, bWrite); }
void TersaCore::WriteForwardingCharacterDefaults(int nFlag) { WriteDefaults(RuleList::ForwardingCharacters, nFlag); }
int TersaCore::RestoreForwardingCharacterDefaults() { return RestoreDefaults(RuleList::ForwardingCharacters); }

int TersaCore::LoadReplacementStrings() { return Load(RuleList::ReplacementStrings); }
void TersaCore::SaveReplacementStrings(int bWrite) { Save(RuleList::ReplacementStrings, bWrite); }
void TersaCore::WriteReplacementStringDefaults(int nFlag) { WriteDefaults(RuleList::ReplacementStrings, nFlag); }
int TersaCore::RestoreReplacementStringDefaults() { return RestoreDefaults(RuleList::ReplacementStrings); }

int TersaCore::LoadPunctuationStrings() { return Load(RuleList::PunctuationStrings); }
void TersaCore::SavePunctuationStrings(int bWrite) { Save(RuleList::PunctuationStrings, bWrite); }
void TersaCore::WritePunctuationStringDefaults(int nFlag) { WriteDefaults(RuleList::PunctuationStrings, nFlag); }
int TersaCore::RestorePunctuationStringDefaults() { return RestoreDefaults(RuleList::PunctuationStrings); }

int TersaCore::LoadLineCompareStrings() { return Load(RuleList::LineCompareStrings); }
void TersaCore::SaveLineCompareStrings(int bWrite) { Save(RuleList::LineCompareStrings, bWrite); }
void TersaCore::WriteLineCompareStringDefaults(int nFlag) { WriteDefaults(RuleList::LineCompareStrings, nFlag); }
int TersaCore::RestoreLineCompareStringDefaults() { return RestoreDefaults(RuleList::LineCompareStrings); }
