/*
 * Tests CleanText, which runs the selected cleaning stages on text in place and reports progress
 * through optional hooks. A Recorder collects status texts and put-back calls in order, so each
 * table row pins which stages ran, when the text was handed back and what it held. Other tests
 * check that the first two stages in one run equal calling them separately, and that hooks may be
 * absent. They also check that a throwing hook still lets completion be reported and keeps the
 * stages already done.
 */
#include "Pipeline.h"

#include "EngineTestRules.h"
#include "ReconstructParagraphs.h"
#include "RemoveForwardingChars.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace tersa;

namespace {

// What a run reports, in order: status texts and put-backs (as "putBack:<text>").
struct Recorder
{
    std::vector<std::string> events;

    // The lambdas capture this, so the Recorder must outlive every call made through the returned
    // hooks.
    PipelineHooks<char> hooks()
    {
        return {[this](const char* s) { events.emplace_back(s); },
                [this](const std::string& t) { events.push_back("putBack:" + t); }};
    }
};

// Two doubly quoted lines, a quote line holding only "> ", and a line with Windows-1252 curly
// quotes 0x93 and 0x94 whose 80 x's carry it past 80 columns.
const std::string kMail = "> > Hello\r\n> > world.\r\n> \r\n> \x93Quoted\x94 " + std::string(80, 'x') + "\r\n";

} // namespace

TEST(Pipeline, StagesStatusAndPutBackFollowTheSelection)
{
    const std::string forwarded = "Hello\r\nworld.\r\n\r\n\x93Quoted\x94 " + std::string(80, 'x') + "\r\n";
    const std::string joined = "> > Hello > > world.\r\n> > \x93Quoted\x94 " + std::string(80, 'x') + "\r\n";
    const std::string joinedFormatted =
        "> > Hello > > world.\r\n> > \x93Quoted\x94\r\n" + std::string(80, 'x') + "\r\n";
    const std::string both = "Hello world.\r\n\r\n\x93Quoted\x94 " + std::string(80, 'x') + "\r\n";
    const std::string bothReplaced = "Hello world.\r\n\r\n\"Quoted\" " + std::string(80, 'x') + "\r\n";
    const std::string formatted = "Hello world.\r\n\r\n\"Quoted\"\r\n" + std::string(80, 'x') + "\r\n";
    const std::string replaced = "> > Hello\r\n> > world.\r\n> \r\n> \"Quoted\" " + std::string(80, 'x') + "\r\n";
    // Tasks lists forwarding removal, reconstruction and replacement in that order. As the rows
    // show, the text is put back after the first two stages even when neither ran, and replacement
    // has no put-back of its own. Formatting runs only when reconstruction is selected and the
    // setting is 1, and a second put-back follows it.
    const struct
    {
        const char* name;
        Tasks tasks;
        int formatting;
        std::vector<std::string> events;
        std::string result;
    } cases[] = {
        {"all, normal wrapping",
         {true, true, true},
         0,
         {kStatusStart, kStatusForward, kStatusReconstruct, "putBack:" + both, kStatusMassReplace, kStatusComplete},
         bothReplaced},
        {"all, 80 columns",
         {true, true, true},
         1,
         {kStatusStart, kStatusForward, kStatusReconstruct, "putBack:" + both, kStatusMassReplace, kStatusFormat,
          "putBack:" + formatted, kStatusComplete},
         formatted},
        {"forwarding only",
         {true, false, false},
         1,
         {kStatusStart, kStatusForward, "putBack:" + forwarded, kStatusComplete},
         forwarded},
        {"reconstruct only, 80 columns",
         {false, true, false},
         1,
         {kStatusStart, kStatusReconstruct, "putBack:" + joined, kStatusFormat, "putBack:" + joinedFormatted,
          kStatusComplete},
         joinedFormatted},
        {"replace only: text still put back first, no formatting",
         {false, false, true},
         1,
         {kStatusStart, "putBack:" + kMail, kStatusMassReplace, kStatusComplete},
         replaced},
        {"nothing selected", {false, false, false}, 1, {kStatusStart, "putBack:" + kMail, kStatusComplete}, kMail},
        {"formatting setting other than 1",
         {true, true, false},
         2,
         {kStatusStart, kStatusForward, kStatusReconstruct, "putBack:" + both, kStatusComplete},
         both},
    };
    for (const auto& c : cases) {
        // Each row starts from the default rules and changes only the formatting setting.
        CleanRules<char> rules = tersa::defaultCleanRules();
        rules.paragraphFormatting = c.formatting;
        Recorder recorder;
        std::string text = kMail;
        CleanText(text, c.tasks, rules, recorder.hooks());
        EXPECT_EQ(recorder.events, c.events) << c.name;
        EXPECT_EQ(text, c.result) << c.name;
    }
}

