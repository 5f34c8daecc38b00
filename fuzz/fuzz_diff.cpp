// The change model between a text and its clean with random tasks and rules:
// the word-level changes and the line blocks each rebuild the cleaned text
// exactly, and the unified diff holds every changed line. For the side-by-side
// preview: the line map pairs equal lines outside the changed blocks and never
// goes back, and every joined line break is a line break of the original.

#include "FuzzInput.h"
#include "LineMap.h"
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

void checkLineMap(const diff::TextDiff& model)
{
    const diff::LineMap map(model);
    std::size_t last = 0;
    for (std::size_t line = 0; line < model.oldLineCount(); ++line) {
        const std::size_t beside = map.toNew(line);
        TERSA_FUZZ_CHECK(beside >= last && (beside < model.newLineCount() || beside == 0));
        TERSA_FUZZ_CHECK(model.oldLineAt(model.oldLineOffset(line)) == line);
        last = beside;
    }
    // Outside the blocks both maps pair equal lines.
    std::size_t line = 0;
    for (const diff::LineBlock& block : model.blocks()) {
        for (; line < block.oldFirst; ++line)
            TERSA_FUZZ_CHECK(model.oldLine(line) == model.newLine(map.toNew(line))
                             && map.toOld(map.toNew(line)) == line);
        line = block.oldFirst + block.oldCount;
    }
}

void checkJoinedBreaks(const diff::TextDiff& model)
{
    std::size_t next = 0;
    for (const diff::JoinedBreak& join : model.joinedBreaks()) {
        TERSA_FUZZ_CHECK(join.oldOffset >= next && join.oldOffset + join.oldLength <= model.before().size());
        const std::string_view bytes(model.before().data() + join.oldOffset, join.oldLength);
        TERSA_FUZZ_CHECK(bytes == "\n" || bytes == "\r" || bytes == "\r\n");
        next = join.oldOffset + join.oldLength;
    }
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
    checkLineMap(model);
    checkJoinedBreaks(model);
    const std::string unified = diff::UnifiedDiff(model).lines("a/f", "b/f");
    for (const diff::LineBlock& block : model.blocks()) {
        for (std::size_t i = 0; i < block.newCount; ++i)
            TERSA_FUZZ_CHECK(unified.find("+" + std::string(model.newLine(block.newFirst + i))) != std::string::npos);
    }
    return 0;
}
