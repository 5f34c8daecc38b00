/*
 * Builds a reproducible stream of synthetic forwarded mail from a splitmix64 state. generate
 * appends whole messages until the requested size is reached, then cuts the string to exactly that
 * size. Each message draws one quote prefix that all its lines repeat, then writes a header block,
 * two to six paragraph or list blocks separated by prefix-only lines, and sometimes a signature.
 * Every choice comes from below(), so the order of draws fixes the bytes, and reordering or adding
 * a draw changes the corpus for every seed.
 */
#include "CorpusGenerator.h"

#include <array>

namespace tersa::bench {
namespace {

// The last two literals are adjacent and join into one entry, which keeps the count at 48.
constexpr std::array<const char*, 48> kWords = {"the",
                                                "meeting",
                                                "is",
                                                "moved",
                                                "to",
                                                "Thursday",
                                                "please",
                                                "let",
                                                "me",
                                                "know",
                                                "if",
                                                "that",
                                                "works",
                                                "for",
                                                "you",
                                                "and",
                                                "your",
                                                "team",
                                                "we",
                                                "will",
                                                "need",
                                                "a",
                                                "room",
                                                "with",
                                                "projector",
                                                "budget",
                                                "report",
                                                "attached",
                                                "as",
                                                "discussed",
                                                "yesterday",
                                                "call",
                                                "thanks",
                                                "regards",
                                                "review",
                                                "draft",
                                                "before",
                                                "Friday",
                                                "customer",
                                                "asked",
                                                "about",
                                                "delivery",
                                                "schedule",
                                                "invoice",
                                                "number",
                                                "\x93urgent\x94",
                                                "it\x92s",
                                                "\x91"
                                                "final\x92"};

constexpr std::array<const char*, 6> kNames = {"Alice Martin",     "Bob Chen",   "Carla Diaz",
                                               "Dieter M\xFCller", "Eve Okafor", "Fran\xE7ois Petit"};

} // namespace

CorpusGenerator::CorpusGenerator(std::uint64_t seed, LineEnding ending)
    : m_state(seed)
    , m_ending(ending)
{
}

// splitmix64: tiny, fast and the same on every platform, so the corpus is reproducible.
std::uint64_t CorpusGenerator::next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

std::string CorpusGenerator::generate(std::size_t size)
{
    std::string out;
    // The extra room holds the last message, which overshoots size before the cut. A size of 0
    // runs no message and returns an empty string.
    out.reserve(size + 4096);
    while (out.size() < size)
        message(out);
    // The cut can fall inside a line, or between CR and LF.
    out.resize(size);
    return out;
}

void CorpusGenerator::endLine(std::string& out) const
{
    out += m_ending == LineEnding::CrLf ? "\r\n" : "\n";
}

std::string CorpusGenerator::quotePrefix(int depth)
{
    std::string prefix;
    // Each level is ">" one time in four and "> " otherwise, and a space is then forced at the
    // end. For example, depth 2 drawing ">" twice gives ">>" and then ">> ".
    for (int i = 0; i < depth; ++i)
        prefix += below(4) == 0 ? ">" : "> ";
    if (depth > 0 && prefix.back() != ' ')
        prefix += ' ';
    // One prefix in ten gets a leading tab or two spaces, even at depth 0, where the prefix is
    // then whitespace only.
    if (below(10) == 0)
        prefix.insert(0, below(2) ? "\t" : "  ");
    return prefix;
}

std::string CorpusGenerator::word()
{
    return kWords[below(kWords.size())];
}

void CorpusGenerator::message(std::string& out)
{
    const int depth = static_cast<int>(below(5));
    const std::string prefix = quotePrefix(depth);
    headers(out, prefix);
    const std::size_t blocks = 2 + below(5);
    for (std::size_t i = 0; i < blocks; ++i) {
        if (below(4) == 0)
            list(out, prefix);
        else
            paragraph(out, prefix);
        // The separator is the prefix without its trailing spaces, so "> > " becomes "> >". For an
        // empty or all-space prefix, npos + 1 wraps to 0 and nothing is written.
        out += prefix.substr(0, prefix.find_last_not_of(' ') + 1);
        endLine(out);
    }
    if (below(2) == 0)
        signature(out, prefix);
    endLine(out);
}

void CorpusGenerator::headers(std::string& out, const std::string& prefix)
{
    const char* from = kNames[below(kNames.size())];
    const char* to = kNames[below(kNames.size())];
    out += prefix + "From: " + from + " <" + std::string(from, 3) + "@example.com>";
    endLine(out);
    out += prefix + "Sent: Monday, March " + std::to_string(1 + below(28)) + ", 2021 " + std::to_string(1 + below(12))
        + ":" + std::to_string(10 + below(50)) + " PM";
    endLine(out);
    out += prefix + "To: " + to;
    endLine(out);
    if (below(3) == 0) {
        out += prefix + "CC: " + std::string(kNames[below(kNames.size())]);
        endLine(out);
    }
    out += prefix + "Subject: RE: " + word() + " " + word() + " " + word();
    endLine(out);
    out += prefix.substr(0, prefix.find_last_not_of(' ') + 1);
    endLine(out);
}

void CorpusGenerator::paragraph(std::string& out, const std::string& prefix)
{
    // The paragraph holds 1 to 5 sentences of 4 to 15 words each, wrapped at a width of 60 to 75
    // columns with the prefix included.
    const std::size_t sentences = 1 + below(5);
    std::string line = prefix;
    std::size_t width = 60 + below(16);
    for (std::size_t s = 0; s < sentences; ++s) {
        const std::size_t count = 4 + below(12);
        for (std::size_t w = 0; w < count; ++w) {
            std::string next = word();
            if (w == 0)
                next[0] = static_cast<char>(next[0] >= 'a' && next[0] <= 'z' ? next[0] - 32 : next[0]);
            if (w + 1 == count)
                next += below(5) == 0 ? "?" : ".";
            else if (below(9) == 0)
                next += ",";
            // The wrap happens only when the line already holds a word, so a word longer than the
            // width gets its own line instead of leaving an empty one.
            if (line.size() + next.size() + 1 > width && line.size() > prefix.size()) {
                out += line;
                if (below(8) == 0)
                    out += ' '; // mail programs often leave a trailing space
                endLine(out);
                line = prefix;
            }
            if (line.size() > prefix.size())
                line += ' ';
            line += next;
        }
    }
    out += line;
    endLine(out);
}

void CorpusGenerator::list(std::string& out, const std::string& prefix)
{
    // Half the lists are numbered from 1 and half dashed. Each has 2 to 6 unwrapped items of 2 to
    // 7 words.
    const bool numbered = below(2) == 0;
    const std::size_t items = 2 + below(5);
    for (std::size_t i = 0; i < items; ++i) {
        out += prefix + (numbered ? std::to_string(i + 1) + ". " : std::string("- "));
        const std::size_t count = 2 + below(6);
        for (std::size_t w = 0; w < count; ++w)
            out += (w ? " " : "") + word();
        endLine(out);
    }
}

void CorpusGenerator::signature(std::string& out, const std::string& prefix)
{
    out += prefix + "-- ";
    endLine(out);
    out += prefix + kNames[below(kNames.size())];
    endLine(out);
    // The phone number always has four digits, from 1000 to 9999.
    out += prefix + "Phone: +1 555 " + std::to_string(1000 + below(9000));
    endLine(out);
}

} // namespace tersa::bench
