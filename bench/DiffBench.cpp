// What a preview of a clean costs: the change model (lines, then words inside
// changed lines) for a 32 KiB and a 1 MiB mail, next to the clean itself as the
// baseline measured in the same run. Goals: 32 KiB under 100 ms, 1 MiB under 1 s.

#include "DefaultRules.h"
#include "CorpusGenerator.h"
#include "TextDiff.h"
#include "UnifiedDiff.h"

#include <benchmark/benchmark.h>

#include <string>

using namespace tersa;

namespace {

struct Pair
{
    std::string original;
    std::string cleaned;
};

Pair makePair(std::size_t size, int paragraphFormatting)
{
    Pair pair{bench::CorpusGenerator(1).generate(size), {}};
    pair.cleaned = pair.original;
    CleanText(pair.cleaned, Tasks{}, defaultCleanRules(paragraphFormatting));
    return pair;
}

void BM_Clean(benchmark::State& state)
{
    const std::string original = bench::CorpusGenerator(1).generate(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string text = original;
        CleanText(text, Tasks{}, defaultCleanRules(static_cast<int>(state.range(1))));
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_PreviewModel(benchmark::State& state)
{
    const Pair pair = makePair(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1)));
    std::size_t changes = 0;
    for (auto _ : state) {
        const diff::TextDiff model(pair.original, pair.cleaned);
        changes = model.changes().size();
        benchmark::DoNotOptimize(changes);
    }
    state.counters["changes"] = static_cast<double>(changes);
}

void BM_UnifiedDiff(benchmark::State& state)
{
    const Pair pair = makePair(static_cast<std::size_t>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        const diff::TextDiff model(pair.original, pair.cleaned);
        std::string out = diff::UnifiedDiff(model).lines("a/mail.txt", "b/mail.txt");
        benchmark::DoNotOptimize(out.data());
    }
}

// Arguments: mail size in bytes, paragraph formatting (0 normal, 1 80 columns).
void sizes(benchmark::internal::Benchmark* b)
{
    for (const long size : {32L * 1024, 1024L * 1024})
        for (const long format : {0L, 1L})
            b->Args({size, format});
    b->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Clean)->Apply(sizes);
BENCHMARK(BM_PreviewModel)->Apply(sizes);
BENCHMARK(BM_UnifiedDiff)->Apply(sizes);

BENCHMARK_MAIN();
