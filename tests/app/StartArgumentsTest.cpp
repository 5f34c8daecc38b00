/*
 * Tests how command-line arguments are read. The first test calls StartArguments::parse directly
 * and checks the action, file and error it chooses for each argument list. The second starts the
 * built program as a child process with no display and checks its exit code and output for help,
 * version and an unknown option.
 */
#include "app/StartArguments.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

TEST(StartArguments, HelpAndVersionWinAndOnlyOneFileIsTaken)
{
    using Action = StartArguments::Action;
    // Help and version win over everything, even over an earlier unknown option, as in "--bogus
    // -v", which gives Version. Anything after "--" is taken as a file. A second file is an error
    // that names the extra files.
    const struct
    {
        QStringList arguments;
        Action action;
        QString file;
        QString errorPart;
    } cases[] = {
        {{}, Action::Run, {}, {}},
        {{QStringLiteral("mail.txt")}, Action::Run, QStringLiteral("mail.txt"), {}},
        {{QStringLiteral("--"), QStringLiteral("-odd.txt")}, Action::Run, QStringLiteral("-odd.txt"), {}},
        {{QStringLiteral("mail.txt"), QStringLiteral("--help")}, Action::Help, {}, {}},
        {{QStringLiteral("--bogus"), QStringLiteral("-v")}, Action::Version, {}, {}},
        {{QStringLiteral("--"), QStringLiteral("--help")}, Action::Run, QStringLiteral("--help"), {}},
        {{QStringLiteral("--bogus")}, Action::Error, {}, QStringLiteral("unknown option '--bogus'")},
        {{QStringLiteral("a.txt"), QStringLiteral("b.txt"), QStringLiteral("c.txt")},
         Action::Error,
         {},
         QStringLiteral("'b.txt', 'c.txt'")},
    };
    for (const auto& c : cases) {
        const QString shown = c.arguments.join(QLatin1Char(' '));
        SCOPED_TRACE(shown.toStdString());
        // The program name is prepended because parse takes the arguments with the program name
        // first.
        const StartArguments start = StartArguments::parse(QStringList{QStringLiteral("tersa")} + c.arguments);
        EXPECT_EQ(start.action, c.action);
        EXPECT_EQ(start.file, c.file);
        // An empty errorPart requires an empty error; otherwise the error need only contain that
        // text.
        EXPECT_TRUE(c.errorPart.isEmpty() ? start.error.isEmpty() : start.error.contains(c.errorPart))
            << start.error.toStdString();
    }
}

// Run as a user would from a terminal with no display at all.
TEST(StartArguments, TheProgramAnswersHelpAndVersionWithoutADisplayAndRefusesUnknownOptions)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Removing these variables leaves Qt with no display and no platform chosen through the
    // environment.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    const struct
    {
        QString argument;
        int exitCode;
        QString out;
        QString err;
    } cases[] = {
        {QStringLiteral("--help"), 0, QStringLiteral("Usage: tersa [FILE]"), {}},
        {QStringLiteral("--version"), 0, QStringLiteral("tersa 1.5.0"), {}},
        {QStringLiteral("--bogus"), 2, {}, QStringLiteral("tersa: unknown option '--bogus'")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        QProcess tersa;
        tersa.setProcessEnvironment(environment);
        // An unknown option is refused once Qt has taken its own, so that run needs a platform.
        const QStringList arguments = c.exitCode == 0
            ? QStringList{c.argument}
            : QStringList{QStringLiteral("-platform"), QStringLiteral("offscreen"), c.argument};
        // TERSA_GUI_EXE names the built program that is run here.
        tersa.start(QStringLiteral(TERSA_GUI_EXE), arguments);
        // The 30-second wait bounds a run that never finishes.
        ASSERT_TRUE(tersa.waitForFinished(30000));
        EXPECT_EQ(tersa.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(tersa.exitCode(), c.exitCode);
        const QString out = QString::fromLocal8Bit(tersa.readAllStandardOutput());
        const QString err = QString::fromLocal8Bit(tersa.readAllStandardError());
        if (!c.out.isEmpty()) {
            EXPECT_TRUE(out.startsWith(c.out)) << out.toStdString();
        }
        if (!c.err.isEmpty()) {
            EXPECT_TRUE(err.contains(c.err)) << err.toStdString();
        }
    }
}
