#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tersa::mail {

/**
 * Cuts an mbox stream into its messages without reading it whole: a message
 * starts after each line that begins with "From " (the envelope line, which
 * is not part of the message). Memory holds one message and one read buffer.
 * Bytes before the first "From " line count as a message of their own when
 * they hold more than blank lines. A message larger than MessageLimit is
 * skipped, not held: next() gives it empty, with span().tooLarge set.
 */
class MboxSplitter
{
public:
    /** Where a message lies in the stream (after its envelope line). */
    struct Span
    {
        uint64_t offset = 0;
        uint64_t size = 0;
        bool tooLarge = false;
    };

    /** Reads from an open file descriptor, which stays open and owned by the caller. */
    explicit MboxSplitter(int fd, std::string alreadyRead = {});

    /** The next message's bytes; false at the end or on a read error (see error()). */
    bool next(std::string& message);
    /** The message the last next() gave. */
    const Span& span() const { return m_last; }
    /** Bytes of the stream consumed so far (for progress). */
    uint64_t position() const { return m_base + m_pos; }
    /** Why reading stopped early, or empty. */
    const std::string& error() const { return m_error; }

    /** Whether the bytes look like the start of an mbox (the first line begins with "From "). */
    static bool looksLikeMbox(const char* data, size_t size);

private:
    bool fill();
    /** Moves complete lines from the buffer to the message; true when a "From " line ended it. */
    bool takeLines(std::string& message);
    void append(std::string& message, const char* data, size_t length);
    bool hasContent(const std::string& message) const;
    /** Ends the current message: the empty line before the next "From " is not part of it. */
    void finish(std::string& message);

    int m_fd;
    std::string m_buffer;
    size_t m_pos = 0;
    uint64_t m_base = 0; // stream offset of m_buffer[0]
    Span m_current;      // the message being read
    Span m_last;
    bool m_eof = false;
    std::string m_error;
};

} // namespace tersa::mail
