/*
 * Checks --diff, which prints a unified diff from each input to its cleaned text instead of the
 * cleaned text itself. The patch helper feeds that diff to the system's patch tool in the test
 * folder. The tests show that applying it turns the file into exactly what a plain run prints, for
 * every kind of line ending and for awkward file names. The exit status is 0 when nothing would
 * change, 1 when something would, and 2 on trouble.
 */
#include "CliRunner.h"

#include <QProcess>

using namespace std::string_literals;

class DiffCli : public CliFixture
{
protected:
    /** Runs patch -p1 in the test folder with the diff on its standard input. */
    int patch(const std::string& diff)
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        // -p1 strips the a/ and b/ prefixes from the header names, and no backup files are made,
        // so the folder keeps only the test's own files.
        process.start(QStringLiteral("patch"), {"-p1", "--quiet", "--no-backup-if-mismatch"});
        EXPECT_TRUE(process.waitForStarted()) << "patch(1) is needed for this test";
        process.write(diff.data(), static_cast<qint64>(diff.size()));
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        // Any message patch writes to standard error fails the test.
        EXPECT_EQ(process.readAllStandardError().toStdString(), "");
        return process.exitCode();
    }
};

TEST_F(DiffCli, PatchReproducesTheCleanedFileByteForByte)
{
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"LF", "> > Hi Bob,\n> > see you \x93soon\x94\n> > there.\n> > From: Ann\n\nkept\n"},
        {"CR LF", "> > Hi Bob,\r\n> > see you\r\n> > there.\r\n>\r\n> From: Ann\r\nkept\r\n"},
        {"mixed", "> a\nb\rc\r\n\n> d\r\nkept\n> e\r"},
        {"no final newline", "kept\n> a\n> b"},
        {"final newline only in the original", "a\r\n> b\n"},
        {"lone CRs", "> a\r> b\r\r> c"},
    };
    // The cases cover LF, CRLF, mixed and lone CR breaks, and a last line with or without its
    // break. The diff must carry all of these byte for byte for patch to rebuild the file.
    for (const auto& c : cases) {
        writeFile(path("mail.txt"), c.text);
        // The plain run prints the cleaned text without touching the file. Patching with the diff
        // must then produce the same bytes.
        const CliResult cleaned = run({"--defaults", "mail.txt"});
        const CliResult diff = run({"--defaults", "--diff", "mail.txt"});
        EXPECT_EQ(diff.exitCode, 1) << c.name << diff.err;
        EXPECT_TRUE(diff.out.starts_with("--- a/mail.txt\n+++ b/mail.txt\n@@ ")) << c.name << diff.out;
        EXPECT_EQ(patch(diff.out), 0) << c.name;
        EXPECT_EQ(readFile(path("mail.txt")), cleaned.out) << c.name;
    }
}

TEST_F(DiffCli, PatchFindsFilesWhoseNamesHoldSpacesQuotesOrTabs)
{
    // The names hold a space, a double quote with a backslash, and a tab. The header must name
    // each one in a form patch reads back as the same file.
    for (const QString name : {"my mail.txt", "q\"uo\\te.txt", "tab\tname.txt"}) {
        writeFile(path(name), "> a\n> b\n");
        const CliResult diff = run({"--defaults", "--diff", name});
        EXPECT_EQ(diff.exitCode, 1) << diff.err;
        EXPECT_EQ(patch(diff.out), 0) << diff.out;
        EXPECT_EQ(readFile(path(name)), "a b\n") << name.toStdString();
    }
}

TEST_F(DiffCli, ExitStatusSaysWhetherAnythingWouldChange)
{
    writeFile(path("clean.txt"), "Nothing to do here.\r\n");
    writeFile(path("quoted.txt"), "> quoted\r\n");
    const struct
    {
        const char* name;
        QStringList arguments;
        int status;
        bool output;
    } cases[] = {
        {"unchanged", {"--diff", "clean.txt"}, 0, false},
        {"changed", {"--diff", "quoted.txt"}, 1, true},
        {"one of two changed", {"--diff", "clean.txt", "quoted.txt"}, 1, true},
        {"empty input", {"--diff", "-"}, 0, false},
        {"missing file is trouble, not a change", {"--diff", "clean.txt", "missing.txt"}, 2, false},
        {"unreadable profile", {"--diff", "--profile", ".", "clean.txt"}, 2, false},
        {"missing file without --diff", {"missing.txt"}, 1, false},
    };
    for (const auto& c : cases) {
        // Under --diff a missing file gives status 2, not 1 as in a plain run, so that 1 keeps
        // meaning that something would change.
        const CliResult result = run(QStringList{"--defaults"} + c.arguments);
        EXPECT_EQ(result.exitCode, c.status) << c.name << result.err;
        EXPECT_EQ(!result.out.empty(), c.output) << c.name << result.out;
    }
}

TEST_F(DiffCli, UsageErrors)
{
    writeFile(path("m.txt"), "> a\n");
    // --diff=all is not a known mode, and -i cannot be combined with --diff. In both cases the
    // file stays untouched.
    for (const QStringList& arguments : {QStringList{"--diff=all", "m.txt"}, QStringList{"-i", "--diff", "m.txt"}}) {
        const CliResult result = run(QStringList{"--defaults"} + arguments);
        EXPECT_EQ(result.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_NE(result.err.find("--diff"), std::string::npos) << result.err;
        EXPECT_EQ(readFile(path("m.txt")), "> a\n");
    }
}

TEST_F(DiffCli, StandardInputAndWordDiff)
{
    const std::string mail = "> Hello\r\n> world.\r\n";
    const CliResult lines = run({"--defaults", "--diff=lines"}, mail);
    // Standard input is labelled stdin. The hunk replaces two old lines with one new line ("+1"
    // alone means a single line), and the CR of each line stays inside its diff line.
    EXPECT_EQ(lines.out, "--- a/stdin\n+++ b/stdin\n@@ -1,2 +1 @@\n-> Hello\r\n-> world.\r\n+Hello world.\r\n");
    const CliResult words = run({"--defaults", "--diff=words"}, mail);
    EXPECT_EQ(words.exitCode, 1);
    // Word mode prints the new text with removed parts in [- -]: the "> " before Hello, then the
    // break and '>' of the second line. The space before "world." is the old one that followed
    // that '>'.
    EXPECT_EQ(words.out, "--- a/stdin\n+++ b/stdin\n@@ -1,2 +1 @@\n[-> -]Hello[-\r\n>-] world.\r\n");
}
