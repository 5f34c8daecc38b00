#include "MboxSplitter.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <unistd.h>

namespace tersa::mail {

namespace {

constexpr size_t kReadSize = 1 << 20;

bool isFromLine(const char* line, size_t length)
{
    return length >= 5 && std::memcmp(line, "From ", 5) == 0;
}

bool onlyBlankLines(const std::string& text)
{
    return text.find_first_not_of("\r\n \t") == std::string::npos;
}

/** The empty line before a "From " line separates messages; it is not part of the one before. */
void dropSeparatorLine(std::string& message)
{
    if (message.ends_with("\r\n\r\n"))
        message.resize(message.size() - 2);
    else if (message.ends_with("\n\n"))
        message.pop_back();
}

} // namespace

MboxSplitter::MboxSplitter(int fd, std::string alreadyRead)
    : m_fd(fd)
    , m_buffer(std::move(alreadyRead))
{
}

bool MboxSplitter::looksLikeMbox(const char* data, size_t size)
{
    return isFromLine(data, size);
}

bool MboxSplitter::fill()
{
    if (m_pos > 0) {
        m_buffer.erase(0, m_pos);
        m_pos = 0;
    }
    const size_t old = m_buffer.size();
    m_buffer.resize(old + kReadSize);
    ssize_t got;
    do {
        got = ::read(m_fd, m_buffer.data() + old, kReadSize);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        m_error = std::strerror(errno);
        got = 0;
    }
    m_buffer.resize(old + static_cast<size_t>(got));
    if (got == 0)
        m_eof = true;
    return got > 0;
}

bool MboxSplitter::takeLines(std::string& message)
{
    while (m_pos < m_buffer.size()) {
        const char* start = m_buffer.data() + m_pos;
        const size_t left = m_buffer.size() - m_pos;
        // A bounded search in a buffer that holds no terminator, not a C string.
        // NOLINTNEXTLINE(bugprone-not-null-terminated-result)
        const void* newline = std::memchr(start, '\n', left);
        if (newline == nullptr && !m_eof)
            return false; // the line is not complete yet
        const size_t length = newline ? static_cast<size_t>(static_cast<const char*>(newline) - start) + 1 : left;
        if (isFromLine(start, length)) {
            m_pos += length;
            if (!onlyBlankLines(message)) {
                dropSeparatorLine(message);
                return true;
            }
            message.clear();
            continue;
        }
        // Fast path: everything up to the next line that starts with "From " is message text.
        const char* end = start + left;
        const char* cut = start;
        while (true) {
            const char* hit = static_cast<const char*>(memmem(cut, static_cast<size_t>(end - cut), "\nFrom ", 5));
            if (hit == nullptr) {
                // Keep a possibly cut "\nFrom" at the end for the next round.
                const char* last = static_cast<const char*>(memrchr(start, '\n', left));
                cut = m_eof || last == nullptr ? end : last + 1;
                if (!m_eof && cut == start)
                    return false;
                break;
            }
            cut = hit + 1;
            break;
        }
        message.append(start, static_cast<size_t>(cut - start));
        m_pos += static_cast<size_t>(cut - start);
    }
    return false;
}

bool MboxSplitter::next(std::string& message)
{
    message.clear();
    while (true) {
        if (takeLines(message))
            return true;
        if (m_eof || !m_error.empty())
            break;
        fill();
    }
    const bool any = !onlyBlankLines(message);
    if (any)
        dropSeparatorLine(message); // writers end the last message with an empty line too
    else
        message.clear();
    return any;
}

} // namespace tersa::mail
