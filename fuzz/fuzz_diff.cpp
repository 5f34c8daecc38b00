// The change model between a text and its clean with random tasks and rules:
// the word-level changes and the line blocks each rebuild the cleaned text
// exactly, and the unified diff holds every changed line.

#include "FuzzInput.h"
#include "TextDiff.h"
#include "UnifiedDiff.h"

using namespace tersa;

namespace {

std::string applyChanges(const diff::TextDiff& model)
{
    std::string out;
    std::size_t at = 0;
    for (const diff::Change& change : model.changes()) {
        TERSA_FUZZ_CHECK(change.oldOffset >= at && change.newOffset == out.size() + change.oldOffset - at);
        out.append(model.before(), at, change.oldOffset - at);
        out.append(model.after(), change.newOffset, change.newLength);
        at = change.oldOffset + change.oldLength;
    }
    return out.append(model.before(), at);
}

std::string applyBlocks(const diff::TextDiff& model)
{
    std::string out;
    std::size_t line = 0;
    for (const diff::LineBlock& block : model.blocks()) {
        for (; line < block.oldFirst; ++line)
            out += model.oldLine(line);
        for (std::size_t i = 0; i < block.newCount; ++i)
            out += model.newLine(block.newFirst + i);
        line = block.oldFirst + block.oldCount;
    }
    for (; line < model.oldLineCount(); ++line)
        out += model.oldLine(line);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::FuzzInput in(data, size);
    const std::optional<fuzz::RunInput> run = fuzz::runInput(in);
    if (!run)
        return 0;
    const std::string& input = run->text;
    std::string cleaned = input;
    CleanText(cleaned, run->tasks, run->rules);

    const diff::TextDiff model(input, cleaned);
    TERSA_FUZZ_CHECK(model.identical() == (input == cleaned));
    TERSA_FUZZ_CHECK(applyChanges(model) == cleaned);
    TERSA_FUZZ_CHECK(applyBlocks(model) == cleaned);
    const std::string unified = diff::UnifiedDiff(model).lines("a/f", "b/f");
    for (const diff::LineBlock& block : model.blocks()) {
        for (std::size_t i = 0; i < block.newCount; ++i)
            TERSA_FUZZ_CHECK(unified.find("+" + std::string(model.newLine(block.newFirst + i))) != std::string::npos);
    }
    return 0;
}
