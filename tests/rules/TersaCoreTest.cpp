#include "ProfileFixture.h"

#include <QDir>
#include <QFileInfo>

#include <cstdlib>
#include <functional>

using Keys = std::vector<std::string>;

namespace {

// Enumeration order of the built-in lists right after they were loaded.
const Keys kForwardingOrder = {"Arrows", "Spaces", "Tabs"};
const Keys kReplacementOrder = {"\x91", "\x92", "\x93", "\x94"};
const Keys kPunctuationOrder = {"Double Quote", "Exlamation", "Dash", "Period", "Colon", "Question Mark"};
const Keys kLineCompareOrder = {"Sent:", "CC:", "Subject:", "*", "BCC:", "-", "To:", "From:"};

} // namespace

class TersaCoreTest : public ProfileFixture
{
};

TEST_F(TersaCoreTest, FirstStartWritesAndLoadsTheBuiltInSets)
{
    TersaCore& core = start();

    EXPECT_EQ(keysOf(core.m_mapForwardingCharacters), kForwardingOrder);
    EXPECT_EQ(keysOf(core.m_mapReplacementStrings), kReplacementOrder);
    EXPECT_EQ(keysOf(core.m_mapPunctuationStrings), kPunctuationOrder);
    EXPECT_EQ(keysOf(core.m_mapLineCompareStrings), kLineCompareOrder);

    EXPECT_EQ(core.m_mapForwardingCharacters.Lookup("Tabs")->m_chChar, '\t');
    EXPECT_EQ(core.m_mapForwardingCharacters.Lookup("Arrows")->m_bDefault, 1);
    EXPECT_EQ(core.m_mapReplacementStrings.Lookup("\x93")->m_strReplace, "\"");
    EXPECT_EQ(core.m_mapReplacementStrings.Lookup("\x91")->m_bDefault, 0);
    EXPECT_EQ(core.m_mapPunctuationStrings.Lookup("Colon")->m_chChar, ':');
    EXPECT_EQ(core.m_mapLineCompareStrings.Lookup("Sent:")->m_bCaseSensitive, 0);

    const int settings[] = {core.settings().m_bCharacterCombination,   core.settings().m_bDigitCombination,
                            core.settings().m_bPunctuationCombination, core.settings().m_nParagraphFormatting,
                            core.settings().m_bDisplayTaskDialog,      core.settings().m_bLastCleanForwardChars,
                            core.settings().m_bLastCleanReconstruct,   core.settings().m_bLastCleanMassReplace};
    EXPECT_EQ(std::vector<int>(std::begin(settings), std::end(settings)), (std::vector<int>{1, 1, 1, 0, 1, 1, 1, 1}));

    // The built-in sets are in the profile under their original indexes, with version 1.
    const QMap<QString, QString> general = section("General");
    for (const char* key : {"ForwardingCharacterVersion", "ReplacementCharactersVersion", "PunctuationStringsVersion",
                            "LineCompareCharactersVersion"})
        EXPECT_EQ(general.value(key), "1") << key;
    const QMap<QString, QString> compare = section("LineCompareStrings");
    EXPECT_EQ(compare.value("EntryCount"), "8");
    EXPECT_EQ(compare.value("Compare7"), "Sent:");
    EXPECT_EQ(section("ReplacementStrings").value("Search0"), QString(QChar(0x2018)));
    EXPECT_EQ(section("ForwardingCharacters").value("ASCII2"), "62");
    // Settings are not written before the exit.
    EXPECT_TRUE(section("Options").isEmpty());
}

