/*
 * Tests how rule entries that Windows-1252 cannot hold are stored and used. add builds an item
 * from dialog text through RuleItemTraits and files it under the key read back from the item.
 * unicodeKeysOf lists only items flagged as Unicode. writeTodaysProfile saves a baseline profile
 * with a few single-byte user entries. The tests save and reload through start and exit and read
 * ini sections back. They check that such entries live in separate "...Unicode" sections while the
 * old sections stay byte-identical. They also check that the entries load back, outlive an
 * old-style rewrite and go with restored defaults. Hand-edited values are filtered, and the 8-,
 * 16- and 32-bit rules treat the entries consistently.
 */
#include "ProfileFixture.h"

#include "Pipeline.h"
#include "RuleItemTraits.h"

#include <QByteArray>

namespace {

using Keys = std::vector<std::string>;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened yields an empty array, which differs from any saved profile.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One entry per list that Windows-1252 cannot hold, as the item dialogs give them.
const RuleEntryText kFullwidthArrow{"Fullwidth \xEF\xBC\x9E", {}, 0xFF1E}; // ＞
const RuleEntryText kIdeographicStop{"Full stop", {}, 0x3002};             // 。, a name Windows-1252 holds
const RuleEntryText kSubject{"\xE4\xBB\xB6\xE5\x90\x8D:", {}, 0};          // 件名:
const RuleEntryText kArrow{"->", "\xE2\x86\x92", 0};                       // -> becomes →

template <class Item>
void add(RuleMap<Item>& map, const RuleEntryText& entry)
{
    // fromText and the key member pointer come from RuleItemTraits, so one template serves all
    // four item types.
    std::unique_ptr<Item> item = RuleItemTraits<Item>::fromText(entry, 0);
    const std::string key = (*item).*RuleItemTraits<Item>::key;
    map.SetAt(key, std::move(item));
}

template <class Item>
Keys unicodeKeysOf(const RuleMap<Item>& map)
{
    Keys keys;
    for (const auto& entry : map) {
        // Ordinary entries, such as the defaults and the baseline's own, are skipped, so the
        // result lists only the additions.
        if (entry.item->isUnicode())
            keys.push_back(RuleItemTraits<Item>::toText(*entry.item).key);
    }
    return keys;
}

} // namespace

class UnicodeRulesTest : public ProfileFixture
{
protected:
    // kIdeographicStop has a name Windows-1252 holds but a character it lacks; kArrow has such a
    // key but a replacement it lacks.
    void addOnePerList(TersaCore& core)
    {
        add(core.m_mapForwardingCharacters, kFullwidthArrow);
        add(core.m_mapPunctuationStrings, kIdeographicStop);
        add(core.m_mapLineCompareStrings, kSubject);
        add(core.m_mapReplacementStrings, kArrow);
    }
    /** A profile as the program writes it without such entries, with a few of the user's own. */
    QByteArray writeTodaysProfile()
    {
        TersaCore& core = start();
        // 0xA0 and \x85 fit in one byte, so the baseline holds user entries without any Unicode
        // section.
        core.m_mapForwardingCharacters.SetAt("NBSP", std::make_unique<CForwardChar>("NBSP", 0xA0, 0));
        core.m_mapReplacementStrings.SetAt("\x85", std::make_unique<CReplacementString>("\x85", "...", 0));
        exit();
        return fileBytes(iniPath());
    }
};

TEST_F(UnicodeRulesTest, TodaysProfileIsByteForByteTheSameAfterLoadAndSave)
{
    const QByteArray today = writeTodaysProfile();
    // Each save writes the entries in enumeration order, which swaps two keys that share a
    // hash bucket (see RuleMap); the next load and save swaps them back.
    for (int run = 0; run < 2; ++run) {
        start();
        exit();
    }
    EXPECT_EQ(fileBytes(iniPath()).toStdString(), today.toStdString());
    // A profile without Unicode entries contains no section with that word in its name.
    EXPECT_FALSE(today.contains("Unicode"));
}

