#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

/**
 * Watches the document's file for changes made by other programs. It knows the
 * file as it was last read or written here; a change that leaves the file so
 * (the program's own save) is no change.
 */
class DiskFileWatch : public QObject
{
    Q_OBJECT

public:
    explicit DiskFileWatch(QObject* parent = nullptr);

    /** Watches path (nothing when empty); the file as it is now is the known one. */
    void watch(const QString& path);
    /** The file as it is now becomes the known one (after reading or writing it here). */
    void acceptCurrent();
    /** True when the file exists and is not the one last read or written here. */
    bool changedSinceKnown() const;
    /** Looks at the file again now, and reports what is new since the last report. */
    void check();

signals:
    void changedOnDisk();
    void removedFromDisk();

private:
    struct Stamp
    {
        bool exists = false;
        qint64 size = 0;
        qint64 modifiedNs = 0;
        quint64 inode = 0;
        quint64 device = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp stampOf(const QString& path);
    void rewatch();

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QString m_path;
    Stamp m_known;
    Stamp m_reported; // the state last reported, so that one change is told once
};
