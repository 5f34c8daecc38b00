/*
 * Reads the editor's command line into one action plus an optional file name or error text. parse
 * drops the program name and splits the rest at the first "--". Help and version options before
 * that point win, in that order. Otherwise each remaining argument is a file name, and only one is
 * allowed. usage and version give the texts that main prints.
 */
#include "app/StartArguments.h"

#include <QFileInfo>

#include <algorithm>

namespace {

bool isHelp(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h");
}

bool isVersion(const QString& argument)
{
    return argument == QLatin1String("--version") || argument == QLatin1String("-v");
}

} // namespace

StartArguments StartArguments::parse(const QStringList& arguments)
{
    StartArguments result;
    // Example: {"tersa", "-h", "a.txt"} gives given = {"-h", "a.txt"}; end is -1, so both are
    // options and -h makes the action Help.
    const QStringList given = arguments.mid(1);
    // Only the first "--" is the separator; a later "--" is handled by the loop below as a file
    // name.
    const qsizetype end = given.indexOf(QStringLiteral("--")); // what follows "--" is a file name
    const QStringList options = end < 0 ? given : given.mid(0, end);
    // Help is checked before Version, so "tersa -v -h" prints the usage.
    if (std::any_of(options.begin(), options.end(), isHelp)) {
        result.action = Action::Help;
        return result;
    }
    if (std::any_of(options.begin(), options.end(), isVersion)) {
        result.action = Action::Version;
        return result;
    }
    QStringList files;
    for (qsizetype i = 0; i < given.size(); ++i) {
        const QString& argument = given.at(i);
        // The separator itself is neither a file nor an option.
        if (i == end)
            continue;
        // A name that starts with a dash is still a file when such a file exists.
        if ((end < 0 || i < end) && argument.startsWith(QLatin1Char('-')) && !QFileInfo::exists(argument)) {
            result.action = Action::Error;
            result.error = QStringLiteral("tersa: unknown option '%1'").arg(argument);
            return result;
        }
        files.append(argument);
    }
    // The error names every file after the first. For example, a.txt b.txt c.txt reports "also
    // given: 'b.txt', 'c.txt'".
    if (files.size() > 1) {
        result.action = Action::Error;
        result.error = QStringLiteral("tersa: one file at a time; also given: '%1'")
                           .arg(files.mid(1).join(QStringLiteral("', '")));
        return result;
    }
    // value(0) gives an empty string when no file was named, which means a new document.
    result.file = files.value(0);
    return result;
}

QString StartArguments::usage()
{
    return QStringLiteral("Usage: tersa [FILE]\n"
                          "Opens FILE, or a new document, in the Tersa e-mail text cleaner.\n"
                          "\n"
                          "  -h, --help     show this help and exit\n"
                          "  -v, --version  show the version and exit\n"
                          "  --             the next argument is the file, even if it starts with '-'\n"
                          "                 (an existing file whose name starts with '-' opens without it)\n"
                          "\n"
                          "Qt's own options (-platform, -style, ...) are accepted as well.\n"
                          "To clean text without a window, see tersa-clean --help.\n");
}

QString StartArguments::version()
{
    // TERSA_VERSION is pasted next to a string literal, so it must expand to a string literal
    // itself.
    return QStringLiteral("tersa " TERSA_VERSION);
}