// Each input goes through the two stages called one after the other, and through CleanText with
// only those two selected; both must give the expected text. This includes inputs whose lone CR or
// LF meets a line that forwarding removal empties.
TEST(Pipeline, OnePassOfTheFirstTwoStagesEqualsTheTwoStages)
{
    const struct
    {
        const char* name;
        std::string input;
        std::string expected;
    } cases[] = {
        {"quoted paragraphs", "> > Hello\r\n> > world.\r\n>\r\n> Next\r\n> line", "Hello world.\r\n\r\nNext line"},
        {"lone CR meets the LF of a removed line", "a\r>\nb", "a b"},
        {"lone CR, dropped lines, then a lone LF", "a\r> >\n\nb", "a\r\n\nb"},
        {"lone CR followed by text", "a\r> b\r\n", "a b\r\n"},
        {"lone CR at the end", "> a\r", "a\r"},
        {"only forwarding characters", "> >\r\n>", "\r\n"},
        {"no line break left", ">>> one line", "one line"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        std::string sequential = c.input;
        RemoveForwardingChars(sequential, test::defaultForwarding());
        ReconstructParagraphs(sequential, test::defaultReconstructRules());
        EXPECT_EQ(sequential, c.expected) << c.name;
        std::string text = c.input;
        CleanText(text, {true, true, false}, tersa::defaultCleanRules());
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

TEST(Pipeline, RunsWithoutHooks)
{
    std::string text = "> a\r\n> b";
    // Tasks{} selects forwarding removal and reconstruction but not replacement, as the status
    // list in the failure test shows; no hooks are passed.
    CleanText(text, Tasks{}, tersa::defaultCleanRules());
    EXPECT_EQ(text, "a b");
}

TEST(Pipeline, FailureStillReportsCompletionAndKeepsStagesDone)
{
    std::vector<std::string> statuses;
    PipelineHooks<char> hooks;
    hooks.status = [&](const char* s) { statuses.emplace_back(s); };
    // The put-back after reconstruction throws. The exception still leaves CleanText, but only
    // after the completion status, and the text keeps both stages' work.
    hooks.putBack = [](const std::string&) { throw std::runtime_error("widget gone"); };
    std::string text = "> a\r\n> b";
    EXPECT_THROW(CleanText(text, Tasks{}, tersa::defaultCleanRules(), hooks), std::runtime_error);
    EXPECT_EQ(statuses, (std::vector<std::string>{kStatusStart, kStatusForward, kStatusReconstruct, kStatusComplete}));
    EXPECT_EQ(text, "a b");
}

TEST(Pipeline, AFailingStatusHookEndsTheRunWithItsException)
{
    PipelineHooks<char> hooks;
    // Only the completion status throws, after every stage has run, so the text is already cleaned
    // when the exception escapes.
    hooks.status = [](const char* s) {
        if (std::string(s) == kStatusComplete)
            throw std::runtime_error("status window gone");
    };
    std::string text = "> a\r\n> b";
    EXPECT_THROW(CleanText(text, Tasks{}, tersa::defaultCleanRules(), hooks), std::runtime_error);
    EXPECT_EQ(text, "a b");
}