TEST_F(TersaCoreTest, ExitSavesEveryListInEnumerationOrder)
{
    TersaCore& core = start();
    core.settings().m_nParagraphFormatting = 1;
    core.settings().m_bLastCleanMassReplace = 0;
    exit();

    const struct
    {
        const char* section;
        const char* keyName;
        Keys order;
    } lists[] = {
        {"ForwardingCharacters", "Name", kForwardingOrder},
        {"ReplacementStrings", "Search", kReplacementOrder},
        {"PunctuationStrings", "Name", kPunctuationOrder},
        {"LineCompareStrings", "Compare", kLineCompareOrder},
    };
    Profile stored(iniPath());
    for (const auto& list : lists) {
        EXPECT_EQ(stored.GetProfileInt(list.section, "EntryCount", -1), static_cast<int>(list.order.size()));
        for (size_t i = 0; i < list.order.size(); ++i)
            EXPECT_EQ(stored.GetProfileString(list.section, list.keyName + QString::number(i), "?"), list.order[i])
                << list.section << " " << i;
    }
    EXPECT_EQ(stored.GetProfileInt("ForwardingCharacters", "ASCII0", -1), '>');
    EXPECT_EQ(stored.GetProfileInt("ForwardingCharacters", "Default0", -1), 1);
    EXPECT_EQ(stored.GetProfileString("ReplacementStrings", "Replace3", "?"), "\"");
    EXPECT_EQ(stored.GetProfileInt("PunctuationStrings", "Char0", -1), '"');
    EXPECT_EQ(stored.GetProfileInt("Options", "Paragraph Formatting", -1), 1);
    EXPECT_EQ(stored.GetProfileInt("Options", "LastCleanMassReplace", -1), 0);
    EXPECT_EQ(stored.GetProfileInt("Options", "DisplayTaskDialog", -1), 1);

    // The next start inserts in the saved order, so keys sharing a bucket swap places
    // ("CC:" and "Subject:" both fall into bucket 7).
    TersaCore& again = start();
    EXPECT_EQ(keysOf(again.m_mapLineCompareStrings),
              (Keys{"Sent:", "Subject:", "CC:", "*", "BCC:", "-", "To:", "From:"}));
    EXPECT_EQ(again.settings().m_nParagraphFormatting, 1);
}

TEST_F(TersaCoreTest, VersionOtherThanOneRewritesTheDefaultsOverTheSection)
{
    writeIni("[%General]\nForwardingCharacterVersion=2\n"
             "[ForwardingCharacters]\nEntryCount=5\n"
             "Name0=Dots\nASCII0=46\nDefault0=0\nName3=Stars\nASCII3=42\nDefault3=0\n"
             "Name4=Bars\nASCII4=124\nDefault4=0\n");
    TersaCore& core = start();
    EXPECT_EQ(keysOf(core.m_mapForwardingCharacters), kForwardingOrder);
    QMap<QString, QString> stored = section("ForwardingCharacters");
    EXPECT_EQ(stored.value("EntryCount"), "3");
    EXPECT_EQ(stored.value("Name0"), "Spaces");
    EXPECT_EQ(stored.value("Name3"), "Stars"); // left alone, unread
    EXPECT_EQ(section("General").value("ForwardingCharacterVersion"), "1");

    exit();
    stored = section("ForwardingCharacters");
    EXPECT_FALSE(stored.contains("Name3"));
    EXPECT_FALSE(stored.contains("Name4"));
    EXPECT_EQ(stored.value("EntryCount"), "3");
}

TEST_F(TersaCoreTest, MissingOrZeroVersionReplacesTheWholeSection)
{
    writeIni("[%General]\nForwardingCharacterVersion=0\n"
             "[ForwardingCharacters]\nEntryCount=4\nName3=Stars\nASCII3=42\n");
    TersaCore& core = start();
    EXPECT_EQ(keysOf(core.m_mapForwardingCharacters), kForwardingOrder);
    EXPECT_FALSE(section("ForwardingCharacters").contains("Name3"));
}

