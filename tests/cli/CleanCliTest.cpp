/*
 * Runs the built command-line cleaner as a child process through CliFixture and checks its
 * standard output, standard error and exit status for one argument list at a time. Table-driven
 * cases pin down the text rules first: quoting removal, paragraph joining, quote replacement and
 * 80-column wrapping. Later tests cover file arguments, in-place rewriting, usage errors and
 * profiles. Each test gets a fresh temporary folder that is also the home and config root, so the
 * test writes any profile there itself and reads it back afterwards to show it is unchanged.
 * Status 0 means success, 1 a problem with an input or profile, and 2 a usage problem.
 */
#include "CliRunner.h"

#include <QFileInfo>
#include <QSettings>

#include <sys/stat.h>

using namespace std::string_literals;

// A named subclass only, so these tests group under their own suite while sharing the runner.
class CleanCli : public CliFixture
{
};

TEST_F(CleanCli, DefaultsReproduceTheWorkedExamples)
{
    // Thirty four-letter words joined by single spaces: 30*4 + 29 = 149 characters, with a space
    // at every index 4, 9, ..., 144.
    const std::string words = [] {
        std::string line = "word";
        for (int i = 1; i < 30; ++i)
            line += " word";
        return line;
    }();
    // The first 16 words fill 16*4 + 15 = 79 columns, and a 17th would end at column 84, so
    // wrapping at 80 breaks there. The space at index 79 is dropped, leaving words.substr(80), 14
    // words in 69 characters, for the second line.
    const std::string sixteenWords = words.substr(0, 79);
    // Reading the cases: forwarding removal strips every level of '>' with the space after it,
    // keeps trailing spaces, and empties lines that held only quoting. A line ending in '.' ends
    // its paragraph, and the spaces on both sides of a join shrink to one. A blank first line is
    // dropped. LF, lone CR and CRLF all count as breaks, and a kept break keeps its own bytes.
    // With --format 80 an unbroken run is cut at column 80 and spaces past it are dropped, but
    // only when reconstruct is among the tasks.
    const struct
    {
        const char* name;
        QStringList options;
        std::string in, out;
    } cases[] = {
        {"forwarding removal",
         {"--tasks", "forward"},
         "> Hello\r\n>> there  \r\n> \r\n>\r\n> > From: x\r\n",
         "Hello\r\nthere  \r\n\r\n\r\nFrom: x\r\n"},
        {"paragraphs joined",
         {"--tasks", "reconstruct"},
         "Hello\r\nworld.\r\nNext para\r\n\r\nNew.\r\n",
         "Hello world.\r\nNext para\r\n\r\nNew.\r\n"},
        {"spaces around a join", {"--tasks", "reconstruct"}, "abc   \r\n   def\r\n", "abc def\r\n"},
        {"blank first line", {"--tasks", "reconstruct"}, "\r\nHello\r\nworld.\r\n", "Hello world.\r\n"},
        {"mixed line breaks", {"--tasks", "reconstruct"}, "a\nb\rc\r\n\nd", "a b c\r\n\nd"},
        {"typographic quotes", {"--tasks", "replace"}, "\x91x\x92 \x93y\x94 z", "'x' \"y\" z"},
        {"30 words at 80 columns",
         {"--tasks", "reconstruct", "--format", "80"},
         words + "\r\n",
         sixteenWords + "\r\n" + words.substr(80) + "\r\n"},
        {"hard break",
         {"--tasks", "reconstruct", "--format", "80"},
         std::string(100, 'y'),
         std::string(80, 'y') + "\r\n" + std::string(20, 'y')},
        {"spaces past column 80",
         {"--tasks", "reconstruct", "--format", "80"},
         std::string(85, ' ') + "abc",
         std::string(80, ' ') + "\r\nabc"},
        {"no formatting without reconstruction",
         {"--tasks", "forward,replace", "--format", "80"},
         std::string(100, 'y'),
         std::string(100, 'y')},
        {"all three tasks",
         {},
         "> > Hi Bob,\r\n> > see you \x93soon\x94\r\n> > there.\r\n> > From: Ann\r\n",
         // The quotes are replaced after the join, so the closing one did not stop it.
         "Hi Bob, see you \"soon\" there.\r\nFrom: Ann\r\n"},
    };
    // Every case starts from --defaults, so no profile is read. Standard error is appended to the
    // exit-code message so that a failure shows its cause, and it must be empty on success.
    for (const auto& c : cases) {
        const CliResult result = run(QStringList{"--defaults"} + c.options, c.in);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
        EXPECT_EQ(result.err, "") << c.name;
    }
}

