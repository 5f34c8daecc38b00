#pragma once

#include "Pipeline.h"

/**
 * The general settings, with the values a first start takes. The profile
 * stores them as integers; everywhere else they are this plain value.
 */
struct Settings
{
    bool m_bCharacterCombination = true;
    bool m_bDigitCombination = true;
    bool m_bPunctuationCombination = true;
    int m_nParagraphFormatting = 0; // 0: normal word wrapping, 1: lines of at most 80 characters
    bool m_bDisplayTaskDialog = true;
    bool m_bLastCleanForwardChars = true;
    bool m_bLastCleanReconstruct = true;
    bool m_bLastCleanMassReplace = true;
    bool m_bKeepMailStructure = false; // paragraph reconstruction keeps quote levels, code, lists, signatures
    bool m_bKeepQuoteMarkers = false;  // with the structure kept: one '>' per quote level stays on each line

    /** The task selection: the three LastClean flags. */
    tersa::Tasks tasks() const { return {m_bLastCleanForwardChars, m_bLastCleanReconstruct, m_bLastCleanMassReplace}; }
    /** Whether any of the three tasks is selected. */
    bool anyTask() const { return m_bLastCleanForwardChars || m_bLastCleanReconstruct || m_bLastCleanMassReplace; }

    bool operator==(const Settings&) const = default;
};