TEST_F(TersaCoreTest, MissingEntriesLoadAsErrorEntries)
{
    writeIni("[%General]\nForwardingCharacterVersion=1\nReplacementCharactersVersion=1\n"
             "[ForwardingCharacters]\nEntryCount=5\n"
             "Name0=A\nASCII0=65\nDefault0=1\nName1=B\nASCII1=66\nDefault1=0\n"
             "Name2=C\nASCII2=67\nDefault2=0\nName3=D\nASCII3=68\nDefault3=0\n"
             "[ReplacementStrings]\nEntryCount=5\n"
             "Search0=a\nReplace0=1\nSearch1=b\nReplace1=2\nSearch2=c\nReplace2=3\nSearch3=d\nReplace3=4\n");
    TersaCore& core = start();
    ASSERT_EQ(core.m_mapForwardingCharacters.GetCount(), 5);
    const CForwardChar* error = core.m_mapForwardingCharacters.Lookup("*** Err ***");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->m_chChar, 0);
    EXPECT_EQ(error->m_bDefault, 0);
    EXPECT_EQ(core.m_mapForwardingCharacters.Lookup("A")->m_bDefault, 1);

    ASSERT_EQ(core.m_mapReplacementStrings.GetCount(), 5);
    const CReplacementString* replacement = core.m_mapReplacementStrings.Lookup("*** Err ***");
    ASSERT_NE(replacement, nullptr);
    EXPECT_EQ(replacement->m_strReplace, "*** Err ***");
}

TEST_F(TersaCoreTest, HugeEntryCountLoadsAtOnceWithOneErrorEntry)
{
    writeIni("[%General]\nLineCompareCharactersVersion=1\n"
             "[LineCompareStrings]\nEntryCount=2147483647\n"
             "Compare0=From:\nCaseSensitive0=1\nCompare1=To:\nCompare5=Cc:\nCaseSensitive5=1\n"
             "Compare9=*** Err ***\nCaseSensitive9=1\nCompare2147483646=Last\n");
    TersaCore& core = start();
    // Index 2 is the first without values: it becomes "*** Err ***" (not case-sensitive), and
    // every later such index, like the stored "*** Err ***" of index 9, collides with it.
    // Buckets: "Last" 5, "Cc:" 9, "To:" 14, "From:" and "*** Err ***" 16, newest first.
    EXPECT_EQ(keysOf(core.m_mapLineCompareStrings), (Keys{"Last", "Cc:", "To:", "*** Err ***", "From:"}));
    EXPECT_EQ(core.m_mapLineCompareStrings.Lookup("From:")->m_bCaseSensitive, 1);
    EXPECT_EQ(core.m_mapLineCompareStrings.Lookup("Cc:")->m_bCaseSensitive, 1);
    EXPECT_EQ(core.m_mapLineCompareStrings.Lookup("*** Err ***")->m_bCaseSensitive, 0);
}

TEST_F(TersaCoreTest, EntryWithSomeValuesMissingTakesTheirDefaults)
{
    writeIni("[%General]\nReplacementCharactersVersion=1\n"
             "[ReplacementStrings]\nEntryCount=3\nSearch0=a\nReplace1=b\nDefault1=1\nSearch2=c\nReplace2=d\n");
    TersaCore& core = start();
    EXPECT_EQ(core.m_mapReplacementStrings.Lookup("a")->m_strReplace, "*** Err ***");
    const CReplacementString* error = core.m_mapReplacementStrings.Lookup("*** Err ***");
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->m_strReplace, "b");
    EXPECT_EQ(error->m_bDefault, 1);
    EXPECT_EQ(core.m_mapReplacementStrings.Lookup("c")->m_strReplace, "d");
    EXPECT_EQ(core.m_mapReplacementStrings.GetCount(), 3);
}

TEST_F(TersaCoreTest, OddEntryCountsAndValues)
{
    const struct
    {
        const char* name;
        const char* section;
        Keys expected;
    } cases[] = {
        {"negative count", "EntryCount=-3\nName0=A\nASCII0=65\n", {}},
        // A count that is not a number reads like a huge one: the entries there are kept.
        {"non-numeric count", "EntryCount=three\nName0=A\nASCII0=65\n", {"A", "*** Err ***"}},
        {"count beyond 32 bits", "EntryCount=99999999999\nName0=A\nASCII0=65\n", {"A", "*** Err ***"}},
        {"count 1 of 2", "EntryCount=1\nName0=A\nASCII0=65\nName1=B\nASCII1=66\n", {"A"}},
        {"leading zero index unread", "EntryCount=2\nName0=A\nName01=B\nName1=C\n", {"A", "C"}},
        {"duplicate name", "EntryCount=3\nName0=Tabs\nASCII0=9\nName1=Tabs\nASCII1=65\nName2=X\n", {"X", "Tabs"}},
    };
    for (const auto& c : cases) {
        writeIni(std::string("[%General]\nForwardingCharacterVersion=1\n[ForwardingCharacters]\n") + c.section);
        TersaCore& core = start();
        EXPECT_EQ(keysOf(core.m_mapForwardingCharacters), c.expected) << c.name;
        m_core.reset();
        m_profile.reset();
    }
}

