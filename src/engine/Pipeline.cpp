#include "Pipeline.h"

#include "CleanLines.h"
#include "FormatEightyColumns.h"
#include "ReconstructParagraphs.h"
#include "RemoveForwardingChars.h"

namespace tersa {
namespace {

template <class Ch>
class RunReporter
{
public:
    explicit RunReporter(const PipelineHooks<Ch>& hooks) : m_hooks(hooks) { status(kStatusStart); }
    ~RunReporter() { status(kStatusComplete); }
    RunReporter(const RunReporter&) = delete;
    RunReporter& operator=(const RunReporter&) = delete;

    void status(const char* text) const
    {
        if (m_hooks.status)
            m_hooks.status(text);
    }

    void putBack(const std::basic_string<Ch>& text) const
    {
        if (m_hooks.putBack)
            m_hooks.putBack(text);
    }

private:
    const PipelineHooks<Ch>& m_hooks;
};

} // namespace

template <class Ch>
void CleanText(std::basic_string<Ch>& text, const Tasks& tasks, const CleanRules<Ch>& rules,
               const PipelineHooks<Ch>& hooks)
{
    const RunReporter<Ch> run(hooks);
    if (tasks.forwardChars && tasks.reconstruct) {
        // Both in one pass; nothing can be observed between the two.
        run.status(kStatusForward);
        run.status(kStatusReconstruct);
        RemoveForwardingCharsAndReconstruct(text, rules.forwarding, rules.reconstruct);
    } else if (tasks.forwardChars) {
        run.status(kStatusForward);
        RemoveForwardingChars(text, rules.forwarding);
    } else if (tasks.reconstruct) {
        run.status(kStatusReconstruct);
        ReconstructParagraphs(text, rules.reconstruct);
    }
    run.putBack(text);
    if (tasks.massReplace) {
        run.status(kStatusMassReplace);
        MassReplace(text, rules.replacements);
    }
    if (tasks.reconstruct && rules.paragraphFormatting == 1) {
        run.status(kStatusFormat);
        FormatEightyColumns(text);
        run.putBack(text);
    }
}

template void CleanText(std::string&, const Tasks&, const CleanRules<char>&, const PipelineHooks<char>&);
template void CleanText(std::u32string&, const Tasks&, const CleanRules<char32_t>&, const PipelineHooks<char32_t>&);

} // namespace tersa