// Starts from --defaults with reconstruct only, then applies one override per case. The case
// without an override shows the three default rules that keep a line apart: one starting with a
// digit and a period, one starting with "From:", and one following a line that ends in
// punctuation.
TEST_F(CleanCli, OverridesChangeSingleSettings)
{
    const struct
    {
        QStringList options;
        std::string in, out;
    } cases[] = {
        {{}, "a\r\n1. b\r\nFrom: c.\r\nd.\r\ne\r\n", "a\r\n1. b\r\nFrom: c.\r\nd.\r\ne\r\n"},
        {{"--digit-rule", "off"}, "a\r\n1. b\r\n", "a 1. b\r\n"},
        {{"--compare-rule=off"}, "a\r\nFrom: c\r\n", "a From: c\r\n"},
        {{"--punctuation-rule", "off"}, "d.\r\ne\r\n", "d. e\r\n"},
        {{"--tasks", ""}, "> a\r\n> b\r\n", "> a\r\n> b\r\n"},
        {{"--tasks", "forward,"}, "> a\r\n> b\r\n", "a\r\nb\r\n"},
    };
    for (const auto& c : cases) {
        // A later --tasks replaces the earlier one instead of adding to it. An empty list
        // therefore runs no task, and "forward," (the empty item after the comma is accepted)
        // removes quoting without joining. The "--compare-rule=off" case shows that the
        // option=value form works as well as the two-argument form.
        const CliResult result = run(QStringList{"--defaults", "--tasks", "reconstruct"} + c.options, c.in);
        EXPECT_EQ(result.exitCode, 0) << c.options.join(' ').toStdString();
        EXPECT_EQ(result.out, c.out) << c.options.join(' ').toStdString();
    }
}

TEST_F(CleanCli, BytesPassThroughUnchanged)
{
    // The s suffix keeps the embedded NULs, where a plain char literal would end the string at the
    // first one. With no task, the NULs, the lone CR and the bytes that are not valid text all
    // come back unchanged.
    const std::string binary = "\0> a\r> b\0\r\n\xff\x81\x00"s;
    EXPECT_EQ(run({"--defaults", "--tasks", ""}, binary).out, binary);
    // With forwarding only, the first '>' stays because a NUL, not a line break, stands before it.
    // The lone CR counts as a line break, so the quoting of "> b" is removed.
    EXPECT_EQ(run({"--defaults", "--tasks", "forward"}, binary).out, "\0> a\rb\0\r\n\xff\x81\x00"s);
    // Empty input gives empty output and status 0, even with all default tasks selected.
    const CliResult empty = run({"--defaults"}, "");
    EXPECT_EQ(empty.exitCode, 0);
    EXPECT_EQ(empty.out, "");
}

TEST_F(CleanCli, FilesAreCleanedInOrderAndAMissingOneIsReported)
{
    writeFile(path("one.txt"), "> one\r\n");
    writeFile(path("two.txt"), "> two\r\n");
    // "-" reads standard input at its place in the list, and the outputs are concatenated in
    // argument order. The missing file adds nothing and only raises the status to 1; the inputs
    // after it are still cleaned.
    const CliResult result = run({"--defaults", "one.txt", "missing.txt", "-", "two.txt"}, "> stdin\r\n");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "one\r\nstdin\r\ntwo\r\n");
    EXPECT_NE(result.err.find("tersa-clean: missing.txt: No such file or directory"), std::string::npos) << result.err;

    // A folder given as input fails the same way, and the file before it is still printed.
    const CliResult folder = run({"--defaults", "one.txt", "."});
    EXPECT_EQ(folder.exitCode, 1);
    EXPECT_EQ(folder.out, "one\r\n");
    EXPECT_NE(folder.err.find("tersa-clean: .: "), std::string::npos) << folder.err;
}

