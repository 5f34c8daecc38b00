#include "ByteFile.h"

#include "LargeBuffer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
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
    explicit Descriptor(int fd) : m_fd(fd) {}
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

std::string ByteFile::readDescriptor(int fd, std::string& data)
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

std::string ByteFile::writeDescriptor(int fd, const std::string& data)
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

std::string ByteFile::replace(const std::string& path, const std::string& data)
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

    const size_t slash = target.rfind('/');
    std::string temporary = target.substr(0, slash + 1) + "." + target.substr(slash + 1) + ".tersa-XXXXXX";
    Descriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0)
        return systemError();

    std::string error;
    if (::fchmod(file.get(), info.st_mode & 07777) != 0)
        error = systemError();
    if (error.empty() && ::fchown(file.get(), info.st_uid, info.st_gid) != 0 && errno != EPERM)
        error = systemError();
    if (error.empty())
        error = writeDescriptor(file.get(), data);
    if (error.empty() && ::fsync(file.get()) != 0)
        error = systemError();
    if (error.empty() && !file.close())
        error = systemError();
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = systemError();
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    // Make the rename itself durable; a failure here no longer endangers the content.
    Descriptor folder(::open(target.substr(0, slash + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        ::fsync(folder.get());
    return {};
}
