/*
 * Runs a whole cleaning run on one string in place. runStages uses the task flags and the
 * structure option to pick one first stage: the structured reconstruction, forwarding removal and
 * reconstruction in one pass, either of them alone, or nothing. It then hands the text to the
 * putBack hook and runs mass replace and the final formatting. CleanText wraps this between the
 * start and the complete status. Both hooks are optional, and a hook that is not set is skipped.
 */
#include "Pipeline.h"

#include "CleanLines.h"
#include "FormatEightyColumns.h"
#include "FormatStructured.h"
#include "ReconstructParagraphs.h"
#include "RemoveForwardingChars.h"
#include "StructuredReconstruct.h"

namespace tersa {
namespace {

template <class Ch>
void report(const PipelineHooks<Ch>& hooks, const char* status)
{
    if (hooks.status)
        hooks.status(status);
}

template <class Ch>
void putBack(const PipelineHooks<Ch>& hooks, const std::basic_string<Ch>& text)
{
    if (hooks.putBack)
        hooks.putBack(text);
}

template <class Ch>
void runStages(std::basic_string<Ch>& text, const Tasks& tasks, const CleanRules<Ch>& rules,
               const PipelineHooks<Ch>& hooks)
{
    // The structure setting counts only when reconstruction is selected; with reconstruction off,
    // forwarding removal runs alone, whatever the structure options say.
    const bool keepStructure = rules.structure.keepStructure && tasks.reconstruct;
    if (keepStructure) {
        if (tasks.forwardChars)
            report(hooks, kStatusForward);
        report(hooks, kStatusReconstruct);
        // tasks.forwardChars becomes the remove-markers flag, so marker removal happens inside
        // this same pass rather than before it.
        ReconstructStructured(text, tasks.forwardChars, rules.forwarding, rules.reconstruct, rules.structure);
    } else if (tasks.forwardChars && tasks.reconstruct) {
        // Both in one pass; nothing can be observed between the two.
        report(hooks, kStatusForward);
        report(hooks, kStatusReconstruct);
        RemoveForwardingCharsAndReconstruct(text, rules.forwarding, rules.reconstruct);
    } else if (tasks.forwardChars) {
        report(hooks, kStatusForward);
        RemoveForwardingChars(text, rules.forwarding);
    } else if (tasks.reconstruct) {
        report(hooks, kStatusReconstruct);
        ReconstructParagraphs(text, rules.reconstruct);
    }
    // Called after the first stage even when no first stage ran.
    putBack(hooks, text);
    if (tasks.massReplace) {
        report(hooks, kStatusMassReplace);
        MassReplace(text, rules.replacements);
    }
    // The formatter is chosen by the same keepStructure flag as the first stage.
    if (tasks.reconstruct && rules.paragraphFormatting == 1) {
        report(hooks, kStatusFormat);
        if (keepStructure)
            FormatStructured(text);
        else
            FormatEightyColumns(text);
        putBack(hooks, text);
    }
}

} // namespace

template <class Ch>
void CleanText(std::basic_string<Ch>& text, const Tasks& tasks, const CleanRules<Ch>& rules,
               const PipelineHooks<Ch>& hooks)
{
    report(hooks, kStatusStart);
    try {
        runStages(text, tasks, rules, hooks);
    } catch (...) {
        // The run ends here; what is done stays done, and the caller reports the failure.
        report(hooks, kStatusComplete);
        // The complete status is sent before the exception is passed on.
        throw;
    }
    report(hooks, kStatusComplete);
}

template void CleanText(std::string&, const Tasks&, const CleanRules<char>&, const PipelineHooks<char>&);
template void CleanText(std::u32string&, const Tasks&, const CleanRules<char32_t>&, const PipelineHooks<char32_t>&);
template void CleanText(std::u16string&, const Tasks&, const CleanRules<char16_t>&, const PipelineHooks<char16_t>&);

} // namespace tersa