TEST_F(CleanCli, InPlaceRewritesEachFileAndKeepsItsPermissions)
{
    writeFile(path("a.txt"), "> a\r\n> b.\r\n");
    writeFile(path("empty.txt"), "");
    writeFile(path("sub/b.txt"), "\x93quoted\x94");
    ASSERT_EQ(::chmod(QFile::encodeName(path("a.txt")).constData(), 0640), 0);
    // link.txt is a symbolic link into sub; the target is rewritten and the link stays a link.
    ASSERT_TRUE(QFile::link(path("sub/b.txt"), path("link.txt")));
    struct stat before;
    // The inode before the run, compared with the one after it to show the file was replaced, not
    // rewritten.
    ASSERT_EQ(::stat(QFile::encodeName(path("a.txt")).constData(), &before), 0);

    // With -i nothing goes to standard output. gone.txt fails and sets status 1, but the other
    // files are still rewritten. a.txt goes through all default tasks: "> a\r\n> b.\r\n" loses its
    // quoting and the two lines join into "a b.\r\n".
    const CliResult result = run({"--defaults", "-i", "a.txt", "gone.txt", "empty.txt", "link.txt"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("gone.txt"), std::string::npos) << result.err;
    EXPECT_EQ(readFile(path("a.txt")), "a b.\r\n");
    EXPECT_EQ(readFile(path("empty.txt")), "");
    EXPECT_EQ(readFile(path("sub/b.txt")), "\"quoted\"");
    EXPECT_TRUE(QFileInfo(path("link.txt")).isSymLink());
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(path("a.txt")).constData(), &info), 0);
    // The 0640 mode bits were carried over to the replacement file.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    // A new file took the old one's place: the old content was never overwritten in place.
    EXPECT_NE(info.st_ino, before.st_ino);
    // No temporary file is left behind.
    const auto files = [](const QString& folder) {
        // The Hidden and System flags make dot-named temporary files show up. Only plain files are
        // listed, so the sub folder itself does not appear. The default sort is by name, which
        // gives the expected order.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System).join(' ').toStdString();
    };
    EXPECT_EQ(files(m_dir.path()), "a.txt empty.txt link.txt");
    EXPECT_EQ(files(path("sub")), "b.txt");
}

TEST_F(CleanCli, UsageProblemsExitWithStatus2)
{
    // Each case fails while the arguments are parsed. The cases cover an unknown option, values
    // given to options that take none, --format 81, an unknown task, --defaults together with
    // --profile, -i without files, and -i with standard input.
    const QStringList cases[] = {
        {"--bogus"},
        {"-x"},
        {"--format", "81"},
        {"--tasks", "forward,bogus"},
        {"--digit-rule", "yes"},
        {"--encoding", "latin1"},
        {"--defaults", "--profile", "p.ini"},
        {"--profile"},
        {"--defaults=1"},
        {"--help=all"},
        {"-i"},
        {"--in-place", "-"},
    };
    for (const QStringList& arguments : cases) {
        const CliResult result = run(arguments, "text");
        const std::string name = arguments.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, 2) << name;
        EXPECT_EQ(result.out, "") << name;
        // rfind(prefix, 0) == 0 checks that the error text begins with the prefix.
        EXPECT_EQ(result.err.rfind("tersa-clean: ", 0), 0u) << name << ": " << result.err;
        EXPECT_NE(result.err.find("Usage: tersa-clean"), std::string::npos) << name;
    }
}

TEST_F(CleanCli, HelpAndVersion)
{
    // Help goes to standard output with status 0, not to standard error like the usage text of a
    // failed run.
    const CliResult help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("Usage: tersa-clean [--defaults | --profile FILE]", 0), 0u);
    EXPECT_EQ(help.err, "");
    const CliResult version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "tersa-clean 1.5.0\n");
}

