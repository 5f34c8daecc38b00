#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tersa::bench {

/**
 * Writes realistic forwarded mail of any size, the same bytes for the same
 * seed on every machine: messages quoted at several depths, header blocks,
 * paragraphs wrapped near 72 columns, numbered and dashed lists, signatures,
 * blank lines and typographic quotes (Windows-1252), with CR LF or LF breaks.
 */
class CorpusGenerator
{
public:
    enum class LineEnding { CrLf, Lf };

    explicit CorpusGenerator(std::uint64_t seed = 1, LineEnding ending = LineEnding::CrLf);

    /** Exactly `size` bytes of mail (the last line may be cut short). */
    std::string generate(std::size_t size);

private:
    std::uint64_t next();
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }

    void message(std::string& out);
    void headers(std::string& out, const std::string& prefix);
    void paragraph(std::string& out, const std::string& prefix);
    void list(std::string& out, const std::string& prefix);
    void signature(std::string& out, const std::string& prefix);
    std::string quotePrefix(int depth);
    std::string word();
    void endLine(std::string& out) const;

    std::uint64_t m_state;
    LineEnding m_ending;
};

} // namespace tersa::bench