TEST_F(TersaCoreTest, NonNumericCountKeepsTheEntriesAcrossTheExit)
{
    writeIni("[%General]\nForwardingCharacterVersion=1\n[ForwardingCharacters]\n"
             "EntryCount=x\nName0=A\nASCII0=65\nName1=B\nASCII1=66\n");
    start();
    exit();
    QStringList names;
    for (const QString& value : section("ForwardingCharacters"))
        names.append(value);
    EXPECT_TRUE(names.contains("A") && names.contains("B")) << names.join(',').toStdString();
    EXPECT_EQ(section("ForwardingCharacters").value("EntryCount"), "3");
}

TEST_F(TersaCoreTest, DuplicateNameKeepsTheLowerIndexAndIsDroppedAtExit)
{
    writeIni("[%General]\nForwardingCharacterVersion=1\n"
             "[ForwardingCharacters]\nEntryCount=2\nName0=Tabs\nASCII0=9\nName1=Tabs\nASCII1=65\n");
    TersaCore& core = start();
    EXPECT_EQ(core.m_mapForwardingCharacters.Lookup("Tabs")->m_chChar, '\t');
    exit();
    const QMap<QString, QString> stored = section("ForwardingCharacters");
    EXPECT_EQ(stored.value("EntryCount"), "1");
    EXPECT_EQ(stored.value("ASCII0"), "9");
    EXPECT_FALSE(stored.contains("Name1"));
}

TEST_F(TersaCoreTest, CharactersAreStoredAsSignedBytes)
{
    TersaCore& core = start();
    core.m_mapForwardingCharacters.RemoveAll();
    core.m_mapForwardingCharacters.SetAt("NBSP", std::make_unique<CForwardChar>("NBSP", 0xA0, 0));
    core.m_mapPunctuationStrings.RemoveAll();
    core.m_mapPunctuationStrings.SetAt("Bullet", std::make_unique<CPunctuationChar>("Bullet", 0x95, 0));
    exit();
    EXPECT_EQ(section("ForwardingCharacters").value("ASCII0"), "-96");
    EXPECT_EQ(section("PunctuationStrings").value("Char0"), "-107");

    TersaCore& again = start();
    EXPECT_EQ(static_cast<unsigned char>(again.m_mapForwardingCharacters.Lookup("NBSP")->m_chChar), 0xA0);
    EXPECT_EQ(static_cast<unsigned char>(again.m_mapPunctuationStrings.Lookup("Bullet")->m_chChar), 0x95);
}

TEST_F(TersaCoreTest, CharacterValuesKeepTheirLowEightBits)
{
    writeIni("[%General]\nForwardingCharacterVersion=1\n"
             "[ForwardingCharacters]\nEntryCount=3\nName0=A\nASCII0=160\nName1=B\nASCII1=321\n"
             "Name2=C\nASCII2=x\n");
    TersaCore& core = start();
    EXPECT_EQ(static_cast<unsigned char>(core.m_mapForwardingCharacters.Lookup("A")->m_chChar), 0xA0);
    EXPECT_EQ(core.m_mapForwardingCharacters.Lookup("B")->m_chChar, 'A');
    EXPECT_EQ(core.m_mapForwardingCharacters.Lookup("C")->m_chChar, 0); // not a number: missing
}

