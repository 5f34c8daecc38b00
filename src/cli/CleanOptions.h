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

    enum class Flowed { Off, On, Auto };
    std::optional<bool> keepStructure; // unset: the profile's value (off until the profile has the setting)
    Flowed flowed = Flowed::Auto;      // Auto: on only when a mail reader reports format=flowed
    std::optional<tersa::QuoteMarkers> quoteMarkers; // unset: the profile's value (remove until the profile has it)

    bool inPlace = false;
    bool mail = false;              // each file is a message, an mbox or a Maildir folder
    std::string outputDir;          // with mail: one file per message there instead of standard output
    std::optional<int> jobs;        // with mail: cleaning threads (default: the number of cores)
    Diff diff = Diff::None;         // print the changes instead of the cleaned text
    std::vector<std::string> files; // "-" is standard input; none: standard input
};
