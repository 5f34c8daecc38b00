// tersa-corpus SIZE_MB [--lf] [--seed N]: writes generated mail to standard output.

#include "CorpusGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Builds the whole corpus in memory and writes it with one fwrite, returning 1 on a short write.
// The size is read with atof, so 0.5 gives 524288 bytes and unparsable text gives 0. Lines default
// to CRLF and the seed to 1. Unknown options, and a trailing --seed without a value, are ignored.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tersa-corpus SIZE_MB [--lf] [--seed N]\n");
        return 2;
    }
    const double megabytes = std::atof(argv[1]);
    auto ending = tersa::bench::CorpusGenerator::LineEnding::CrLf;
    std::uint64_t seed = 1;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lf") == 0)
            ending = tersa::bench::CorpusGenerator::LineEnding::Lf;
        else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
    }
    tersa::bench::CorpusGenerator generator(seed, ending);
    const std::string text = generator.generate(static_cast<std::size_t>(megabytes * 1024 * 1024));
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() ? 0 : 1;
}
