#pragma once

#include "CharSet.h"
#include "MassReplace.h"
#include "ReconstructRules.h"
#include "StructureOptions.h"

#include <functional>
#include <string>
#include <vector>

namespace tersa {

inline constexpr const char* kStatusStart = "Processing Document.  Please Wait...";
inline constexpr const char* kStatusForward = "Processing Document:  Removing Forwarding Characters...";
inline constexpr const char* kStatusReconstruct = "Processing Document:  Reconstructing Paragraphs...";
inline constexpr const char* kStatusMassReplace = "Processing Document:  Mass Search and Replace...";
inline constexpr const char* kStatusFormat = "Processing Document:  Finalizing Paragraph Formatting...";
inline constexpr const char* kStatusComplete = "Processing Complete.";

/** The three tasks a cleaning run may do. */
struct Tasks
{
    bool forwardChars = true;
    bool reconstruct = true;
    bool massReplace = true;
};

/** The rule lists and the formatting setting, gathered in enumeration order. */
template <class Ch>
struct CleanRules
{
    CharSet<Ch> forwarding;
    ReconstructRules<Ch> reconstruct;
    std::vector<Replacement<Ch>> replacements;
    int paragraphFormatting = 0; // 1: lines of at most 80 characters
    StructureOptions structure;  // off: the classic run, byte for byte
};

template <class Ch>
struct PipelineHooks
{
    /** Each stage's status text, as it starts. May be empty. */
    std::function<void(const char* status)> status;
    /** Where the editor puts the text back: after the first two stages (always) and after formatting. */
    std::function<void(const std::basic_string<Ch>& text)> putBack;
};

/**
 * A whole cleaning run: forwarding removal and paragraph reconstruction when
 * selected, the text put back, mass replace when selected, then 80-column
 * formatting when reconstruction was selected and `paragraphFormatting` is 1.
 * The closing status is reported even when a stage throws (the exception is
 * passed on; the stages already done stay done).
 */
template <class Ch>
void CleanText(std::basic_string<Ch>& text, const Tasks& tasks, const CleanRules<Ch>& rules,
               const PipelineHooks<Ch>& hooks = {});

} // namespace tersa
