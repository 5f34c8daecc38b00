/*
 * Tests how the structure options and the profile's settings reach the cleaning run: each case
 * feeds text on standard input and compares the cleaned standard output. Cases cover --structure,
 * --quote-markers, --flowed and --format together, the profile values that act as defaults unless
 * an option overrides them, line breaks inserted by --format that copy the input's line ending,
 * and values rejected with the usage text and exit code 2.
 */
#include "CliRunner.h"

class StructureCli : public CliFixture
{
};

TEST_F(StructureCli, OptionsReachTheEngine)
{
    // An attribution line, two quoted lines, one deeper quote and a signature: enough to tell the
    // classic joined output from the structured one.
    const std::string mail = "Hi,\nOn Mon, Bob wrote:\n> Quoted\n> text\n>> older\nThanks,\nAnn\n";
    const struct
    {
        const char* name;
        QStringList options;
        std::string in, out;
    } cases[] = {
        {"off by default: the classic run", {}, mail, "Hi, On Mon, Bob wrote:\nQuoted text older Thanks, Ann\n"},
        {"structure on",
         {"--structure", "on"},
         mail,
         "Hi,\nOn Mon, Bob wrote:\n\nQuoted text\n\nolder\n\nThanks,\nAnn\n"},
        {"markers kept",
         {"--structure=on", "--quote-markers", "keep"},
         mail,
         "Hi,\nOn Mon, Bob wrote:\n\n> Quoted text\n>\n>> older\n\nThanks,\nAnn\n"},
        {"markers without the mode change nothing",
         {"--quote-markers", "keep", "--flowed", "on"},
         mail,
         "Hi, On Mon, Bob wrote:\nQuoted text older Thanks, Ann\n"},
        {"flowed on",
         {"--structure", "on", "--flowed", "on"},
         "soft \nbreak\nhard\nbreak\n",
         "soft break\nhard\nbreak\n"},
        {"flowed auto: off without a mail reader",
         {"--structure", "on", "--flowed", "auto"},
         "soft \nbreak\nhard\nbreak\n",
         "soft break hard break\n"},
        {"80 columns never split a word",
         {"--structure", "on", "--format", "80"},
         "see http://e.org/" + std::string(80, 'u') + "\n",
         "see\nhttp://e.org/" + std::string(80, 'u') + "\n"},
        {"UTF-8 text",
         {"--structure", "on"},
         "> caf\xC3\xA9\n> cr\xC3\xA8me\n\xE2\x80\xA2 item\n",
         "caf\xC3\xA9 cr\xC3\xA8me\n\n\xE2\x80\xA2 item\n"},
    };
    for (const auto& c : cases) {
        const CliResult result = run(QStringList{"--defaults", "--tasks", "forward,reconstruct"} + c.options, c.in);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
    }
}

TEST_F(StructureCli, TheProfileSettingIsTheDefault)
{
    const std::string mail = "Hi,\nOn Mon, Bob wrote:\n> Quoted\n> text\n>> older\n";
    const std::string kept = "Hi,\nOn Mon, Bob wrote:\n\nQuoted text\n\nolder\n";
    const std::string classic = "Hi, On Mon, Bob wrote:\nQuoted text older\n";
    // on.ini and off.ini are passed with --profile; the user profile is used when no --profile is
    // given.
    writeFile(path("on.ini"), "[Options]\nKeep Mail Structure=1\n");
    writeFile(path("off.ini"), "[Options]\nKeep Mail Structure=0\n");
    writeFile(userProfile(), "[Options]\nKeep Mail Structure=1\n");
    const struct
    {
        const char* name;
        QStringList options;
        std::string out;
    } cases[] = {
        {"profile on", {"--profile", "on.ini"}, kept},
        {"the editor's own profile on", {}, kept},
        {"--structure off overrides the profile", {"--profile", "on.ini", "--structure", "off"}, classic},
        {"profile off", {"--profile", "off.ini"}, classic},
        {"--structure on overrides the profile", {"--profile", "off.ini", "--structure", "on"}, kept},
        {"--defaults ignores the profile", {"--defaults"}, classic},
    };
    for (const auto& c : cases) {
        const CliResult result = run(QStringList{"--tasks", "forward,reconstruct"} + c.options, mail);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
    }
}

