// diff-libraries: the one-off comparison behind the choice of diff library
// (see README.md). For a 32 KiB and a 1 MiB mail and its clean it times dtl
// and libgit2 on the jobs the change model has: a line diff, and a word diff
// inside the changed lines. Built only where libgit2's headers are installed
// (libgit2-dev); the product does not use libgit2.

#include "DefaultRules.h"
#include "CorpusGenerator.h"
#include "TextDiff.h"

#include <dtl/dtl.hpp>
#include <git2.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Units = std::vector<std::string_view>;

double cpuMillis()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/** CPU time, the least of three runs: the machine is shared, wall time says little. */
double millis(const std::function<void()>& job)
{
    double best = 1e300;
    for (int run = 0; run < 3; ++run) {
        const double start = cpuMillis();
        job();
        best = std::min(best, cpuMillis() - start);
    }
    return best;
}

Units splitLines(const std::string& text)
{
    Units lines;
    std::size_t begin = 0;
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', begin = i + 1))
        lines.emplace_back(text.data() + begin, i + 1 - begin);
    if (begin < text.size())
        lines.emplace_back(text.data() + begin, text.size() - begin);
    return lines;
}

/** Words, runs of blanks, line breaks and single other characters, as the product splits them. */
Units splitUnits(std::string_view text)
{
    Units units;
    const auto word = [](unsigned char c) { return std::isalnum(c) || c >= 0x80; };
    for (std::size_t i = 0; i < text.size();) {
        std::size_t end = i + 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (word(c))
            while (end < text.size() && word(static_cast<unsigned char>(text[end])))
                ++end;
        else if (c == ' ' || c == '\t')
            while (end < text.size() && (text[end] == ' ' || text[end] == '\t'))
                ++end;
        else if (c == '\r' && end < text.size() && text[end] == '\n')
            ++end;
        units.push_back(text.substr(i, end - i));
        i = end;
    }
    return units;
}

template <class Elem>
dtl::Diff<Elem, std::vector<Elem>> dtlDiff(const std::vector<Elem>& a, const std::vector<Elem>& b)
{
    dtl::Diff<Elem, std::vector<Elem>> diff(a, b);
    diff.onHuge();
    diff.compose();
    return diff;
}

/** dtl: lines, then the units of each run of changed lines. */
void dtlLinesThenWords(const std::string& a, const std::string& b)
{
    const Units la = splitLines(a), lb = splitLines(b);
    const auto lines = dtlDiff(la, lb);
    std::string removed, inserted;
    const auto flush = [&] {
        if (!removed.empty() || !inserted.empty())
            dtlDiff(splitUnits(removed), splitUnits(inserted));
        removed.clear();
        inserted.clear();
    };
    for (const auto& [line, info] : lines.getSes().getSequence()) {
        if (info.type == dtl::SES_COMMON)
            flush();
        else
            (info.type == dtl::SES_DELETE ? removed : inserted) += line;
    }
    flush();
}

/** libgit2 compares lines only; units go one to a line, LF and the escape byte escaped. */
std::string unitLines(const Units& units)
{
    std::string out;
    for (std::string_view unit : units) {
        for (char c : unit)
            out += c == '\n' ? "\x01n" : c == '\x01' ? "\x01\x01" : std::string(1, c);
        out += '\n';
    }
    return out;
}

void git2Patch(const std::string& a, const std::string& b, int context)
{
    git_diff_options options = GIT_DIFF_OPTIONS_INIT;
    options.context_lines = static_cast<std::uint32_t>(context);
    git_patch* patch = nullptr;
    git_patch_from_buffers(&patch, a.data(), a.size(), "a", b.data(), b.size(), "b", &options);
    git_buf buffer = GIT_BUF_INIT_CONST(nullptr, 0);
    git_patch_to_buf(&buffer, patch);
    git_buf_dispose(&buffer);
    git_patch_free(patch);
}

} // namespace

int main()
{
    git_libgit2_init();
    std::printf("%-9s %-6s %10s %14s %12s %14s %12s\n", "size", "format", "dtl lines", "dtl l+words", "git2 lines",
                "git2 units*", "tersa model");
    for (const std::size_t size : {std::size_t{32} * 1024, std::size_t{1024} * 1024}) {
        for (const int format : {0, 1}) {
            const std::string a = tersa::bench::CorpusGenerator(1).generate(size);
            std::string b = a;
            tersa::CleanText(b, tersa::Tasks{}, tersa::defaultCleanRules(format));
            const double dtlLines = millis([&] { dtlDiff(splitLines(a), splitLines(b)); });
            const double dtlBoth = millis([&] { dtlLinesThenWords(a, b); });
            const double gitLines = millis([&] { git2Patch(a, b, 3); });
            const double gitUnits = millis([&] { git2Patch(unitLines(splitUnits(a)), unitLines(splitUnits(b)), 0); });
            const double model = millis([&] { tersa::diff::TextDiff(a, b); });
            std::printf("%-9zu %-6s %8.1f ms %11.1f ms %9.1f ms %11.1f ms %9.1f ms\n", size, format ? "80" : "normal",
                        dtlLines, dtlBoth, gitLines, gitUnits, model);
        }
    }
    std::printf("CPU time, least of three runs. * units of the whole text, one to a line (libgit2 has no word diff)\n");
    git_libgit2_shutdown();
}
