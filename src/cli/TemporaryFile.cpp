#include "TemporaryFile.h"

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <random>
#include <set>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kMarker = ".tersa-";
constexpr size_t kSuffixLength = 6;
// Room for the marker, a process id and the suffix within a 255-byte file name.
constexpr size_t kMaximumBaseLength = 200;

// The one named temporary file of this process, for the signal handler.
char g_pendingName[PATH_MAX + 1];
volatile sig_atomic_t g_hasPending = 0;

const int kCleanupSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM,   SIGPIPE, SIGALRM,
                               SIGUSR1, SIGUSR2, SIGXCPU, SIGVTALRM, SIGPROF};

extern "C" void removePendingAndDie(int signal)
{
    if (g_hasPending)
        ::unlink(g_pendingName);
    // The handler was reset to the default; the signal ends the process once this returns.
    ::raise(signal);
}

/** Blocks the cleanup signals while the pending name changes. */
class SignalBlock
{
public:
    SignalBlock()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kCleanupSignals)
            sigaddset(&set, signal);
        ::sigprocmask(SIG_BLOCK, &set, &m_previous);
    }
    ~SignalBlock() { ::sigprocmask(SIG_SETMASK, &m_previous, nullptr); }
    SignalBlock(const SignalBlock&) = delete;
    SignalBlock& operator=(const SignalBlock&) = delete;

private:
    sigset_t m_previous;
};

void setPending(const std::string& name)
{
    const SignalBlock block;
    g_hasPending = 0;
    if (name.empty() || name.size() > PATH_MAX)
        return;
    std::memcpy(g_pendingName, name.c_str(), name.size() + 1);
    g_hasPending = 1;
}

std::string folderOf(const std::string& target)
{
    return target.substr(0, target.rfind('/') + 1);
}

/** ".NAME.tersa-": every temporary file of this target starts so. */
std::string prefixOf(const std::string& target)
{
    return "." + target.substr(target.rfind('/') + 1).substr(0, kMaximumBaseLength) + kMarker;
}

std::string randomSuffix()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    std::string suffix;
    for (size_t i = 0; i < kSuffixLength; ++i)
        suffix += kLetters[pick(generator)];
    return suffix;
}

/** The process id in "PID-XXXXXX", or 0 when the rest of a name is not of that form. */
pid_t processOf(const std::string& rest)
{
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.size() != dash + 1 + kSuffixLength || dash > 9)
        return 0;
    pid_t pid = 0;
    for (size_t i = 0; i < dash; ++i) {
        if (rest[i] < '0' || rest[i] > '9')
            return 0;
        pid = pid * 10 + (rest[i] - '0');
    }
    return pid;
}

bool processIsGone(pid_t pid)
{
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

} // namespace

TemporaryFile::TemporaryFile(const std::string& target)
    : m_target(target)
    , m_folder(folderOf(target))
{
    if (!createUnnamed() && !createNamed())
        m_error = std::strerror(errno);
}

TemporaryFile::~TemporaryFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_name.empty()) {
        ::unlink(m_name.c_str());
        setPending({});
    }
}

bool TemporaryFile::createUnnamed()
{
#ifdef O_TMPFILE
    // Naming it later goes through /proc; without /proc the file could never get a name.
    if (::access("/proc/self/fd", X_OK) != 0)
        return false;
    m_fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    return m_fd >= 0;
#else
    return false;
#endif
}

bool TemporaryFile::createNamed()
{
    std::string name = m_folder + prefixOf(m_target) + std::to_string(::getpid()) + "-XXXXXX";
    const SignalBlock block; // no signal between creating the file and knowing its name
    m_fd = ::mkstemp(name.data());
    if (m_fd < 0)
        return false;
    m_name = name;
    setPending(m_name);
    return true;
}

std::string TemporaryFile::nameForLink()
{
    const std::string base = m_folder + prefixOf(m_target) + std::to_string(::getpid()) + "-";
    const std::string source = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string name = base + randomSuffix();
        const SignalBlock block;
        if (::linkat(AT_FDCWD, source.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            m_name = name;
            setPending(m_name);
            return {};
        }
        if (errno != EEXIST)
            break;
    }
    return std::strerror(errno);
}

std::string TemporaryFile::commit()
{
    if (::fsync(m_fd) != 0)
        return std::strerror(errno);
    // An unnamed file gets a name only now, complete; rename then puts it in place.
    if (m_name.empty()) {
        if (std::string error = nameForLink(); !error.empty())
            return error;
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return std::strerror(errno);
    if (::rename(m_name.c_str(), m_target.c_str()) != 0)
        return std::strerror(errno);
    m_name.clear();
    setPending({});
    return {};
}

void TemporaryFile::installSignalCleanup()
{
    // Past a file size limit, write() then fails with EFBIG instead of the process dying.
    ::signal(SIGXFSZ, SIG_IGN);
    for (int signal : kCleanupSignals) {
        struct sigaction current;
        if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue; // what the caller chose to ignore stays ignored
        struct sigaction action
        {
        };
        action.sa_handler = removePendingAndDie;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESETHAND;
        ::sigaction(signal, &action, nullptr);
    }
}

void TemporaryFile::removeStale(const std::string& target)
{
    // Once per folder: `-i *.txt` in a large folder must not read it once per file.
    static std::set<std::string> scanned;
    const std::string folder = folderOf(target);
    if (!scanned.insert(folder).second)
        return;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr)
        return;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        const size_t marker = name.rfind(kMarker);
        if (name.front() != '.' || marker == std::string::npos || marker == 0)
            continue;
        const pid_t pid = processOf(name.substr(marker + std::strlen(kMarker)));
        struct stat info;
        const std::string path = folder + name;
        // Only our own files, and only when the process that made them has ended.
        if (pid > 0 && pid != ::getpid() && processIsGone(pid) && ::lstat(path.c_str(), &info) == 0
            && S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlink(path.c_str());
    }
    ::closedir(directory);
}
