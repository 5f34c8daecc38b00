/*
 * Yields the messages of an .eml file, an mbox stream or a Maildir folder one at a time through
 * next(). open decides the kind from the path and the first bytes, then prepares that kind's
 * state: the whole single message, an MboxSplitter over the open descriptor, or a list of Maildir
 * file paths. next numbers messages from 1 and attaches an error to a single message instead of
 * failing the whole source.
 */
#include "MailSource.h"

#include "MessageLimit.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tersa::mail {

namespace {

std::string errnoText()
{
    return std::strerror(errno);
}

/** Reads until `want` bytes are there or the end; false on a read error. */
bool readAtLeast(int fd, std::string& data, size_t want)
{
    char buffer[1 << 16];
    while (data.size() < want) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        data.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

/** Reads a whole message, but no more than one byte past the limit; false on a read error. */
bool readMessage(int fd, std::string& data, bool& tooLarge)
{
    const size_t limit = MessageLimit::bytes();
    // Asking for limit + 1 bytes tells an oversized message apart from one exactly at the limit.
    // With a limit of 10, 11 bytes read means too large.
    if (!readAtLeast(fd, data, limit + 1))
        return false;
    tooLarge = data.size() > limit;
    // Swapping with an empty string releases the memory, which clear() may keep.
    if (tooLarge)
        std::string().swap(data);
    return true;
}

bool isMaildir(const std::string& path)
{
    std::error_code ignored;
    return std::filesystem::is_directory(std::filesystem::path(path) / "cur", ignored)
        || std::filesystem::is_directory(std::filesystem::path(path) / "new", ignored);
}

} // namespace

MailSource::~MailSource()
{
    // Standard input (descriptor 0) and an unopened source (-1) are not closed.
    if (m_fd > STDIN_FILENO)
        ::close(m_fd);
}

bool MailSource::open(const std::string& path)
{
    m_path = path;
    std::error_code ignored;
    if (path != "-" && std::filesystem::is_directory(path, ignored)) {
        if (!isMaildir(path)) {
            m_error = "a folder that is not a Maildir (no cur/ or new/)";
            return false;
        }
        return openMaildir();
    }
    m_fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        m_error = errnoText();
        return false;
    }
    std::string start;
    // Five bytes cover "From ". They are handed on to whichever reader follows, since standard
    // input cannot be rewound.
    if (!readAtLeast(m_fd, start, 5)) {
        m_error = errnoText();
        return false;
    }
    // An empty file holds no message (mail programs leave empty mbox folders).
    if (start.empty() || MboxSplitter::looksLikeMbox(start.data(), start.size())) {
        m_kind = Kind::Mbox;
        m_splitter = std::make_unique<MboxSplitter>(m_fd, std::move(start));
        return true;
    }
    m_kind = Kind::Message;
    m_single = std::move(start);
    if (!readMessage(m_fd, m_single, m_singleTooLarge)) {
        m_error = errnoText();
        return false;
    }
    return true;
}

bool MailSource::openMaildir()
{
    m_kind = Kind::Maildir;
    for (const char* sub : {"cur", "new"}) {
        const std::filesystem::path folder = std::filesystem::path(m_path) / sub;
        std::error_code error;
        std::filesystem::directory_iterator it(folder, error);
        if (error) {
            // A Maildir with only cur/ or only new/ is still read.
            if (error == std::errc::no_such_file_or_directory)
                continue;
            m_error = folder.string() + ": " + error.message();
            return false;
        }
        std::vector<std::string> names;
        for (; it != std::filesystem::directory_iterator(); it.increment(error)) {
            const std::string name = it->path().filename().string();
            if (!name.starts_with(".") && !it->is_directory(error))
                names.push_back(it->path().string());
        }
        // Each folder is sorted on its own, so all of cur/ comes before new/.
        std::sort(names.begin(), names.end());
        m_maildirFiles.insert(m_maildirFiles.end(), names.begin(), names.end());
    }
    // pop_back then yields the first name without shifting the vector.
    std::reverse(m_maildirFiles.begin(), m_maildirFiles.end()); // taken from the back
    return true;
}

bool MailSource::nextMaildirFile(RawMessage& message)
{
    if (m_maildirFiles.empty())
        return false;
    message.file = std::move(m_maildirFiles.back());
    m_maildirFiles.pop_back();
    const int fd = ::open(message.file.c_str(), O_RDONLY | O_CLOEXEC);
    bool tooLarge = false;
    // An unreadable file still counts as a message, with its error set, so numbering and the
    // caller's loop go on.
    if (fd < 0 || !readMessage(fd, message.bytes, tooLarge))
        message.error = errnoText();
    else if (tooLarge)
        message.error = MessageLimit::problem();
    if (fd >= 0)
        ::close(fd);
    return true;
}

bool MailSource::next(RawMessage& message)
{
    // Reset so that no bytes or error from the previous message remain.
    message = RawMessage();
    message.file = m_path;
    bool got = false;
    switch (m_kind) {
    case Kind::Message:
        // The single message is handed out once; every later call returns false.
        got = !m_singleTaken;
        m_singleTaken = true;
        message.bytes = std::move(m_single);
        if (m_singleTooLarge)
            message.error = MessageLimit::problem();
        break;
    case Kind::Mbox:
        got = m_splitter->next(message.bytes);
        if (!got && !m_splitter->error().empty())
            m_error = m_splitter->error();
        if (got && m_splitter->span().tooLarge)
            message.error = MessageLimit::problem();
        break;
    case Kind::Maildir: got = nextMaildirFile(message); break;
    }
    // Messages with errors are counted too, so numbers match positions in the source.
    if (got)
        message.number = ++m_count;
    return got;
}

} // namespace tersa::mail
