#pragma once

#include "CleanOptions.h"
#include "Pipeline.h"
#include "Utf8.h"

#include <optional>
#include <string>
#include <string_view>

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

    /**
     * Cleans every input and returns the exit status: 0, 1 for a file or data
     * problem, 2 for usage; with --diff 0 unchanged, 1 changed, 2 any problem.
     */
    int run();

    /** Reads the rules and applies the overrides; false (reported) when the profile is unusable. */
    bool loadRules();
    /** Cleans the text; false (with `error` set) when the engine failed. Safe on several threads. */
    bool clean(std::string& text, std::string& error) const;
    /**
     * Cleans a mail body whose headers said format=flowed and DelSp=yes as the
     * arguments say (--flowed auto follows them); otherwise as clean().
     */
    bool clean(std::string& text, bool mailSaysFlowed, bool mailSaysDelSp, std::string& error) const;
    /** The structure-keeping options for an input whose mail headers said what the arguments say. */
    tersa::StructureOptions structureOptions(bool mailSaysFlowed, bool mailSaysDelSp) const;

private:
    void applyOverrides(TersaCore& core) const;
    bool cleanOne(const std::string& name);
    bool cleanToOutput(const std::string& name);
    bool cleanInPlace(const std::string& path);
    /** The diff from the original to the cleaned text, as --diff asks for it. */
    std::string changes(const std::string& name, std::string original, std::string cleaned);
    /** Cleans the text in its encoding, the result in its place; false (with `error` set) when the engine failed. */
    bool clean(std::string& text, const tersa::StructureOptions& structure, std::string& error) const;
    /** Cleans with the loaded rules, or a copy of them holding `structure` where that differs. */
    template <typename Text, typename Rules>
    void cleanWith(Text& text, const Rules& rules, const tersa::StructureOptions& structure) const;
    /** The encoding the command line asks for, or the one the text shows. */
    tersa::TextEncoding encodingOf(const std::string& text) const;
    void reportError(const std::string& name, const std::string& message) const;

    CleanOptions m_options;
    tersa::Tasks m_tasks;
    tersa::CleanRules<char> m_rules;
    /** For UTF-8 text without characters beyond U+FFFF; none when a rule has such a character. */
    std::optional<tersa::CleanRules<char16_t>> m_rules16;
    tersa::CleanRules<char32_t> m_rules32;
    bool m_profileKeepsStructure = false;                                    // the profile's "Keep Mail Structure"
    tersa::QuoteMarkers m_profileQuoteMarkers = tersa::QuoteMarkers::Remove; // and its "Keep Quote Markers"
    bool m_outputFailed = false;
    bool m_changed = false; // some input would change (for --diff)
};
