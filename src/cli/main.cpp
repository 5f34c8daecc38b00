/*
 * Help and version print to stdout and return 0; a usage error prints the message and the usage to
 * stderr and returns 2.
 */
#include "CleanCommand.h"
#include "CommandLine.h"
#include "MailCommand.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char* argv[])
{
    const CommandLine commandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (commandLine.action()) {
    case CommandLine::Action::Help: std::cout << CommandLine::usage(); return 0;
    case CommandLine::Action::Version: std::cout << CommandLine::version() << '\n'; return 0;
    case CommandLine::Action::UsageError:
        std::cerr << "tersa-clean: " << commandLine.error() << '\n' << CommandLine::usage();
        return 2;
    case CommandLine::Action::Clean: break;
    }
    // Otherwise the mail option decides which command runs, and its run() result is the exit
    // status.
    if (commandLine.options().mail)
        return MailCommand(commandLine.options()).run();
    return CleanCommand(commandLine.options()).run();
}