TEST_F(StructureCli, TheProfileDecidesTheQuoteMarkersUnlessTheOptionDoes)
{
    const std::string mail = "> Quoted\n> text\n>> older\n";
    const std::string removed = "Quoted text\n\nolder\n";
    const std::string kept = "> Quoted text\n>\n>> older\n";
    writeFile(path("keep.ini"), "[Options]\nKeep Mail Structure=1\nKeep Quote Markers=1\n");
    writeFile(path("off.ini"), "[Options]\nKeep Mail Structure=1\nKeep Quote Markers=0\n");
    // Quote markers are kept here, but mail structure is not turned on.
    writeFile(path("nostructure.ini"), "[Options]\nKeep Quote Markers=1\n");
    writeFile(userProfile(), "[Options]\nKeep Mail Structure=1\nKeep Quote Markers=1\n");
    const struct
    {
        const char* name;
        QStringList options;
        std::string out;
    } cases[] = {
        {"profile keeps them", {"--profile", "keep.ini"}, kept},
        {"the editor's own profile keeps them", {}, kept},
        {"--quote-markers remove overrides the profile",
         {"--profile", "keep.ini", "--quote-markers", "remove"},
         removed},
        {"profile removes them", {"--profile", "off.ini"}, removed},
        {"--quote-markers keep overrides the profile", {"--profile", "off.ini", "--quote-markers", "keep"}, kept},
        {"the profile's markers need its structure too", {"--profile", "nostructure.ini"}, "Quoted text older\n"},
        {"... which --structure on gives", {"--profile", "nostructure.ini", "--structure", "on"}, kept},
        {"--defaults removes them", {"--defaults", "--structure", "on"}, removed},
    };
    for (const auto& c : cases) {
        const CliResult result = run(QStringList{"--tasks", "forward,reconstruct"} + c.options, mail);
        EXPECT_EQ(result.exitCode, 0) << c.name << result.err;
        EXPECT_EQ(result.out, c.out) << c.name;
    }
}

TEST_F(StructureCli, InsertedBreaksFollowTheDocument)
{
    // Four letters, a space and 90 letters: 95 columns, more than the 80 that --format allows.
    const std::string words = "aaaa " + std::string(90, 'b');
    const struct
    {
        const char* name;
        std::string in, out;
    } cases[] = {
        {"LF", words + "\n", "aaaa\n" + std::string(80, 'b') + "\n" + std::string(10, 'b') + "\n"},
        {"CR", words + "\r", "aaaa\r" + std::string(80, 'b') + "\r" + std::string(10, 'b') + "\r"},
        {"CR LF", words + "\r\n", "aaaa\r\n" + std::string(80, 'b') + "\r\n" + std::string(10, 'b') + "\r\n"},
    };
    for (const auto& c : cases) {
        const CliResult result = run({"--defaults", "--format", "80"}, c.in);
        EXPECT_EQ(result.out, c.out) << c.name;
    }
}

TEST_F(StructureCli, BadValuesAreUsageProblems)
{
    const QStringList cases[] = {
        {"--structure", "yes"},
        {"--structure"},
        {"--flowed", "maybe"},
        {"--quote-markers", "strip"},
    };
    for (const QStringList& arguments : cases) {
        const CliResult result = run(arguments, "text");
        const std::string name = arguments.join(' ').toStdString();
        EXPECT_EQ(result.exitCode, 2) << name;
        // Each rejected value also prints the usage text on standard error.
        EXPECT_NE(result.err.find("Usage: tersa-clean"), std::string::npos) << name;
    }
    const CliResult help = run({"--help"});
    // --help lists each option with all the values it accepts.
    for (const char* option : {"--structure on|off", "--flowed on|off|auto", "--quote-markers remove|keep"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}