TEST_F(TersaCoreTest, StringsAreStoredAsUnicodeAndOtherCharactersLoadAsQuestionMarks)
{
    writeIni("[%General]\nReplacementCharactersVersion=1\n"
             "[ReplacementStrings]\nEntryCount=3\n"
             "Search0=\xE2\x80\x9C\nReplace0=\xCE\xB1\xCE\xB2 ok\n" // U+201C -> alpha beta ok
             "Search1=\xE2\x82\xAC\nReplace1=EUR\n"                 // U+20AC
             "Search2=\xF0\x9F\x98\x80\nReplace2=smile\n");         // U+1F600
    TersaCore& core = start();
    EXPECT_EQ(keysOf(core.m_mapReplacementStrings), (Keys{"\x80", "\x93", "?"})); // buckets 9, 11, 12
    EXPECT_EQ(core.m_mapReplacementStrings.Lookup("\x93")->m_strReplace, "?? ok");

    exit();
    EXPECT_EQ(section("ReplacementStrings").value("Search0"), QString(QChar(0x20AC)));
}

TEST_F(TersaCoreTest, NonNumericSettingCountsAsMissing)
{
    writeIni("[Options]\nDigit%20Combination=yes\nParagraph%20Formatting=1\nDisplayTaskDialog=0\n"
             "LastCleanReconstruct=1.5\n");
    TersaCore& core = start();
    EXPECT_EQ(core.settings().m_bDigitCombination, 1);
    EXPECT_EQ(core.settings().m_nParagraphFormatting, 1);
    EXPECT_EQ(core.settings().m_bDisplayTaskDialog, 0);
    EXPECT_EQ(core.settings().m_bLastCleanReconstruct, 1);
}

TEST_F(TersaCoreTest, RestoringOneListLeavesTheOthersAlone)
{
    TersaCore& core = start();
    core.m_mapForwardingCharacters.SetAt("Stars", std::make_unique<CForwardChar>("Stars", '*', 0));
    core.m_mapReplacementStrings.SetAt("teh", std::make_unique<CReplacementString>("teh", "the", 0));
    core.m_mapPunctuationStrings.RemoveKey("Dash");
    core.m_mapLineCompareStrings.SetAt("Date:", std::make_unique<CLineCompareString>("Date:", 1, 0));
    exit();

    TersaCore& again = start();
    const QStringList others = {"ForwardingCharacters", "PunctuationStrings", "LineCompareStrings", "Options"};
    std::vector<QMap<QString, QString>> before;
    for (const QString& name : others)
        before.push_back(section(name));
    const Keys forwarding = keysOf(again.m_mapForwardingCharacters);
    const Keys punctuation = keysOf(again.m_mapPunctuationStrings);
    const Keys compare = keysOf(again.m_mapLineCompareStrings);

    again.RestoreDefaults(RuleList::ReplacementStrings);

    EXPECT_EQ(keysOf(again.m_mapReplacementStrings), kReplacementOrder);
    EXPECT_EQ(section("ReplacementStrings").value("EntryCount"), "4");
    EXPECT_FALSE(section("ReplacementStrings").contains("Search4"));
    EXPECT_EQ(keysOf(again.m_mapForwardingCharacters), forwarding);
    EXPECT_EQ(keysOf(again.m_mapPunctuationStrings), punctuation);
    EXPECT_EQ(keysOf(again.m_mapLineCompareStrings), compare);
    EXPECT_NE(again.m_mapForwardingCharacters.Lookup("Stars"), nullptr);
    EXPECT_EQ(again.m_mapPunctuationStrings.Lookup("Dash"), nullptr);
    for (int i = 0; i < others.size(); ++i)
        EXPECT_EQ(section(others[i]), before[i]) << others[i].toStdString();
}

