#pragma once

#include "CleanOptions.h"
#include "Pipeline.h"
#include "Utf8.h"

#include <string>

class TersaCore;

/**
 * One run of tersa-clean: reads the rules the way the editor's start does
 * (never saving them), applies the command line's overrides, and cleans each
 * input to standard output or in place.
 */
class CleanCommand
{
public:
    explicit CleanCommand(CleanOptions options);

    /** Cleans every input and returns the exit status: 0, 1 for a file or data problem, 2 for usage. */
    int run();

    /** Reads the rules and applies the overrides; false (reported) when the profile is unusable. */
    bool loadRules();
    /** Cleans the text; false (with `error` set) when the engine failed. Safe on several threads. */
    bool clean(std::string& text, std::string& error) const;

private:
    void applyOverrides(TersaCore& core) const;
    /** The structure-keeping options for an input whose mail headers said what the arguments say. */
    tersa::StructureOptions structureOptions(bool mailSaysFlowed, bool mailSaysDelSp) const;
    bool cleanToOutput(const std::string& name);
    bool cleanInPlace(const std::string& path);
    /** The encoding the command line asks for, or the one the text shows. */
    tersa::TextEncoding encodingOf(const std::string& text) const;
    void reportError(const std::string& name, const std::string& message) const;

    CleanOptions m_options;
    tersa::Tasks m_tasks;
    tersa::CleanRules<char> m_rules;
    tersa::CleanRules<char32_t> m_rules32;
    bool m_outputFailed = false;
};
