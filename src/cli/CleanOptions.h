#pragma once

#include "Pipeline.h"

#include <optional>
#include <string>
#include <vector>

/** What the command line of tersa-clean asks for. Unset overrides leave the profile's value. */
struct CleanOptions
{
    enum class RuleSource { UserProfile, ProfileFile, BuiltInDefaults };
    enum class Encoding { Auto, Cp1252, Utf8 };
    enum class Diff { None, Lines, Words };

    RuleSource ruleSource = RuleSource::UserProfile;
    std::string profileFile; // with RuleSource::ProfileFile

    std::optional<tersa::Tasks> tasks;
    std::optional<int> paragraphFormatting; // 0 normal, 1 lines of 80 columns
    std::optional<bool> digitRule;
    std::optional<bool> punctuationRule;
    std::optional<bool> compareRule;
    Encoding encoding = Encoding::Auto;

    bool inPlace = false;
    Diff diff = Diff::None; // print the changes instead of the cleaned text
    std::vector<std::string> files; // "-" is standard input; none: standard input
};