TEST_F(TersaCoreTest, EachRestoreOperationRefillsOnlyItsOwnList)
{
    const RuleList restores[] = {RuleList::ForwardingCharacters, RuleList::ReplacementStrings,
                                 RuleList::PunctuationStrings, RuleList::LineCompareStrings};
    TersaCore& core = start();
    core.SaveSettings(); // every list saved and emptied
    const auto counts = [&core] {
        return std::vector<int>{core.m_mapForwardingCharacters.GetCount(), core.m_mapReplacementStrings.GetCount(),
                                core.m_mapPunctuationStrings.GetCount(), core.m_mapLineCompareStrings.GetCount()};
    };
    const std::vector<std::vector<int>> expected = {{3, 0, 0, 0}, {3, 4, 0, 0}, {3, 4, 6, 0}, {3, 4, 6, 8}};
    for (size_t i = 0; i < std::size(restores); ++i) {
        core.RestoreDefaults(restores[i]);
        EXPECT_EQ(counts(), expected[i]) << "after restore " << i;
    }
    EXPECT_EQ(keysOf(core.m_mapForwardingCharacters), kForwardingOrder);
    EXPECT_EQ(keysOf(core.m_mapLineCompareStrings), kLineCompareOrder);
}

TEST_F(TersaCoreTest, UserProfileLivesUnderXdgConfigHome)
{
    // The store's location is fixed when it is first used, so set it before any profile exists.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
    {
        Profile user;
        TersaCore core(user);
        core.LoadSettings();
        core.SaveSettings();
    }
    const QString file = m_dir.filePath(QStringLiteral("~Quorvel Software/Tersa.conf"));
    ASSERT_TRUE(QFileInfo::exists(file));
    Profile stored(file);
    EXPECT_EQ(stored.GetProfileString("ForwardingCharacters", "Name0", "?"), "Arrows");
}

TEST_F(TersaCoreTest, EngineRulesFollowEnumerationOrderAndSettings)
{
    TersaCore& core = start();
    core.settings().m_bCharacterCombination = 0;
    core.settings().m_bPunctuationCombination = 0;
    core.settings().m_nParagraphFormatting = 1;
    core.settings().m_bLastCleanReconstruct = 0;
    core.m_mapForwardingCharacters.SetAt("NBSP", std::make_unique<CForwardChar>("NBSP", 0xA0, 0));

    const tersa::Tasks tasks = core.tasks();
    EXPECT_TRUE(tasks.forwardChars);
    EXPECT_FALSE(tasks.reconstruct);
    EXPECT_TRUE(tasks.massReplace);

    const tersa::CleanRules<char> rules = core.cleanRules();
    for (char c : {' ', '\t', '>', '\xA0'})
        EXPECT_TRUE(rules.forwarding.contains(c)) << int(c);
    EXPECT_FALSE(rules.forwarding.contains('-'));
    EXPECT_TRUE(rules.reconstruct.digitRule);
    EXPECT_FALSE(rules.reconstruct.punctuationRule);
    EXPECT_FALSE(rules.reconstruct.compareRule);
    EXPECT_TRUE(rules.reconstruct.punctuation.contains('"'));
    EXPECT_FALSE(rules.reconstruct.punctuation.contains(','));
    Keys compares, searches;
    for (const auto& compare : rules.reconstruct.compares)
        compares.push_back(compare.compare);
    for (const auto& replacement : rules.replacements)
        searches.push_back(replacement.search);
    EXPECT_EQ(compares, kLineCompareOrder);
    EXPECT_EQ(searches, kReplacementOrder);
    EXPECT_EQ(rules.paragraphFormatting, 1);

    // For Unicode text every rule byte stands for its Windows-1252 character.
    const tersa::CleanRules<char32_t> wide = core.cleanRulesU32();
    EXPECT_TRUE(wide.forwarding.contains(U'\u00A0'));
    EXPECT_TRUE(wide.forwarding.contains(U'>'));
    ASSERT_EQ(wide.replacements.size(), 4u);
    EXPECT_EQ(wide.replacements[0].search, U"\u2018");
    EXPECT_EQ(wide.replacements[3].replace, U"\"");
    EXPECT_EQ(wide.reconstruct.compares[0].compare, U"Sent:");
    ASSERT_NE(wide.reconstruct.toUpper, nullptr);
    EXPECT_EQ(wide.reconstruct.toUpper(U'\u03B8'), U'\u0398') << "folds beyond Windows-1252";
}

