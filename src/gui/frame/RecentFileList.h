#pragma once

#include <QStringList>

class QSettings;

/** The most recently used files, newest first, kept in "Recent File List". */
class RecentFileList
{
public:
    static constexpr int kSize = 6;

    void load(QSettings& settings);
    void save(QSettings& settings) const;
    void add(const QString& path);
    void remove(const QString& path);
    const QStringList& files() const { return m_files; }

private:
    QStringList m_files;
};
