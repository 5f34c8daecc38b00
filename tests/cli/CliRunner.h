/*
 * Runs the cleaner executable, whose path the build supplies as TERSA_CLEAN_EXE, in a child
 * process and collects its exit status, standard output and standard error into a CliResult. Every
 * run uses the fixture's temporary folder as working folder and home, and its config subfolder as
 * the XDG config root, so a test's profile files live there and vanish with the folder. The file
 * helpers build paths inside that folder to set up inputs and read results back.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

/** The output of one tersa-clean run. */
struct CliResult
{
    /* Stays -1 when the process did not end normally; see runProgram. */
    int exitCode = -1;
    std::string out;
    std::string err;
};

/** Runs the real tersa-clean with its own empty user profile in a temporary folder. */
class CliFixture : public ::testing::Test
{
protected:
    CliResult run(const QStringList& arguments, const std::string& input = {})
    {
        return runProgram(QStringLiteral(TERSA_CLEAN_EXE), arguments, input);
    }

    /** Runs tersa-clean through a shell command that limits it first, e.g. "ulimit -f 2". */
    CliResult runLimited(const QString& limit, const QStringList& arguments)
    {
        /* exec replaces the shell with the program, so the limit applies to it and its own exit
           status is returned. "$0" and "$@" pass the executable and the arguments without shell
           word splitting. No input is given, so standard input is empty. */
        return runProgram(QStringLiteral("bash"),
                          QStringList{"-c", limit + QStringLiteral("; exec \"$0\" \"$@\""), TERSA_CLEAN_EXE}
                              + arguments);
    }

    CliResult runProgram(const QString& program, const QStringList& arguments, const std::string& input = {})
    {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        /* Pointing both variables into the temporary folder keeps the real user profile out of
           reach. */
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        environment.insert(QStringLiteral("HOME"), m_dir.path());
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(m_dir.path());
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted());
        process.write(input.data(), static_cast<qint64>(input.size()));
        /* Closing the channel gives the child end of file; without it, a run that reads standard
           input would wait until the 60-second timeout. */
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(60000));
        CliResult result;
        /* A crash or a signal maps to -1, which no normal exit produces. */
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput().toStdString();
        result.err = process.readAllStandardError().toStdString();
        return result;
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }
    QString configHome() const { return m_dir.filePath(QStringLiteral("config")); }
    QString userProfile() const { return configHome() + QStringLiteral("/~Quorvel Software/Tersa.conf"); }

    void writeFile(const QString& name, const std::string& content)
    {
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile file(name);
        /* A failed ASSERT here returns only from this helper; the calling test goes on. */
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content.data(), static_cast<qint64>(content.size()));
    }

    std::string readFile(const QString& name) const
    {
        QFile file(name);
        /* A marker text, so a missing file fails comparisons visibly instead of looking empty. */
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll().toStdString();
    }

    QTemporaryDir m_dir;
};
