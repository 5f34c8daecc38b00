#pragma once

#include "CleanOptions.h"

#include <string>
#include <vector>

/** Parses the arguments of tersa-clean. Options and file names may be mixed; "--" ends the options. */
class CommandLine
{
public:
    enum class Action { Clean, Help, Version, UsageError };

    explicit CommandLine(const std::vector<std::string>& arguments);

    Action action() const { return m_action; }
    /** What is wrong with the arguments, for Action::UsageError. */
    const std::string& error() const { return m_error; }
    const CleanOptions& options() const { return m_options; }

    static const char* usage();
    static const char* version();

private:
    bool parse(const std::vector<std::string>& arguments);
    bool parseOption(const std::string& name, const std::string* value, bool& usedValue);
    bool checkCombination();
    bool fail(std::string message);

    Action m_action = Action::Clean;
    std::string m_error;
    CleanOptions m_options;
};
