#pragma once

#include <QString>
#include <QStringList>

/**
 * The editor's command line, `tersa [FILE]` with --help and --version. Read
 * before the window system is reached, so that --help and --version answer
 * without a display, and again after Qt has taken its own options.
 */
struct StartArguments
{
    enum class Action { Run, Help, Version, Error };

    /** arguments[0] is the program. --help and --version win over everything else. */
    static StartArguments parse(const QStringList& arguments);
    static QString usage();
    static QString version();

    Action action = Action::Run;
    QString file;  // empty: a new document
    QString error; // for Action::Error: what is wrong, for standard error
};
