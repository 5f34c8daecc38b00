#include "ProfileStore.h"

#include "Profile.h"
#include "RuleItemTraits.h"
#include "RuleListLayout.h"
#include "Settings.h"
#include "TersaCore.h"

#include <algorithm>
#include <limits>
#include <new>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace {

const QString kGeneral = QStringLiteral("General");
const QString kOptions = QStringLiteral("Options");
const QString kEntryCount = QStringLiteral("EntryCount");
constexpr const char* kDefaultName = "Default"; // Default<i>: the built-in flag of entry i
const std::string kMissingString = "*** Err ***";

struct FlagSetting
{
    bool Settings::*member;
    const char* key;
};

// The settings written before the lists and those written after them, in profile order;
// "Paragraph Formatting", the one that is not a flag, follows the first three.
constexpr FlagSetting kFlagsBeforeLists[] = {
    {&Settings::m_bCharacterCombination, "Character Combination"},
    {&Settings::m_bDigitCombination, "Digit Combination"},
    {&Settings::m_bPunctuationCombination, "Punctuation Combination"},
};
constexpr const char* kParagraphFormatting = "Paragraph Formatting";
// Newer than the others and off by default: each is written only once it is on or already
// stored, so a profile that never used them stays as it was, byte for byte.
constexpr FlagSetting kNewerFlags[] = {
    {&Settings::m_bKeepMailStructure, "Keep Mail Structure"},
    {&Settings::m_bKeepQuoteMarkers, "Keep Quote Markers"},
};
constexpr FlagSetting kFlagsAfterLists[] = {
    {&Settings::m_bDisplayTaskDialog, "DisplayTaskDialog"},
    {&Settings::m_bLastCleanForwardChars, "LastCleanForwardChars"},
    {&Settings::m_bLastCleanReconstruct, "LastCleanReconstruct"},
    {&Settings::m_bLastCleanMassReplace, "LastCleanMassReplace"},
};

std::span<const FlagSetting> flagsOf(bool afterLists)
{
    if (afterLists)
        return kFlagsAfterLists;
    return kFlagsBeforeLists;
}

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

/** Whether the section holds any value of entry `index`. */
bool hasEntry(const Profile& profile, const RuleListLayout& layout, int index)
{
    const QString section = QLatin1String(layout.section);
    for (const char* name : {layout.keyName, layout.valueName, kDefaultName}) {
        if (profile.contains(section, indexed(name, index)))
            return true;
    }
    return false;
}