TEST_F(UnicodeRulesTest, EntriesWindows1252LacksAreStoredApartAndComeBack)
{
    const QByteArray today = writeTodaysProfile();
    const QMap<QString, QString> forwardingBefore = section("ForwardingCharacters");
    const QMap<QString, QString> replacementsBefore = section("ReplacementStrings");
    addOnePerList(start());
    exit();

    // The sections today's readers know are as they were: those readers see the old lists.
    EXPECT_EQ(section("ForwardingCharacters"), forwardingBefore);
    EXPECT_EQ(section("ReplacementStrings"), replacementsBefore);
    const QMap<QString, QString> forwarding = section("ForwardingCharactersUnicode");
    EXPECT_EQ(forwarding.value("EntryCount"), "1");
    EXPECT_EQ(forwarding.value("Name0"), QString::fromUtf8(kFullwidthArrow.key));
    // 65310 is 0xFF1E in decimal: the code point is stored as the ASCII value of the entry.
    EXPECT_EQ(forwarding.value("ASCII0"), "65310");
    EXPECT_EQ(section("LineCompareStringsUnicode").value("Compare0"), QString::fromUtf8(kSubject.key));
    EXPECT_EQ(section("ReplacementStringsUnicode").value("Replace0"), QString(QChar(0x2192)));

    TersaCore& again = start();
    EXPECT_EQ(unicodeKeysOf(again.m_mapForwardingCharacters), Keys{kFullwidthArrow.key});
    EXPECT_EQ(unicodeKeysOf(again.m_mapPunctuationStrings), Keys{kIdeographicStop.key});
    EXPECT_EQ(unicodeKeysOf(again.m_mapLineCompareStrings), Keys{kSubject.key});
    EXPECT_EQ(unicodeKeysOf(again.m_mapReplacementStrings), Keys{kArrow.key});
    const CPunctuationChar* stop = again.m_mapPunctuationStrings.Lookup("Full stop");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(RuleItemTraits<CPunctuationChar>::toText(*stop), kIdeographicStop);
    // The map holds ordinary and Unicode forwarding entries together, so the count covers both
    // sections.
    EXPECT_EQ(again.m_mapForwardingCharacters.GetCount(), 5);

    // Without them again, the file is what it was before they came (two runs later, see above).
    again.m_mapForwardingCharacters.RemoveKey(kFullwidthArrow.key);
    again.m_mapPunctuationStrings.RemoveKey(kIdeographicStop.key);
    again.m_mapLineCompareStrings.RemoveKey(kSubject.key);
    again.m_mapReplacementStrings.RemoveKey(kArrow.key);
    exit();
    EXPECT_EQ(fileBytes(iniPath()), today);
}

TEST_F(UnicodeRulesTest, TodaysReadersLeaveTheUnicodeSectionAlone)
{
    addOnePerList(start());
    exit();
    // What an older version does with a list at its exit: delete its section and write it anew.
    Profile older(iniPath());
    older.DeleteProfileSection(QStringLiteral("ForwardingCharacters"));
    older.WriteProfileInt(QStringLiteral("ForwardingCharacters"), QStringLiteral("EntryCount"), 0);
    older.sync();
    EXPECT_EQ(section("ForwardingCharactersUnicode").value("ASCII0"), "65310");
    EXPECT_EQ(unicodeKeysOf(start().m_mapForwardingCharacters), Keys{kFullwidthArrow.key});
}

TEST_F(UnicodeRulesTest, RestoringTheDefaultsDropsTheUnicodeEntriesToo)
{
    addOnePerList(start());
    exit();
    TersaCore& core = start();
    // Restoring one list's defaults clears its Unicode entries in both the map and the file; the
    // replacement list keeps its Unicode entry.
    core.RestoreDefaults(RuleList::LineCompareStrings);
    EXPECT_TRUE(unicodeKeysOf(core.m_mapLineCompareStrings).empty());
    EXPECT_TRUE(section("LineCompareStringsUnicode").isEmpty());
    EXPECT_EQ(unicodeKeysOf(core.m_mapReplacementStrings), Keys{kArrow.key});
}

TEST_F(UnicodeRulesTest, HandEditedUnicodeSectionsLoadWhatMakesSense)
{
    // EntryCount=9 covers indices 0 to 8, so Name9 is never read; 55296 is 0xD800 and 1114112 is
    // 0x110000.
    writeIni("[%General]\nForwardingCharacterVersion=1\nLineCompareCharactersVersion=1\n"
             "[ForwardingCharacters]\nEntryCount=1\nName0=Arrows\nASCII0=62\nDefault0=1\n"
             "[ForwardingCharactersUnicode]\nEntryCount=9\n"
             "Name0=Wide\nASCII0=65310\n"
             "Name1=Surrogate\nASCII1=55296\n" // not a character: skipped
             "Name2=Too big\nASCII2=1114112\n" // beyond U+10FFFF: skipped
             "ASCII3=65307\n"                  // no name: skipped
             "Name4=Arrows\nASCII4=65310\n"    // a name already taken: the entry found first wins
             "Name5=Pipe\nASCII5=124\n"        // Windows-1252 holds it: an ordinary entry
             "Name9=Beyond the count\nASCII9=9\n"
             "[LineCompareStringsUnicode]\nEntryCount=1\nCompare0=\xD0\xA2\xD0\xB5\xD0\xBC\xD0\xB0:\n");
    TersaCore& core = start();
    // 3 entries: Arrows from the plain section, Wide, and Pipe; the other indices are skipped.
    EXPECT_EQ(keysOf(core.m_mapForwardingCharacters).size(), 3u);
    ASSERT_NE(core.m_mapForwardingCharacters.Lookup("Wide"), nullptr);
    EXPECT_EQ(core.m_mapForwardingCharacters.Lookup("Wide")->codePoint(), U'\uFF1E');
    // Arrows keeps the plain section's 62, found before the Unicode entry of the same name.
    EXPECT_EQ(core.m_mapForwardingCharacters.Lookup("Arrows")->m_chChar, '>');
    const CForwardChar* pipe = core.m_mapForwardingCharacters.Lookup("Pipe");
    ASSERT_NE(pipe, nullptr);
    EXPECT_FALSE(pipe->isUnicode());
    EXPECT_EQ(pipe->m_chChar, '|');
    EXPECT_EQ(unicodeKeysOf(core.m_mapLineCompareStrings), Keys{"\xD0\xA2\xD0\xB5\xD0\xBC\xD0\xB0:"});

    exit();
    // Saving sorts entries by what they hold: Arrows and Pipe go to the plain section, Wide alone
    // to the Unicode one.
    EXPECT_EQ(section("ForwardingCharacters").value("EntryCount"), "2") << "Pipe moved among the others";
    EXPECT_EQ(section("ForwardingCharactersUnicode").value("EntryCount"), "1");
}

