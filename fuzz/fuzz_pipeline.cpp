// The whole run with random tasks, settings and rule lists: the first two stages
// never lengthen the text and give what the two stage functions give one after
// the other, and code points agree with bytes.

#include "FuzzInput.h"
#include "ReconstructParagraphs.h"
#include "RemoveForwardingChars.h"

using namespace tersa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::optional<fuzz::RunInput> run = fuzz::runInput(in);
    if (!run)
        return 0;
    const Tasks tasks = run->tasks;
    const CleanRules<char>& rules = run->rules;
    const std::string& input = run->text;

    std::string text = input;
    std::string firstPutBack;
    int putBacks = 0;
    PipelineHooks<char> hooks;
    hooks.putBack = [&](const std::string& t) {
        if (putBacks++ == 0)
            firstPutBack = t;
    };
    CleanText(text, tasks, rules, hooks);
    TERSA_FUZZ_CHECK(putBacks >= 1 && firstPutBack.size() <= input.size());
    // The pipeline runs the first two stages in one pass: same as one after the other.
    std::string sequential = input;
    if (tasks.forwardChars)
        RemoveForwardingChars(sequential, rules.forwarding);
    if (tasks.reconstruct)
        ReconstructParagraphs(sequential, rules.reconstruct);
    TERSA_FUZZ_CHECK(firstPutBack == sequential);
    fuzz::checkCodePointsAgree(input, text, [&](std::u32string& wide) { CleanText(wide, tasks, widenRules(rules)); });
    return 0;
}