/** The indexes above `gap` and below `count` for which `section` holds any value, ascending. */
std::vector<int> indexesAfterGap(const Profile& profile, const QString& section, const RuleListLayout& layout, int gap,
                                 int count)
{
    std::vector<int> indexes;
    for (const QString& key : profile.sectionKeys(section)) {
        for (const char* prefix : {layout.keyName, layout.valueName, kDefaultName}) {
            const qint64 index = indexOfKey(key, prefix);
            if (index > gap && index < count)
                indexes.push_back(static_cast<int>(index));
        }
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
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
void insertEntry(RuleMap<Item>& map, const std::string& key, const RuleValue& value, int builtIn)
{
    if (map.Lookup(key))
        return; // a duplicate key: the entry with the lower index wins
    try {
        map.SetAt(key, makeItem<Item>(key, value, builtIn));
    } catch (const std::bad_alloc&) {
        // Lack of memory drops this entry only.
    }
}

template <class Item>
void loadEntry(const Profile& profile, RuleMap<Item>& map, const RuleListLayout& layout, int index)
{
    const QString section = QLatin1String(layout.section);
    const std::string key = profile.GetProfileString(section, indexed(layout.keyName, index), kMissingString);
    const RuleValue value = readValue(profile, layout, index);
    const int builtIn = profile.GetProfileInt(section, indexed(kDefaultName, index), 0);
    insertEntry(map, key, value, builtIn);
}

/** The built-in set, loaded as it would be after writing it to an empty section. */
template <class Item>
void loadDefaults(RuleMap<Item>& map, const RuleListLayout& layout)
{
    for (const DefaultRule& rule : layout.defaults)
        insertEntry(map, rule.key, {rule.text ? rule.text : "", rule.number}, rule.builtIn);
}

/**
 * The number of entries the section claims. A count that is there but is not a
 * number reads like a huge one: every entry present is kept rather than the list
 * loading empty and the exit deleting what was stored.
 */
int entryCount(const Profile& profile, const QString& section)
{
    if (!profile.contains(section, kEntryCount))
        return 0;
    return profile.readInt(section, kEntryCount).value_or(std::numeric_limits<int>::max());
}

template <class Function>
decltype(auto) withMap(TersaCore& core, RuleList list, Function&& function)
{
    switch (list) {
    case RuleList::ForwardingCharacters: return function(core.m_mapForwardingCharacters);
    case RuleList::ReplacementStrings: return function(core.m_mapReplacementStrings);
    case RuleList::PunctuationStrings: return function(core.m_mapPunctuationStrings);
    case RuleList::LineCompareStrings: break;
    }
    return function(core.m_mapLineCompareStrings);
}

/** Whether a number is a Unicode scalar value: a character that UTF-8 can carry. */
bool isCodePoint(int number)
{
    return number >= 0 && number <= 0x10FFFF && (number < 0xD800 || number > 0xDFFF);
}

/**
 * The entries Windows-1252 cannot hold, loaded after the others: each index
 * that has a key, up to the section's EntryCount. An entry without a key or
 * with no valid character is skipped; one that turns out to fit Windows-1252
 * after all (edited by hand) loads as an ordinary entry.
 */
template <class Item>
void loadUnicodeEntries(const Profile& profile, RuleMap<Item>& map, const RuleListLayout& layout)
{
    const QString section = QLatin1String(layout.unicodeSection);
    const int count = entryCount(profile, section);
    for (int index : indexesAfterGap(profile, section, layout, -1, count)) {
        const QString keyName = indexed(layout.keyName, index);
        const QString valueName = indexed(layout.valueName, index);
        RuleEntryText entry;
        entry.key = profile.GetProfileUtf8(section, keyName, {});
        if (!profile.contains(section, keyName) || entry.key.empty())
            continue;
        if (layout.valueKind == RuleValueKind::Text)
            entry.text = profile.GetProfileUtf8(section, valueName, {});
        else
            entry.number = profile.GetProfileInt(section, valueName, 0);
        if (layout.valueKind == RuleValueKind::Character && !isCodePoint(entry.number))
            continue;
        std::unique_ptr<Item> item = RuleItemTraits<Item>::fromText(entry, 0);
        const std::string& key = (*item).*RuleItemTraits<Item>::key;
        if (map.Lookup(key))
            continue; // a duplicate key: the entry found first wins
        try {
            map.SetAt(key, std::move(item));
        } catch (const std::bad_alloc&) {
            // Lack of memory drops this entry only.
        }
    }
}

/** Writes the entries Windows-1252 cannot hold; without any, a section left from earlier goes. */
template <class Item>
void saveUnicodeEntries(Profile& profile, const RuleListLayout& layout, const std::vector<const Item*>& items)
{
    const QString section = QLatin1String(layout.unicodeSection);
    if (items.empty()) {
        if (!profile.sectionKeys(section).isEmpty())
            profile.DeleteProfileSection(section);
        return;
    }
    profile.DeleteProfileSection(section);
    profile.WriteProfileInt(section, kEntryCount, static_cast<int>(items.size()));
    int index = 0;
    for (const Item* item : items) {
        const RuleEntryText entry = RuleItemTraits<Item>::toText(*item);
        profile.WriteProfileUtf8(section, indexed(layout.keyName, index), entry.key);
        if (layout.valueKind == RuleValueKind::Text)
            profile.WriteProfileUtf8(section, indexed(layout.valueName, index), entry.text);
        else
            profile.WriteProfileInt(section, indexed(layout.valueName, index), entry.number);
        ++index;
    }
}

} // namespace

ProfileStore::ProfileStore(Profile& profile, Access access)
    : m_profile(profile)
    , m_access(access)
{
}

template <class Item>
void ProfileStore::loadList(RuleMap<Item>& map)
{
    const RuleList list = RuleItemTraits<Item>::list;
    const RuleListLayout& layout = RuleListLayout::of(list);
    const int version = m_profile.GetProfileInt(kGeneral, QLatin1String(layout.versionKey), 0);
    if (version != 1) {
        if (m_access == Access::ReadOnly) {
            loadDefaults(map, layout);
            if (version != 0) // as the editor would find it after writing the built-in set
                loadUnicodeEntries(m_profile, map, layout);
            return;
        }
        writeDefaults(list, version != 0); // a version other than 0 keeps the section's other keys
    }
    loadWindows1252Entries(map, layout);
    loadUnicodeEntries(m_profile, map, layout);
}

template <class Item>
void ProfileStore::loadWindows1252Entries(RuleMap<Item>& map, const RuleListLayout& layout)
{
    // Entries are read in index order up to the first index without any value,
    // which reads as the one "*** Err ***" entry. Every later index without values
    // would read as that same entry, so after a gap only the indexes that have
    // values are read: a huge EntryCount with a few entries loads at once.
    const int count = entryCount(m_profile, QLatin1String(layout.section));
    int index = 0;
    while (index < count && hasEntry(m_profile, layout, index))
        loadEntry(m_profile, map, layout, index++);
    if (index >= count)
        return;
    loadEntry(m_profile, map, layout, index);
    for (int later : indexesAfterGap(m_profile, QLatin1String(layout.section), layout, index, count))
        loadEntry(m_profile, map, layout, later);
}

template <class Item>
void ProfileStore::saveList(RuleMap<Item>& map, bool write)
{
    const RuleListLayout& layout = RuleListLayout::of(RuleItemTraits<Item>::list);
    if (write) {
        std::vector<const Item*> windows1252;
        std::vector<const Item*> unicode;
        for (const auto& entry : map)
            (entry.item->isUnicode() ? unicode : windows1252).push_back(entry.item);
        m_profile.DeleteProfileSection(QLatin1String(layout.section));
        m_profile.WriteProfileInt(QLatin1String(layout.section), kEntryCount, static_cast<int>(windows1252.size()));
        int index = 0;
        for (const Item* item : windows1252)
            writeEntry(m_profile, layout, index++, item->*RuleItemTraits<Item>::key, valueOf(*item), item->m_bDefault);
        saveUnicodeEntries(m_profile, layout, unicode);
    }
    map.RemoveAll();
}

void ProfileStore::writeDefaults(RuleList list, bool keepSection)
{
    const RuleListLayout& layout = RuleListLayout::of(list);
    const QString section = QLatin1String(layout.section);
    if (!keepSection) {
        m_profile.DeleteProfileSection(section);
        m_profile.DeleteProfileSection(QLatin1String(layout.unicodeSection));
    }
    m_profile.WriteProfileInt(section, kEntryCount, static_cast<int>(layout.defaults.size()));
    int index = 0;
    for (const DefaultRule& rule : layout.defaults)
        writeEntry(m_profile, layout, index++, rule.key, {rule.text ? rule.text : "", rule.number}, rule.builtIn);
    m_profile.WriteProfileInt(kGeneral, QLatin1String(layout.versionKey), 1);
}

void ProfileStore::restoreDefaults(TersaCore& core, RuleList list)
{
    withMap(core, list, [this](auto& map) { saveList(map, false); });
    writeDefaults(list, false);
    withMap(core, list, [this](auto& map) { loadList(map); });
    m_profile.sync(); // a restore reaches the profile at once
}

void ProfileStore::readSettings(TersaCore& core, bool afterLists)
{
    Settings& settings = core.settings();
    for (const FlagSetting& flag : flagsOf(afterLists))
        settings.*flag.member = m_profile.GetProfileInt(kOptions, QLatin1String(flag.key), 1) != 0;
    if (!afterLists) {
        settings.m_nParagraphFormatting = m_profile.GetProfileInt(kOptions, QLatin1String(kParagraphFormatting), 0);
        return;
    }
    for (const FlagSetting& flag : kNewerFlags)
        settings.*flag.member = m_profile.GetProfileInt(kOptions, QLatin1String(flag.key), 0) != 0;
}

void ProfileStore::writeSettings(const TersaCore& core, bool afterLists)
{
    const Settings& settings = core.settings();
    for (const FlagSetting& flag : flagsOf(afterLists))
        m_profile.WriteProfileInt(kOptions, QLatin1String(flag.key), settings.*flag.member ? 1 : 0);
    if (!afterLists) {
        m_profile.WriteProfileInt(kOptions, QLatin1String(kParagraphFormatting), settings.m_nParagraphFormatting);
        return;
    }
    for (const FlagSetting& flag : kNewerFlags) {
        const bool on = settings.*flag.member;
        if (on || m_profile.contains(kOptions, QLatin1String(flag.key)))
            m_profile.WriteProfileInt(kOptions, QLatin1String(flag.key), on ? 1 : 0);
    }
}

void ProfileStore::load(TersaCore& core)
{
    readSettings(core, false);
    for (RuleList list : kAllLists)
        withMap(core, list, [this](auto& map) { loadList(map); });
    readSettings(core, true);
}

void ProfileStore::save(TersaCore& core)
{
    writeSettings(core, false);
    for (RuleList list : kAllLists)
        withMap(core, list, [this](auto& map) { saveList(map, true); });
    writeSettings(core, true);
    m_profile.sync();
}