TEST_F(UnicodeRulesTest, EntriesAWindows1252DocumentCannotHoldMatchNothingThere)
{
    TersaCore& core = start();
    addOnePerList(core);
    add(core.m_mapReplacementStrings, {"\xE2\x80\xA6", "...", 0});      // … fits Windows-1252: an ordinary entry
    add(core.m_mapForwardingCharacters, {"\xE7\xB8\xA6 bar", {}, '|'}); // a name it lacks, a character it has
    const tersa::Tasks all;

    struct Case
    {
        const char* name;
        std::u32string in, out;
    };
    const Case wide[] = {
        {"fullwidth forwarding characters go", U"\uFF1E\uFF1E one\n\uFF1E two\n", U"one two\n"},
        {"the Unicode comparison string keeps its line", U"Hi\n\u4EF6\u540D: x\n", U"Hi\n\u4EF6\u540D: x\n"},
        {"the ideographic full stop ends a paragraph", U"Done\u3002\nNext\n", U"Done\u3002\nNext\n"},
        {"a replacement into a character Windows-1252 lacks", U"a -> b\n", U"a \u2192 b\n"},
        {"a character with a name Windows-1252 lacks", U"| quoted\n", U"quoted\n"},
    };
    const tersa::CleanRules<char32_t> rules32 = core.cleanRulesU32();
    for (const Case& c : wide) {
        std::u32string text = c.in;
        tersa::CleanText(text, all, rules32);
        EXPECT_EQ(text, c.out) << c.name;
    }

    // The \x85 byte becomes "..." and the second line's "| " is removed as a forwarding character,
    // joining the lines; "->" stays because its replacement has no byte.
    std::string narrow = "a -> b\x85\n| x\n";
    tersa::CleanText(narrow, all, core.cleanRules());
    EXPECT_EQ(narrow, "a -> b... x\n") << "the arrow entry matches nothing; the others work";
    const tersa::CleanRules<char> rules = core.cleanRules();
    // The Unicode subject string is a comparison only on the code-point path: 8 here and 9 there.
    EXPECT_EQ(rules.reconstruct.compares.size(), 8u);
    EXPECT_EQ(rules32.reconstruct.compares.size(), 9u);
}

TEST_F(UnicodeRulesTest, SixteenBitRulesCleanAsCodePointsOrAreNoneWhenAnEntryIsBeyondUFFFF)
{
    TersaCore& core = start();
    addOnePerList(core);
    const tersa::Tasks all;
    // Every character lies below U+10000, so the element-wise copies to 16 bits and back lose
    // nothing.
    const std::u32string mail = U"\uFF1E\uFF1E a -> b\n\uFF1E \u4EF6\u540D: x\nDone\u3002\nNext\n";
    std::u32string expected = mail;
    tersa::CleanText(expected, all, core.cleanRulesU32());

    std::optional<tersa::CleanRules<char16_t>> rules16 = core.cleanRulesBmp();
    // Here every entry and replacement fits in 16 bits, so 16-bit rules exist.
    ASSERT_TRUE(rules16.has_value());
    std::u16string units(mail.begin(), mail.end());
    tersa::CleanText(units, all, *rules16);
    EXPECT_EQ(std::u32string(units.begin(), units.end()), expected);

    // A replacement that writes an emoji would put a character 16 bits cannot hold into the text.
    add(core.m_mapReplacementStrings, {":)", "\xF0\x9F\x98\x80", 0});
    // One entry beyond U+FFFF makes cleanRulesBmp give no rules at all, not rules without that
    // entry.
    EXPECT_FALSE(core.cleanRulesBmp().has_value());
}
