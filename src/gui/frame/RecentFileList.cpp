/*
 * Keeps at most kSize paths, newest first, and stores them as File1, File2 and so on in one
 * settings group.
 */
#include "frame/RecentFileList.h"

#include <QSettings>

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString key(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

void RecentFileList::load(QSettings& settings)
{
    m_files.clear();
    settings.beginGroup(kSection);
    for (int i = 0; i < kSize; ++i) {
        const QString path = settings.value(key(i)).toString();
        // Empty and repeated entries are dropped, so a hand-edited profile cannot list a blank or
        // the same path twice.
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
    settings.endGroup();
}

void RecentFileList::save(QSettings& settings) const
{
    // Removing the group first clears keys left over from a longer earlier list.
    settings.remove(kSection);
    settings.beginGroup(kSection);
    for (int i = 0; i < m_files.size(); ++i)
        settings.setValue(key(i), m_files.at(i));
    settings.endGroup();
}

void RecentFileList::add(const QString& path)
{
    // An existing path moves to the front instead of appearing twice; past kSize the oldest
    // entries fall off.
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > kSize)
        m_files.removeLast();
}

void RecentFileList::remove(const QString& path)
{
    m_files.removeAll(path);
}
