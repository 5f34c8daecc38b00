/*
 * Checks that the cleaner decides the encoding of each input on its own and writes the result back
 * in that encoding. UTF-8 text, with or without a byte order mark, is cleaned as characters, so
 * bytes inside a multi-byte sequence are never matched by the byte-wise Windows-1252 rules. Text
 * that is not valid UTF-8 is taken as Windows-1252 unless --encoding forces a choice. Wrapping
 * counts display columns, and profile lists kept for Unicode text apply to UTF-8 input only.
 * otherNonAscii compares results while ignoring the typographic quotes that replacement turns into
 * ASCII.
 */
#include "CliRunner.h"

#include "Utf8.h"

#include <algorithm>

using namespace std::string_literals;

class EncodingCli : public CliFixture
{
};

namespace {

// A twice-quoted mail with Greek and Cyrillic paragraphs, typographic quotes, guillemets, and a
// last English line longer than 80 columns.
const std::string kMail =
    "> > From: \u0391\u03BD\u03B4\u03C1\u03AD\u03B1\u03C2 "
    "\u03A0\u03B1\u03C0\u03B1\u03B4\u03CC\u03C0\u03BF\u03C5\u03BB\u03BF\u03C2\r\n"
    "> > Subject: \u201C\u03A3\u03C5\u03BD\u03AC\u03BD\u03C4\u03B7\u03C3\u03B7\u201D / "
    "\u00AB\u0412\u0441\u0442\u0440\u0435\u0447\u0430\u00BB\r\n"
    "> >\r\n"
    "> > \u0393\u03B5\u03B9\u03B1 \u03C3\u03BF\u03C5 \u039C\u03B1\u03C1\u03AF\u03B1, \u03B7 "
    "\u03C3\u03C5\u03BD\u03AC\u03BD\u03C4\u03B7\u03C3\u03B7 \u03B5\u03AF\u03BD\u03B1\u03B9\r\n"
    "> > \u03C4\u03B7\u03BD \u03A4\u03C1\u03AF\u03C4\u03B7 \u03C3\u03C4\u03B9\u03C2 10.\r\n"
    "> >\r\n"
    "> > \u041F\u0440\u0438\u0432\u0435\u0442, \u0418\u0432\u0430\u043D! \u0412\u0441\u0442\u0440\u0435\u0447\u0430 "
    "\u0432\u043E \u0432\u0442\u043E\u0440\u043D\u0438\u043A\r\n"
    "> > \u0432 10 \u0447\u0430\u0441\u043E\u0432, \u0432\u0441\u0451 \u043A\u0430\u043A "
    "\u0434\u043E\u0433\u043E\u0432\u043E\u0440\u0438\u043B\u0438\u0441\u044C.\r\n"
    "> >\r\n"
    "> > John\u2019s note: the \u201Cagenda\u201D is attached.\r\n"
    "> > It is a long line of English text that goes well past the eightieth column, so it wraps.\r\n";

// The quoting is gone, paragraph lines are joined, the typographic quotes and apostrophe are
// ASCII, and the guillemets are kept. The last line wraps after "so" at column 78, because " it"
// would end at column 81.
const std::string kCleaned =
    "From: \u0391\u03BD\u03B4\u03C1\u03AD\u03B1\u03C2 "
    "\u03A0\u03B1\u03C0\u03B1\u03B4\u03CC\u03C0\u03BF\u03C5\u03BB\u03BF\u03C2\r\n"
    "Subject: \"\u03A3\u03C5\u03BD\u03AC\u03BD\u03C4\u03B7\u03C3\u03B7\" / "
    "\u00AB\u0412\u0441\u0442\u0440\u0435\u0447\u0430\u00BB\r\n"
    "\r\n"
    "\u0393\u03B5\u03B9\u03B1 \u03C3\u03BF\u03C5 \u039C\u03B1\u03C1\u03AF\u03B1, \u03B7 "
    "\u03C3\u03C5\u03BD\u03AC\u03BD\u03C4\u03B7\u03C3\u03B7 \u03B5\u03AF\u03BD\u03B1\u03B9 "
    "\u03C4\u03B7\u03BD \u03A4\u03C1\u03AF\u03C4\u03B7 \u03C3\u03C4\u03B9\u03C2 10.\r\n"
    "\r\n"
    "\u041F\u0440\u0438\u0432\u0435\u0442, \u0418\u0432\u0430\u043D! \u0412\u0441\u0442\u0440\u0435\u0447\u0430 "
    "\u0432\u043E \u0432\u0442\u043E\u0440\u043D\u0438\u043A "
    "\u0432 10 \u0447\u0430\u0441\u043E\u0432, \u0432\u0441\u0451 \u043A\u0430\u043A "
    "\u0434\u043E\u0433\u043E\u0432\u043E\u0440\u0438\u043B\u0438\u0441\u044C.\r\n"
    "\r\n"
    "John's note: the \"agenda\" is attached.\r\n"
    "It is a long line of English text that goes well past the eightieth column, so\r\n"
    "it wraps.\r\n";

// The non-ASCII characters of a UTF-8 text, sorted, leaving out the typographic quotes.
std::u32string otherNonAscii(const std::string& utf8)
{
    std::u32string out;
    for (char32_t c : tersa::decodeUtf8(utf8)) {
        if (c >= 0x80 && c != U'\u2018' && c != U'\u2019' && c != U'\u201C' && c != U'\u201D')
            out.push_back(c);
    }
    // Sorting makes the comparison ignore position: joining and wrapping may move characters, but
    // none may be added, lost or changed.
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

TEST_F(EncodingCli, CleansGreekCyrillicAndEnglishMail)
{
    // Greek capital alpha is CE 91 and Cyrillic capital ve D0 92 in UTF-8:
    // bytes the replacement list would turn into quotes on a byte-wise run.
    for (const QStringList& encoding :
         {QStringList{}, QStringList{"--encoding", "auto"}, QStringList{"--encoding", "utf-8"}}) {
        // Detection by default, --encoding auto and forced UTF-8 must all give the same bytes.
        const CliResult result = run(QStringList{"--defaults", "--format", "80"} + encoding, kMail);
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(result.out, kCleaned) << encoding.join(' ').toStdString();
        EXPECT_EQ(otherNonAscii(result.out), otherNonAscii(kMail));
    }
}

TEST_F(EncodingCli, KeepsTheBomAndTheEncodingOfEachFile)
{
    // A lone \x93 cannot start a UTF-8 sequence, so the detected case is read as Windows-1252: its
    // quote bytes become ASCII and \xE9 stays a single byte. Forcing UTF-8 leaves such stray bytes
    // as they are but still replaces U+2019. The CJK case relies on each of these characters
    // taking two display columns: 40 of them fill 80 columns, so breaks go before the 41st and the
    // 81st, giving lines of 40, 40 and 20.
    const struct
    {
        const char* name;
        QStringList options;
        std::string in, out;
    } cases[] = {
        {"BOM kept, quoting behind it removed", {}, "\xEF\xBB\xBF> \u201CHi\u201D\r\n", "\xEF\xBB\xBF\"Hi\"\r\n"},
        {"BOM kept, LF, a character beyond U+FFFF",
         {},
         "\xEF\xBB\xBF> \u201CHi\u201D \U0001F600\n> there\n",
         "\xEF\xBB\xBF\"Hi\" \U0001F600 there\n"},
        {"ASCII after a BOM is UTF-8",
         {},
         "\xEF\xBB\xBF> a\r\n> b",
         "\xEF\xBB\xBF"
         "a b"},
        {"Windows-1252 detected",
         {},
         "> \x93"
         "caf\xE9\x94\r\n",
         "\"caf\xE9\"\r\n"},
        // Forced, UTF-8 text is taken byte for byte: Greek gamma (CE 93) meets the quote rule.
        {"Windows-1252 forced",
         {"--encoding", "cp1252"},
         "\xCE\x93\xCE\xB5\xCE\xB9\xCE\xB1",
         "\xCE\"\xCE\xB5\xCE\xB9\xCE\xB1"},
        {"UTF-8 forced keeps stray bytes",
         {"--encoding", "utf-8"},
         "\x93"
         "caf\xE9\x94 \u2019",
         "\x93"
         "caf\xE9\x94 '"},
        {"CJK wrapped at 80 display columns",
         {"--format", "80"},
         [] {
             std::string s;
             for (int i = 0; i < 100; ++i)
                 s += "\u4E2D";
             return s;
         }(),
         [] {
             std::string s;
             for (int i = 0; i < 100; ++i)
                 s += (i == 40 || i == 80 ? "\r\n\u4E2D" : "\u4E2D");
             return s;
         }()},
    };
    for (const auto& c : cases) {
        const CliResult result = run(QStringList{"--defaults"} + c.options, c.in);
        EXPECT_EQ(result.exitCode, 0) << c.name << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
    }
}

TEST_F(EncodingCli, InPlaceKeepsEachFilesEncoding)
{
    writeFile(path("utf8.txt"), "\xEF\xBB\xBF> \u201C\u03B1\u201D\n");
    writeFile(path("cp1252.txt"), "> \x93\xE9\x94\n");
    // One run with two absolute paths. Each file keeps its own encoding: the first its BOM and
    // UTF-8, the second its single bytes.
    const CliResult result = run({"--defaults", "-i", path("utf8.txt"), path("cp1252.txt")});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(readFile(path("utf8.txt")), "\xEF\xBB\xBF\"\u03B1\"\n");
    EXPECT_EQ(readFile(path("cp1252.txt")), "\"\xE9\"\n");
}

TEST_F(EncodingCli, ProfileEntriesWindows1252LacksApplyToUtf8TextOnly)
{
    // The profile has ordinary lists and separate Unicode lists. The Unicode lists hold one
    // fullwidth forwarding entry and a "->" replacement.
    writeFile(path("wide.ini"),
              "[%General]\nForwardingCharacterVersion=1\nReplacementCharactersVersion=1\n"
              "[ForwardingCharacters]\nEntryCount=2\nName0=Arrows\nASCII0=62\nName1=Spaces\nASCII1=32\n"
              "[ForwardingCharactersUnicode]\nEntryCount=1\nName0=Fullwidth\nASCII0=65310\n"
              "[ReplacementStrings]\nEntryCount=0\n"
              "[ReplacementStringsUnicode]\nEntryCount=1\nSearch0=->\nReplace0=\xE2\x86\x92\n");
    const struct
    {
        const char* name;
        QStringList options;
        std::string in, out;
    } cases[] = {
        {"UTF-8", {}, "\xEF\xBC\x9E\xEF\xBC\x9E a -> b \xC3\xA9\n", "a \xE2\x86\x92 b \xC3\xA9\n"},
        {"Windows-1252: the entries match nothing", {}, "> a -> b \xE9\n", "a -> b \xE9\n"},
        {"Windows-1252 forced on UTF-8 bytes",
         {"--encoding", "cp1252"},
         "\xEF\xBC\x9E a -> b\n",
         "\xEF\xBC\x9E a -> b\n"},
    };
    // In the UTF-8 case the two leading three-byte characters are removed as quoting and "->" is
    // replaced, while the two-byte character at the end is untouched. In the second case \xE9
    // makes the input Windows-1252, so the ordinary list still removes "> " but "->" stays. When
    // Windows-1252 is forced on UTF-8 bytes, the three bytes are no longer one character and
    // nothing matches.
    for (const auto& c : cases) {
        const CliResult result =
            run(QStringList{"--profile", "wide.ini", "--tasks", "forward,replace"} + c.options, c.in);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
    }
}

TEST_F(EncodingCli, AReplacementBeyondUFFFFReachesTextThatHasNone)
{
    // Text without such characters is cleaned in 16-bit units: not when a rule can write one.
    writeFile(path("emoji.ini"),
              "[%General]\nReplacementCharactersVersion=1\n"
              "[ReplacementStrings]\nEntryCount=0\n"
              "[ReplacementStringsUnicode]\nEntryCount=1\nSearch0=:)\nReplace0=\xF0\x9F\x98\x80\n");
    // Only the replace task runs. The input's one non-ASCII character fits in 16 bits, yet the
    // four-byte replacement comes out whole.
    const CliResult result = run({"--profile", "emoji.ini", "--tasks", "replace"}, "caf\xC3\xA9 :)\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "caf\xC3\xA9 \xF0\x9F\x98\x80\n");
}
