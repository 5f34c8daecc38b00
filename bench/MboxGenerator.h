#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tersa::bench {

/**
 * Generated mbox messages with the MIME mix of a real archive, the same bytes
 * for the same seed: 8-bit Windows-1252 plain text, quoted-printable,
 * base64 UTF-8, multipart/alternative (plain and HTML), format=flowed, and
 * every tenth message with a base64 attachment. Bodies come from the corpus
 * generator (forwarded mail, quoted at several depths).
 */
class MboxGenerator
{
public:
    explicit MboxGenerator(std::uint64_t seed = 1);

    /** The next message, its "From " line first and an empty line last. */
    std::string message();

private:
    std::uint64_t next();
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    std::string headers(const std::string& subject);
    std::string bodyText();

    std::uint64_t m_state;
    std::size_t m_count = 0;
};

} // namespace tersa::bench
