// Throughput of each stage and of the whole pipeline, at 10 and 100 MB so that
// the time per MB of the two sizes shows whether a stage is linear.

#include "DefaultRules.h"
#include "CorpusGenerator.h"
#include "Cp1252.h"
#include "FormatEightyColumns.h"
#include "MassReplace.h"
#include "ReconstructParagraphs.h"
#include "RemoveForwardingChars.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <malloc.h>
#include <map>
#include <string>

using namespace tersa;

namespace {

constexpr std::size_t kMB = 1024 * 1024;

enum Input { Realistic, RealisticLf, Reconstructed, OneLine, Breaks, Spaces, Growing };

std::string makeInput(Input kind, std::size_t size)
{
    switch (kind) {
    case Realistic: return bench::CorpusGenerator(1).generate(size);
    case RealisticLf: return bench::CorpusGenerator(1, bench::CorpusGenerator::LineEnding::Lf).generate(size);
    case Reconstructed: {
        // What formatting sees in a run: quote markers gone, paragraphs joined.
        std::string text = bench::CorpusGenerator(1).generate(size);
        const CleanRules<char> rules = defaultCleanRules(1);
        RemoveForwardingChars(text, rules.forwarding);
        ReconstructParagraphs(text, rules.reconstruct);
        return text;
    }
    case OneLine: {
        std::string text = bench::CorpusGenerator(1).generate(size);
        for (char& c : text)
            c = (c == '\r' || c == '\n') ? ' ' : c;
        return text;
    }
    case Breaks: {
        std::string text(size, '\n');
        for (std::size_t i = 0; i + 1 < size; i += 3)
            text[i] = '\r';
        return text;
    }
    case Spaces: return std::string(size, ' ');
    case Growing: {
        // A "(c)" mark every 100 bytes (a million in 100 MB), each to become a longer sign.
        std::string text = bench::CorpusGenerator(1).generate(size);
        for (std::size_t i = 50; i + 3 <= size; i += 100)
            text.replace(i, 3, "(c)");
        return text;
    }
    }
    return {};
}

const std::string& input(Input kind, std::size_t megabytes)
{
    static std::map<std::pair<Input, std::size_t>, std::string> cache;
    auto& slot = cache[{kind, megabytes}];
    if (slot.empty())
        slot = makeInput(kind, megabytes * kMB);
    return slot;
}

// Runs `stage` on a fresh copy of the input each iteration; the copy is not timed.
void runStage(benchmark::State& state, Input kind, const std::function<void(std::string&)>& stage)
{
    const std::string& source = input(kind, static_cast<std::size_t>(state.range(0)));
    std::string text;
    for (auto _ : state) {
        state.PauseTiming();
        text = source;
        state.ResumeTiming();
        stage(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

const CleanRules<char>& rules()
{
    static const CleanRules<char> r = defaultCleanRules(1);
    return r;
}

void forward(std::string& t)
{
    RemoveForwardingChars(t, rules().forwarding);
}
void reconstruct(std::string& t)
{
    ReconstructParagraphs(t, rules().reconstruct);
}
void replace(std::string& t)
{
    MassReplace(t, rules().replacements);
}
void format(std::string& t)
{
    FormatEightyColumns(t);
}
const CleanRules<char>& structureRules()
{
    static const CleanRules<char> r = [] {
        CleanRules<char> keep = defaultCleanRules(1);
        keep.structure.keepStructure = true;
        return keep;
    }();
    return r;
}

void BM_Forward(benchmark::State& s)
{
    runStage(s, Realistic, forward);
}
void BM_Reconstruct(benchmark::State& s)
{
    runStage(s, Realistic, reconstruct);
}
void BM_MassReplace(benchmark::State& s)
{
    runStage(s, Realistic, replace);
}
void BM_Format(benchmark::State& s)
{
    runStage(s, Reconstructed, format);
}
// The whole run with all tasks on one input and rule set: BM_Pipeline/crlf is
// the reference, lf the same mail with LF line ends, and structure's time over
// crlf's is the cost of keeping the mail's structure.
void BM_Pipeline(benchmark::State& s, Input kind, const CleanRules<char>& (*ruleSet)())
{
    const CleanRules<char>& r = ruleSet();
    runStage(s, kind, [&r](std::string& t) { CleanText(t, Tasks{}, r); });
}

void BM_PipelineWide(benchmark::State& state)
{
    const std::u32string source = cp1252ToU32(input(Realistic, static_cast<std::size_t>(state.range(0))));
    const CleanRules<char32_t> wide = [] {
        CleanRules<char32_t> r;
        for (char32_t c : {U' ', U'\t', U'>'})
            r.forwarding.add(c);
        for (char32_t c : {U'.', U'!', U'?', U'-', U':', U'"'})
            r.reconstruct.punctuation.add(c);
        for (const char32_t* s : {U"To:", U"From:", U"Subject:", U"CC:", U"BCC:", U"-", U"*", U"Sent:"})
            r.reconstruct.compares.push_back({s, false});
        r.replacements = {{U"\u2018", U"'"}, {U"\u2019", U"'"}, {U"\u201C", U"\""}, {U"\u201D", U"\""}};
        r.paragraphFormatting = 1;
        return r;
    }();
    std::u32string text;
    for (auto _ : state) {
        state.PauseTiming();
        text = source;
        state.ResumeTiming();
        CleanText(text, Tasks{}, wide);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}

// Adversarial inputs: every stage on each.
void adversarial(benchmark::State& s, Input kind)
{
    runStage(s, kind, [](std::string& t) {
        forward(t);
        reconstruct(t);
        replace(t);
        format(t);
    });
}
void BM_OneLongLine(benchmark::State& s)
{
    adversarial(s, OneLine);
}
void BM_OnlyLineBreaks(benchmark::State& s)
{
    adversarial(s, Breaks);
}
void BM_OnlySpaces(benchmark::State& s)
{
    adversarial(s, Spaces);
}
void BM_FormatOneLongLine(benchmark::State& s)
{
    runStage(s, OneLine, format);
}
void BM_FormatOnlySpaces(benchmark::State& s)
{
    runStage(s, Spaces, format);
}

void BM_MillionGrowingReplacements(benchmark::State& s)
{
    static const std::vector<Replacement<char>> list = {{"(c)", "\xA9 copyright"}};
    runStage(s, Growing, [](std::string& t) { MassReplace(t, list); });
}

void BM_ThousandReplacements(benchmark::State& s)
{
    static const std::vector<Replacement<char>> list = [] {
        std::vector<Replacement<char>> l;
        for (int i = 0; i < 1000; ++i)
            l.push_back({"word" + std::to_string(i), "w" + std::to_string(i)});
        l.push_back({"meeting", "call"}); // one that matches often
        return l;
    }();
    runStage(s, Realistic, [](std::string& t) { MassReplace(t, list); });
}

void BM_ThousandLineCompares(benchmark::State& s)
{
    static const ReconstructRules<char> r = [] {
        ReconstructRules<char> rules = defaultCleanRules(1).reconstruct;
        for (int i = 0; i < 1000; ++i)
            rules.compares.push_back({"Header-" + std::to_string(i) + ":", i % 2 == 0});
        return rules;
    }();
    runStage(s, Realistic, [](std::string& t) { ReconstructParagraphs(t, r); });
}

} // namespace

#define TERSA_SIZES ->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(0.3)
BENCHMARK(BM_Forward) TERSA_SIZES;
BENCHMARK(BM_Reconstruct) TERSA_SIZES;
BENCHMARK(BM_MassReplace) TERSA_SIZES;
BENCHMARK(BM_Format) TERSA_SIZES;
BENCHMARK_CAPTURE(BM_Pipeline, crlf, Realistic, rules)->Arg(1) TERSA_SIZES;
BENCHMARK_CAPTURE(BM_Pipeline, lf, RealisticLf, rules) TERSA_SIZES;
BENCHMARK_CAPTURE(BM_Pipeline, structure, Realistic, structureRules)->Arg(1) TERSA_SIZES;
BENCHMARK(BM_PipelineWide)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(0.3);
BENCHMARK(BM_OneLongLine) TERSA_SIZES;
BENCHMARK(BM_OnlyLineBreaks) TERSA_SIZES;
BENCHMARK(BM_OnlySpaces) TERSA_SIZES;
BENCHMARK(BM_FormatOneLongLine) TERSA_SIZES;
BENCHMARK(BM_FormatOnlySpaces) TERSA_SIZES;
BENCHMARK(BM_MillionGrowingReplacements) TERSA_SIZES;
BENCHMARK(BM_ThousandReplacements) TERSA_SIZES;
BENCHMARK(BM_ThousandLineCompares) TERSA_SIZES;

int main(int argc, char** argv)
{
    // Large buffers always fresh from the system, as in a single run of the
    // tool; otherwise glibc recycles freed 10 MB buffers between iterations but
    // never 100 MB ones, and the two sizes would not be compared alike.
    mallopt(M_MMAP_THRESHOLD, 1 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