TEST_F(CleanCli, ProfileFileSuppliesRulesAndIsNeverSaved)
{
    // The text has the layout QSettings reads, where [%General] is its escaped name for the
    // General group. It enables only mass replace and gives two entries, the second with an empty
    // search string.
    const std::string profile =
        "[%General]\nReplacementCharactersVersion=1\n"
        "[Options]\nLastCleanMassReplace=1\nLastCleanForwardChars=0\nLastCleanReconstruct=0\n"
        "[ReplacementStrings]\nEntryCount=2\nSearch0=teh\nReplace0=the\nSearch1=\nReplace1=\">> \"\n";
    writeFile(path("p.ini"), profile);
    // Without --defaults, the named file takes the place of the user profile as the source of
    // every setting.
    const CliResult result = run({"--profile", "p.ini"}, "> teh end\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // Only mass replace is selected; the empty search string inserts its replacement once at the start.
    EXPECT_EQ(result.out, ">> > the end\n");
    // Empty input stays empty even though that entry would insert text.
    EXPECT_EQ(run({"--profile", "p.ini"}, "").out, "");
    // So does a UTF-8 text that is only its byte order mark: the document is empty.
    EXPECT_EQ(run({"--profile", "p.ini"}, "\xEF\xBB\xBF").out, "\xEF\xBB\xBF");

    // The lists it lacks come from the built-in sets in memory; the file is left byte for byte.
    EXPECT_EQ(run({"--profile", "p.ini", "--tasks", "forward"}, ">\tteh\n").out, "teh\n");
    // After three runs the profile still holds exactly the bytes the test wrote.
    EXPECT_EQ(readFile(path("p.ini")), profile);
}

TEST_F(CleanCli, NoProfileIsEverCreatedOrRewritten)
{
    // A hand-made profile with comments, a letter given as a profile by mistake, and a missing file.
    const std::string handMade = "; my own settings\n[Options]\n; no 80-column lines\nParagraph Formatting=0\n";
    const std::string letter = "Dear Bob,\n> > Thanks\n";
    writeFile(path("hand.ini"), handMade);
    writeFile(path("letter.txt"), letter);
    // The exit status of these runs is not checked; only that neither file changed.
    for (const auto& [file, text] : {std::pair{"hand.ini", handMade}, std::pair{"letter.txt", letter}}) {
        run({"--profile", file}, "> a\n");
        EXPECT_EQ(readFile(path(file)), text) << file;
    }
    // A missing profile is not an error: the status is 0 and no file is created under that name.
    EXPECT_EQ(run({"--profile", "missing.ini"}, "> a\n").exitCode, 0);
    EXPECT_FALSE(QFileInfo::exists(path("missing.ini")));

    writeFile(userProfile(), handMade);
    // With no option the cleaner reads the user profile at userProfile(), and the quoting is still
    // removed.
    EXPECT_EQ(run({}, "> a\n").out, "a\n");
    EXPECT_EQ(readFile(userProfile()), handMade);
}

TEST_F(CleanCli, UserProfileIsTheEditorsProfile)
{
    // Forwarding is on while reconstruct and mass replace are off, so the two lines are stripped
    // of quoting but stay apart.
    writeFile(userProfile(), "[Options]\nLastCleanForwardChars=1\nLastCleanReconstruct=0\nLastCleanMassReplace=0\n");
    const CliResult result = run({}, "> a\r\n> b\r\n");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "a\r\nb\r\n");
}

TEST_F(CleanCli, UnusableProfileIsAFileProblem)
{
    QDir().mkpath(path("folder.ini"));
    writeFile(path("broken.ini"), "[unclosed section\nkey=value\n");
    // A folder, and a file with an unclosed section header, both count as unusable profiles:
    // status 1, no output, and the error names the profile.
    for (const char* profile : {"folder.ini", "broken.ini"}) {
        const CliResult result = run({"--profile", profile}, "text");
        EXPECT_EQ(result.exitCode, 1) << profile;
        EXPECT_EQ(result.out, "") << profile;
        EXPECT_NE(result.err.find(profile), std::string::npos) << result.err;
    }
    EXPECT_EQ(readFile(path("broken.ini")), "[unclosed section\nkey=value\n");
}

TEST_F(CleanCli, DefaultsTouchNoProfile)
{
    EXPECT_EQ(run({"--defaults"}, "> a").out, "a");
    // --defaults neither reads nor creates the config folder, and the whole temporary folder, home
    // included, stays empty.
    EXPECT_FALSE(QFileInfo::exists(configHome()));
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(), 0);
}
