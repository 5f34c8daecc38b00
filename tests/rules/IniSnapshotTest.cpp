#include "ProfileFixture.h"

#include "IniSnapshot.h"

#include <QDebug>
#include <QMap>

#include <random>

namespace {

// What QSettings reads in one section of the file, and what the one pass reads.
using SectionMap = QMap<QString, QVariant>;

std::string describe(const SectionMap& values)
{
    QString text;
    QDebug(&text) << values;
    return text.toStdString();
}

SectionMap readByQSettings(const QString& file, const QString& section)
{
    QSettings settings(file, QSettings::IniFormat);
    settings.beginGroup(section);
    SectionMap values;
    for (const QString& key : settings.childKeys()) {
        if (!key.isEmpty())
            values.insert(key, settings.value(key));
    }
    return values;
}

std::optional<SectionMap> readInOnePass(const QString& file, const QString& section)
{
    const auto values = IniSnapshot::readSection(file, section);
    if (!values)
        return std::nullopt;
    SectionMap map;
    for (const IniSnapshot::Value& value : *values) {
        if (!value.key.isEmpty())               // QSettings cannot be asked for an empty key
            map.insert(value.key, value.value); // the later value of a key wins
    }
    return map;
}

} // namespace

class IniSnapshotTest : public ProfileFixture
{
protected:
    /** Compares both readers on every section named; false when the one pass gave up on the file. */
    bool readsAsQSettings(const QByteArray& text, const QStringList& sections)
    {
        // A file of its own each time: QSettings keeps what it parsed while size and time stay the same.
        const QString file = m_dir.filePath(QStringLiteral("case%1.ini").arg(++m_files));
        QFile out(file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        for (const QString& section : sections) {
            const std::optional<SectionMap> mine = readInOnePass(file, section);
            if (!mine)
                return false;
            const SectionMap expected = readByQSettings(file, section);
            EXPECT_EQ(describe(*mine), describe(expected)) << "section [" << section.toStdString() << "] of\n"
                                                           << text.toStdString();
        }
        return true;
    }

    int m_files = 0;
};

TEST_F(IniSnapshotTest, ReadsWhatQSettingsReads)
{
    struct Case
    {
        const char* name;
        QByteArray text;
        QStringList sections;
    };
    const Case cases[] = {
        {"plain", "[S]\nA=1\nB=two words  \n", {"S"}},
        {"root and General", "x=0\n[General]\ny=1\n[%General]\nV=2\n[S]\nk=v\n", {"", "General", "S"}},
        {"byte order mark", "\xef\xbb\xbf[S]\nk=v\n", {"S"}},
        {"a section twice, the later value wins", "[S]\nk=1\nj=2\n[T]\nk=3\n[S]\nk=4\n", {"S", "T"}},
        {"comments", "; top\n[S]\n;c=1\nk=v ; trailing\n  m = spaced  \n#h=1\n", {"S"}},
        {"quotes", "[S]\nq=\"a, b\"\nr=\"  lead\"\ns=\"semi;colon\" tail\nt=\"open\nnext=line\"\nu=a \"b\" c\n", {"S"}},
        {"escapes",
         "[S]\ne=\\a\\b\\f\\n\\r\\t\\v\\\"\\?\\'\\\\\nx=\\x41\\x20ac!\no=\\101\\0\\1777z\nbad=\\q\\x\n"
         "end=a \\\ncont=\\\r\nmore\nhex=a \\x4\noct= b \\7\n",
         {"S"}},
        {"lists", "[S]\nl=a, b ,c\nm=\"x\",y\nn=,\no= a , \"b \" \n", {"S"}},
        {"UTF-8", "[S]\nu=caf\xc3\xa9\nbad=\xff\xfe\nsplit=\xc3\\t\xa9\n", {"S"}},
        {"escaped keys",
         "[S]\nCharacter%20Combination=1\n%U00E9t%C3%A9=2\n100%=3\npct%zz=4\n k with spaces =5\n\"quoted=key\"=6\n",
         {"S"}},
        {"escaped section", "[My%20Section]\nk=1\n", {"My Section"}},
        {"line ends", "[S]\r\nk=1\r\nl=2\rm=3\n\n\nn=4", {"S"}},
        {"malformed lines", "[S]\ngarbage line\n=empty key\nk=\n[unclosed\nz=9\n", {"S", "unclosed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(readsAsQSettings(c.text, c.sections)) << "the one pass gave up on " << c.name;
    }
}

TEST_F(IniSnapshotTest, LeavesNestedNamesAndTypedValuesToQSettings)
{
    const QByteArray cases[] = {
        "[S]\na\\b=1\n",            // a backslash nests a group
        "[S/T]\nk=1\n",             // so does a slash in a section name
        "[S]\nk%2Fj=1\n",           // or an escaped one
        "[T]\nS%5Ck=1\n[S]\nk=2\n", // anywhere in the file
        "[S]\nk=@ByteArray(x)\n",   // a typed value
        "[S]\nk=a, @Invalid()\n",   // in a list too
        "[S]\nk%+1=1\n",            // an escape whose reading is not certain
    };
    for (const QByteArray& text : cases) {
        writeIni(text.toStdString());
        EXPECT_FALSE(IniSnapshot::readSection(iniPath(), QStringLiteral("S"))) << text.toStdString();
    }
}

TEST_F(IniSnapshotTest, RandomFilesReadAsQSettingsReadsThem)
{
    // Short files made of the characters that steer the INI syntax, many times over.
    const char* const pieces[] = {"[",  "]",  "[S]",      "[%General]", "=",  "==",   ";",   "\"", "\\",
                                  "\n", "\r", ",",        " ",          "\t", "%",    "%41", "a",  "K",
                                  "1",  "@",  "\xc3\xa9", "\xff",       "x",  "\\x4", "\\0", "S"};
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> piece(0, int(std::size(pieces)) - 1);
    std::uniform_int_distribution<int> length(1, 40);
    int compared = 0;
    for (int file = 0; file < 1500; ++file) {
        QByteArray text;
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        if (readsAsQSettings(text, {QStringLiteral("S"), QString(), QStringLiteral("General")}))
            ++compared;
        if (HasFailure())
            break;
    }
    // Most random files are ones the one pass reads itself rather than leaving to QSettings.
    EXPECT_GT(compared, 750);
}

TEST_F(IniSnapshotTest, ListsLoadAlikeInOnePassAndKeyByKey)
{
    // Gaps, duplicates, entries past the count, odd counts, escapes, a section given twice.
    const std::string profiles[] = {
        "[%General]\nReplacementCharactersVersion=1\n[ReplacementStrings]\nEntryCount=6\n"
        "Search0=a\nReplace0=\"b, c\"\nDefault0=1\nSearch1=\\x201c\nReplace1=\\\"\nSearch3=d\nReplace3=e\n"
        "Search4=a\nReplace4=dup\nSearch9=past\nSearch03=zero\n[Other]\nk=1\n[ReplacementStrings]\nReplace3=later\n",
        "[%General]\nForwardingCharacterVersion=1\n[ForwardingCharacters]\nEntryCount=many\n"
        "Name0=x\nASCII0=-111\nName2=y\nASCII2=abc\nDefault2=7\nName7=z\nASCII7=4294967295\n",
        "[%General]\nLineCompareCharactersVersion=1\n[LineCompareStrings]\n"
        "Compare0=From:\nCaseSensitive0=1\n",
        "[%General]\nPunctuationStringsVersion=1\n[PunctuationStrings]\nEntryCount=3\n"
        "Name0=a,b\nChar0=46\nName1=Period\nChar1= 44 \n",
    };
    for (const std::string& text : profiles) {
        writeIni(text);
        std::vector<std::vector<std::string>> loaded[2];
        for (int onePass = 0; onePass < 2; ++onePass) {
            Profile profile(iniPath());
            profile.setSectionReads(onePass == 1);
            TersaCore core(profile, ProfileStore::Access::ReadOnly);
            core.LoadSettings();
            for (const auto& entry : core.m_mapReplacementStrings)
                loaded[onePass].push_back(
                    {entry.key, entry.item->m_strReplace, std::to_string(entry.item->m_bDefault)});
            for (const auto& entry : core.m_mapForwardingCharacters)
                loaded[onePass].push_back(
                    {entry.key, std::to_string(int(entry.item->m_chChar)), std::to_string(entry.item->m_bDefault)});
            for (const auto& entry : core.m_mapPunctuationStrings)
                loaded[onePass].push_back({entry.key, std::to_string(int(entry.item->m_chChar))});
            for (const auto& entry : core.m_mapLineCompareStrings)
                loaded[onePass].push_back({entry.key, std::to_string(entry.item->m_bCaseSensitive)});
        }
        EXPECT_EQ(loaded[1], loaded[0]) << text;
    }
}
