#include "doc/DiskFileWatch.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// Another program's save comes as several events (write, rename, a folder change); they are taken as one.
constexpr int kSettleMs = 100;

} // namespace

DiskFileWatch::DiskFileWatch(QObject* parent)
    : QObject(parent)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMs);
    connect(&m_settle, &QTimer::timeout, this, &DiskFileWatch::check);
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, &m_settle, qOverload<>(&QTimer::start));
    // The folder too: a file that is deleted and written anew, or created later, is seen.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, &m_settle, qOverload<>(&QTimer::start));
}

DiskFileWatch::Stamp DiskFileWatch::stampOf(const QString& path)
{
    Stamp stamp;
    struct stat info;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.size = info.st_size;
    stamp.modifiedNs = static_cast<qint64>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    stamp.inode = info.st_ino;
    stamp.device = info.st_dev;
    return stamp;
}

void DiskFileWatch::watch(const QString& path)
{
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_settle.stop();
    m_path = path;
    acceptCurrent();
    rewatch();
}

void DiskFileWatch::acceptCurrent()
{
    m_known = stampOf(m_path);
    m_reported = m_known;
    rewatch();
}

bool DiskFileWatch::changedSinceKnown() const
{
    const Stamp now = stampOf(m_path);
    return now.exists && now != m_known;
}

void DiskFileWatch::rewatch()
{
    if (m_path.isEmpty())
        return;
    // A file replaced by a rename is a new file: the watch on the old one has ended.
    if (QFileInfo::exists(m_path) && !m_watcher.files().contains(m_path))
        m_watcher.addPath(m_path);
    const QString folder = QFileInfo(m_path).absolutePath();
    if (!m_watcher.directories().contains(folder) && QFileInfo(folder).isDir())
        m_watcher.addPath(folder);
}

void DiskFileWatch::check()
{
    if (m_path.isEmpty())
        return;
    rewatch();
    const Stamp now = stampOf(m_path);
    if (now == m_reported)
        return;
    m_reported = now;
    if (now == m_known)
        return;
    if (now.exists)
        emit changedOnDisk();
    else
        emit removedFromDisk();
}
