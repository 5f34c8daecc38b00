#include "MboxSplitter.h"

#include "MessageLimit.h"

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
size_t dropSeparatorLine(std::string& message)
{
    if (message.ends_with("\r\n\r\n")) {
        message.resize(message.size() - 2);
        return 2;
    }
    if (message.ends_with("\n\n")) {
        message.pop_back();
        return 1;
    }
    return 0;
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
        m_base += m_pos;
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
        // An envelope line is short: a line longer than a read without its end
        // is text, so a file without line breaks cannot grow the buffer.
        if (newline == nullptr && !m_eof && left <= kReadSize)
            return false; // the line is not complete yet
        const size_t length = newline ? static_cast<size_t>(static_cast<const char*>(newline) - start) + 1 : left;
        if ((newline != nullptr || m_eof) && isFromLine(start, length)) {
            m_pos += length;
            const bool ended = hasContent(message);
            if (ended)
                finish(message);
            else
                message.clear();
            m_current = Span{position(), 0, false};
            if (ended)
                return true;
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
        append(message, start, static_cast<size_t>(cut - start));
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
    const bool any = hasContent(message);
    if (any)
        finish(message); // writers end the last message with an empty line too
    else
        message.clear();
    m_current = Span{position(), 0, false};
    return any;
}

void MboxSplitter::append(std::string& message, const char* data, size_t length)
{
    m_current.size += length;
    if (m_current.tooLarge)
        return;
    if (m_current.size > MessageLimit::bytes()) {
        m_current.tooLarge = true;
        std::string().swap(message); // counted on, never held
        return;
    }
    message.append(data, length);
}

bool MboxSplitter::hasContent(const std::string& message) const
{
    return m_current.tooLarge || !onlyBlankLines(message);
}

void MboxSplitter::finish(std::string& message)
{
    if (!m_current.tooLarge)
        m_current.size -= dropSeparatorLine(message);
    m_last = m_current;
}

} // namespace tersa::mail
