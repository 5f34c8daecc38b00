#include "ByteFile.h"

#include "LargeBuffer.h"
#include "TemporaryFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

constexpr size_t kChunk = size_t{64} * 1024;

std::string systemError()
{
    return std::strerror(errno);
}

/** Closes a descriptor when it goes out of scope. */
class Descriptor
{
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    /** Closes now and reports whether the close succeeded (a late write error shows here). */
    bool close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }

private:
    int m_fd;
};

/** Bytes left to read in a regular file, or 0 when the size is not known. */
size_t remainingSize(int fd)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return 0;
    const off_t position = ::lseek(fd, 0, SEEK_CUR);
    return position >= 0 && info.st_size > position ? static_cast<size_t>(info.st_size - position) : 0;
}

std::string readToEnd(int fd, std::string& data)
{
    data.clear();
    // A regular file is read into one buffer of its size (plus one byte to see the end
    // without growing); anything else grows geometrically.
    size_t used = 0;
    size_t growth = std::max(remainingSize(fd) + 1, kChunk);
    for (;;) {
        if (used == data.size()) {
            // Huge pages where the kernel offers them: a 100 MB read buffer on
            // small pages costs more in page faults than a cleaning pass.
            tersa::reserveLarge(data, used + growth);
            data.resize(used + growth);
            growth = std::max(data.size(), kChunk);
        }
        const ssize_t count = ::read(fd, data.data() + used, data.size() - used);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const std::string error = systemError();
            data.clear();
            return error;
        }
        if (count == 0)
            break;
        used += static_cast<size_t>(count);
    }
    data.resize(used);
    return {};
}

} // namespace

std::string ByteFile::read(const std::string& path, std::string& data)
{
    if (path == "-")
        return readDescriptor(STDIN_FILENO, data);
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return systemError();
    return readDescriptor(file.get(), data);
}

std::string ByteFile::readReplaceable(const std::string& path, std::string& data)
{
    // Non-blocking, so that opening a FIFO cannot wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0)
        return systemError();
    struct stat info;
    if (::fstat(file.get(), &info) != 0)
        return systemError();
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    if (::access(path.c_str(), W_OK) != 0)
        return systemError();
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags < 0 || ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        return systemError();
    return readDescriptor(file.get(), data);
}

std::string ByteFile::readDescriptor(int fd, std::string& data)
{
    try {
        return readToEnd(fd, data);
    } catch (const std::bad_alloc&) {
        std::string().swap(data); // give the memory back for the next input
        return "not enough memory to read it";
    }
}

std::string ByteFile::writeDescriptor(int fd, std::string_view data)
{
    const char* next = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t count = ::write(fd, next, std::min<size_t>(left, SSIZE_MAX));
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return systemError();
        }
        next += count;
        left -= static_cast<size_t>(count);
    }
    return {};
}

std::string ByteFile::replace(const std::string& path, std::string_view data)
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return systemError();
    const std::string target = resolved.get();
    struct stat info;
    if (::stat(target.c_str(), &info) != 0)
        return systemError();
    if (!S_ISREG(info.st_mode))
        return "not a regular file";
    // What the editor refuses, -i refuses too: a read-only file in a writable folder stays.
    if (::access(target.c_str(), W_OK) != 0)
        return systemError();
    TemporaryFile::removeStale(target);
    // A new file would leave the other names of the old content behind.
    if (info.st_nlink > 1)
        return rewriteInPlace(target, info, data);

    TemporaryFile temporary(target);
    if (!temporary.error().empty())
        return temporary.error();
    bool ownerKept = true;
    std::string error = copyMetadata(target, info, temporary.descriptor(), ownerKept);
    if (error.empty() && !ownerKept)
        return rewriteInPlace(target, info, data); // the temporary file goes away unused
    if (error.empty())
        error = writeDescriptor(temporary.descriptor(), data);
    if (error.empty())
        error = temporary.commit();
    if (!error.empty())
        return error;
    // Make the rename itself durable; a failure here no longer endangers the content.
    Descriptor folder(::open(target.substr(0, target.rfind('/') + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return {};
}

std::string ByteFile::copyMetadata(const std::string& target, const struct stat& info, int fd, bool& ownerKept)
{
    // Owner first: a change of owner clears the setuid and setgid bits that the mode then sets.
    struct stat created;
    if (::fchown(fd, info.st_uid, info.st_gid) != 0) {
        if (errno != EPERM || ::fstat(fd, &created) != 0)
            return systemError();
        ownerKept = created.st_uid == info.st_uid && created.st_gid == info.st_gid;
        if (!ownerKept)
            return {};
    }
    if (std::string error = copyExtendedAttributes(target, fd); !error.empty())
        return error;
    if (::fchmod(fd, info.st_mode & 07777) != 0)
        return systemError();
    return {};
}

std::string ByteFile::copyExtendedAttributes(const std::string& target, int fd)
{
    // ACLs are extended attributes too (system.posix_acl_access).
    const ssize_t listSize = ::listxattr(target.c_str(), nullptr, 0);
    if (listSize < 0)
        return errno == ENOTSUP ? std::string() : systemError();
    std::vector<char> names(static_cast<size_t>(listSize) + 1, '\0');
    const ssize_t listed = ::listxattr(target.c_str(), names.data(), names.size() - 1);
    if (listed < 0)
        return systemError();
    for (const char* name = names.data(); name < names.data() + listed; name += std::strlen(name) + 1) {
        const ssize_t size = ::getxattr(target.c_str(), name, nullptr, 0);
        if (size < 0)
            return systemError();
        std::vector<char> value(static_cast<size_t>(size) + 1);
        const ssize_t got = ::getxattr(target.c_str(), name, value.data(), value.size() - 1);
        if (got < 0)
            return systemError();
        // Attributes the caller may not set (trusted.*, some security.*) or the
        // folder's file system cannot hold are left out, as a copy would.
        if (::fsetxattr(fd, name, value.data(), static_cast<size_t>(got), 0) != 0 && errno != ENOTSUP && errno != EPERM
            && errno != EACCES)
            return systemError();
    }
    return {};
}

std::string ByteFile::rewriteInPlace(const std::string& target, const struct stat& info, std::string_view data)
{
    Descriptor file(::open(target.c_str(), O_WRONLY | O_CLOEXEC));
    if (file.get() < 0)
        return systemError();
    struct stat opened;
    if (::fstat(file.get(), &opened) != 0)
        return systemError();
    if (opened.st_dev != info.st_dev || opened.st_ino != info.st_ino)
        return "the file changed while it was being cleaned";
    // Everything that can be checked is checked before the first byte changes: the
    // file size limit, and the disk space (reserved for the whole new length).
    const auto needed = static_cast<off_t>(data.size());
    struct rlimit limit;
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
        && static_cast<rlim_t>(needed) > limit.rlim_cur)
        return std::strerror(EFBIG);
    if (const int reserved = ::posix_fallocate(file.get(), 0, needed);
        reserved != 0 && reserved != EOPNOTSUPP && reserved != EINVAL)
        return std::strerror(reserved);
    std::string error = writeDescriptor(file.get(), data);
    if (error.empty() && ::ftruncate(file.get(), needed) != 0)
        error = systemError();
    if (error.empty() && ::fsync(file.get()) != 0)
        error = systemError();
    if (error.empty() && !file.close())
        error = systemError();
    return error;
}
