/*
 * Scans the raw arguments for --help and --version, stopping at "--", and supplies the texts those
 * switches print.
 */
#include "app/AppCommandLine.h"

#include <string_view>

namespace AppCommandLine {

std::optional<std::string> infoText(int argc, char** argv)
{
    // Arguments are checked in order, so the first of --help and --version wins: "tersa --version
    // --help" prints the version.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument == "--")
            break; // what follows names a file
        if (argument == "--help")
            return usage();
        // version() has no trailing newline, so one is added here for printing.
        if (argument == "--version")
            return version() + '\n';
    }
    return std::nullopt;
}

const char* usage()
{
    return "Usage: tersa [FILE]\n"
           "       tersa --help | --version\n"
           "Opens FILE, or a new document, in the editor that cleans forwarded and\n"
           "quoted e-mail text.\n"
           "\n"
           "  --help     show this help and exit\n"
           "  --version  show the version and exit\n"
           "\n"
           "The standard options of the Qt toolkit (-platform NAME, -style NAME, ...)\n"
           "are accepted too.\n"
           "Exit status: 0 when the editor is closed, 1 when FILE cannot be opened.\n";
}

std::string version()
{
    // TERSA_VERSION must expand to a string literal, because it is joined to "tersa " at compile
    // time.
    return "tersa " TERSA_VERSION;
}

} // namespace AppCommandLine