TEST_F(TersaCoreTest, AwkwardStringsSurviveSaveAndLoad)
{
    const std::vector<std::string> strings = {
        " lead",
        "trail ",
        "a;b",
        "x=y",
        "\"q\"",
        "back\\slash",
        "line\r\nbreak",
        "\ttab",
        "a, b,c",
        std::string("nul\0byte", 8),
        "#hash",
        "[section]",
        "@ByteArray(x)",
        "@",
        "%20",
        "\x80\x81\x8D\x8F\x90\x9D\xA0\xFF",
        "",
    };
    TersaCore& core = start();
    core.m_mapReplacementStrings.RemoveAll();
    for (size_t i = 0; i < strings.size(); ++i) {
        const std::string key = "k" + std::to_string(i) + strings[i];
        core.m_mapReplacementStrings.SetAt(key, std::make_unique<CReplacementString>(key, strings[i], 0));
    }
    exit();

    TersaCore& again = start();
    ASSERT_EQ(again.m_mapReplacementStrings.GetCount(), static_cast<int>(strings.size()));
    for (size_t i = 0; i < strings.size(); ++i) {
        const CReplacementString* item = again.m_mapReplacementStrings.Lookup("k" + std::to_string(i) + strings[i]);
        ASSERT_NE(item, nullptr) << i;
        EXPECT_EQ(item->m_strReplace, strings[i]) << i;
    }
}

TEST_F(TersaCoreTest, KeepMailStructureIsOffUnlessStoredAndOnlyWrittenOnceUsed)
{
    // Today's profiles have no such key: off, and an exit leaves the profile without it.
    TersaCore& core = start();
    EXPECT_FALSE(core.settings().m_bKeepMailStructure);
    EXPECT_FALSE(core.cleanRules().structure.keepStructure);
    exit();
    EXPECT_FALSE(section("Options").contains("Keep Mail Structure"));

    TersaCore& on = start();
    on.settings().m_bKeepMailStructure = true;
    exit();
    EXPECT_EQ(section("Options").value("Keep Mail Structure"), "1");
    TersaCore& again = start();
    EXPECT_TRUE(again.settings().m_bKeepMailStructure);
    EXPECT_TRUE(again.cleanRules().structure.keepStructure);
    EXPECT_TRUE(again.cleanRulesU32().structure.keepStructure);

    // Turned off again, the stored key says so rather than vanishing.
    again.settings().m_bKeepMailStructure = false;
    exit();
    EXPECT_EQ(section("Options").value("Keep Mail Structure"), "0");
    EXPECT_FALSE(start().settings().m_bKeepMailStructure);
}

TEST_F(TersaCoreTest, KeepQuoteMarkersIsStoredBesideKeepMailStructureAndReachesTheEngine)
{
    TersaCore& core = start();
    EXPECT_EQ(core.cleanRules().structure.quoteMarkers, tersa::QuoteMarkers::Remove);
    core.settings().m_bKeepMailStructure = true; // the markers' own key stays unwritten while it is off
    exit();
    EXPECT_FALSE(section("Options").contains("Keep Quote Markers"));

    TersaCore& on = start();
    EXPECT_FALSE(on.settings().m_bKeepQuoteMarkers);
    on.settings().m_bKeepQuoteMarkers = true;
    exit();
    EXPECT_EQ(section("Options").value("Keep Quote Markers"), "1");
    TersaCore& again = start();
    EXPECT_TRUE(again.settings().m_bKeepQuoteMarkers);
    EXPECT_EQ(again.cleanRules().structure.quoteMarkers, tersa::QuoteMarkers::Keep);
    EXPECT_EQ(again.cleanRulesU32().structure.quoteMarkers, tersa::QuoteMarkers::Keep);

    again.settings().m_bKeepQuoteMarkers = false;
    exit();
    EXPECT_EQ(section("Options").value("Keep Quote Markers"), "0");
    EXPECT_EQ(start().cleanRules().structure.quoteMarkers, tersa::QuoteMarkers::Remove);
}
