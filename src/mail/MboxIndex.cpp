/*
 * Builds the listing of an mbox by streaming it through MboxSplitter and decoding only each
 * message's header section with MessageParser. Each entry keeps the message's number, offset and
 * size beside its From, Date and Subject. read() later reopens the file, reads the exact byte
 * range an entry recorded and decodes that whole message on its own.
 */
#include "MboxIndex.h"

#include "MailFile.h"
#include "MboxSplitter.h"
#include "MessageLimit.h"
#include "MessageParser.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tersa::mail {

namespace {

// Headers beyond this are not needed to list a message.
constexpr size_t kMaxHeaderBytes = size_t{1} << 20;

/** The header section: everything before the first empty line. */
std::string_view headerSection(const std::string& message)
{
    // Whichever blank line comes first ends the headers, and the cut keeps the last header line's
    // break: "A: b\r\n\r\nbody" ends at 6 and "A: b\n\nbody" at 5. With no blank line, the whole
    // message is taken, up to kMaxHeaderBytes.
    size_t end = message.find("\n\n");
    const size_t crlf = message.find("\r\n\r\n");
    if (crlf != std::string::npos && (end == std::string::npos || crlf < end))
        end = crlf + 2;
    else if (end != std::string::npos)
        end += 1;
    return std::string_view(message).substr(0, std::min({end, message.size(), kMaxHeaderBytes}));
}

// Closes the descriptor when it leaves scope on every return path; copying is deleted so two
// objects cannot close one descriptor.
class FileDescriptor
{
public:
    explicit FileDescriptor(const std::string& path)
        : m_fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC))
    {
    }
    ~FileDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

// Resets every field first, so a second build starts empty. After a cancel or a read error, the
// entries and problems gathered so far stay readable.
bool MboxIndex::build(const std::string& path, const Progress& progress)
{
    *this = MboxIndex();
    const FileDescriptor fd(path);
    struct stat info
    {
    };
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        m_error = std::strerror(errno);
        return false;
    }
    const auto total = static_cast<uint64_t>(info.st_size);
    MboxSplitter splitter(fd.get());
    std::string message;
    size_t number = 0;
    while (splitter.next(message)) {
        const MboxSplitter::Span& span = splitter.span();
        // Every split message takes a number, even one that becomes a problem line instead of an
        // entry: with a too-large second message, the entries are numbered 1 and 3.
        ++number;
        if (span.tooLarge)
            m_problems.push_back(MailFile::problem(path, number, true, MessageLimit::problem()));
        else
            addEntry(path, message, number, span.offset, span.size);
        // Progress is asked after each message, with the splitter's consumed bytes against the
        // size fstat gave.
        if (progress && !progress(splitter.position(), total)) {
            m_cancelled = true;
            return false;
        }
    }
    m_error = splitter.error();
    return m_error.empty();
}

void MboxIndex::addEntry(const std::string& path, const std::string& bytes, size_t number, uint64_t offset,
                         uint64_t size)
{
    std::optional<MailMessage> headers = MessageParser::parse(headerSection(bytes));
    if (!headers) {
        m_problems.push_back(MailFile::problem(path, number, true, "not a MIME message"));
        return;
    }
    MboxEntry entry;
    entry.number = number;
    entry.offset = offset;
    entry.size = size;
    entry.from = std::move(headers->from);
    entry.date = std::move(headers->date);
    entry.sortDate = std::move(headers->sortDate);
    entry.subject = std::move(headers->subject);
    m_entries.push_back(std::move(entry));
}

std::optional<MailMessage> MboxIndex::read(const std::string& path, const MboxEntry& entry, std::string& error)
{
    // The size is checked before the buffer is allocated, so an entry over the current limit is
    // never read into memory.
    if (entry.size > MessageLimit::bytes()) {
        error = MailFile::problem(path, entry.number, true, MessageLimit::problem());
        return std::nullopt;
    }
    const FileDescriptor fd(path);
    std::string bytes(static_cast<size_t>(entry.size), '\0');
    std::string why = fd.get() < 0 ? std::strerror(errno) : "";
    size_t done = 0;
    // pread may return fewer bytes than asked, so the loop resumes at the next offset, retries on
    // EINTR and treats 0 as the file ending before the recorded range does.
    while (why.empty() && done < bytes.size()) {
        const ssize_t got =
            ::pread(fd.get(), bytes.data() + done, bytes.size() - done, static_cast<off_t>(entry.offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            why = std::strerror(errno);
        else if (got == 0)
            why = "the file became shorter since it was listed";
        else
            done += static_cast<size_t>(got);
    }
    if (!why.empty()) {
        error = MailFile::problem(path, entry.number, true, why);
        return std::nullopt;
    }
    std::optional<MailMessage> message = MessageParser::parse(bytes);
    if (!message)
        error = MailFile::problem(path, entry.number, true, "not a MIME message");
    return message;
}

} // namespace tersa::mail
