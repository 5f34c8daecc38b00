#pragma once

#include <cstddef>
#include <string>

namespace tersa::mail {

/**
 * Cuts an mbox stream into its messages without reading it whole: a message
 * starts after each line that begins with "From " (the envelope line, which
 * is not part of the message). Memory holds one message and one read buffer.
 * Bytes before the first "From " line count as a message of their own when
 * they hold more than blank lines.
 */
class MboxSplitter
{
public:
    /** Reads from an open file descriptor, which stays open and owned by the caller. */
    explicit MboxSplitter(int fd, std::string alreadyRead = {});

    /** The next message's bytes; false at the end or on a read error (see error()). */
    bool next(std::string& message);
    /** Why reading stopped early, or empty. */
    const std::string& error() const { return m_error; }

    /** Whether the bytes look like the start of an mbox (the first line begins with "From "). */
    static bool looksLikeMbox(const char* data, size_t size);

private:
    bool fill();
    /** Moves complete lines from the buffer to the message; true when a "From " line ended it. */
    bool takeLines(std::string& message);

    int m_fd;
    std::string m_buffer;
    size_t m_pos = 0;
    bool m_eof = false;
    std::string m_error;
};

} // namespace tersa::mail
