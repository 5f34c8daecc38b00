// Loading a profile whose replacement list holds many entries, as the editor's
// start and tersa-clean do. For each size it prints, measured in the same run:
// QSettings alone reading every value of the file; the load reading key by key
// through QSettings ("before"); the load reading each list's section in one
// pass ("after"); after / before; and the time per entry, which a linear load
// keeps flat as sizes grow. Times are the process's CPU time, so a busy machine
// skews them less.
//
//   profile-load-bench [ENTRIES...]     (default: 25000 100000 200000)

#include "Profile.h"
#include "TersaCore.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void writeProfile(const QString& fileName, int entries)
{
    std::string text = "[%General]\nReplacementCharactersVersion=1\n[ReplacementStrings]\n";
    text += "EntryCount=" + std::to_string(entries) + "\n";
    for (int i = 0; i < entries; ++i) {
        const std::string n = std::to_string(i);
        text += "Search" + n + "=word" + n + "\nReplace" + n + "=other" + n + "\nDefault" + n + "=0\n";
    }
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(fileName));
        std::exit(1);
    }
}

double readAllValues(const QString& fileName)
{
    const double start = cpuSeconds();
    QSettings settings(fileName, QSettings::IniFormat);
    qsizetype total = 0;
    for (const QString& key : settings.allKeys())
        total += settings.value(key).toString().size();
    const double seconds = cpuSeconds() - start;
    if (total == 0)
        std::fprintf(stderr, "the profile read empty\n");
    return seconds;
}

double loadProfile(const QString& fileName, int entries, bool onePass)
{
    const double start = cpuSeconds();
    Profile profile(fileName);
    profile.setSectionReads(onePass);
    TersaCore core(profile, ProfileStore::Access::ReadOnly);
    core.LoadSettings();
    const double seconds = cpuSeconds() - start;
    if (core.m_mapReplacementStrings.GetCount() != entries)
        std::fprintf(stderr, "loaded %d of %d entries\n", core.m_mapReplacementStrings.GetCount(), entries);
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty())
        sizes = {25000, 100000, 200000};

    QTemporaryDir dir;
    std::printf("%10s %12s %12s %14s %8s %14s\n", "entries", "QSettings s", "before: load", "after: load", "ratio",
                "us/entry");
    for (int entries : sizes) {
        const QString fileName = dir.filePath(QStringLiteral("profile-%1.ini").arg(entries));
        writeProfile(fileName, entries);
        // Each read gets a file of its own: QSettings keeps what it parsed for as long as the file is unchanged.
        const double before = loadProfile(fileName, entries, false);
        writeProfile(fileName + QStringLiteral(".2"), entries);
        const double after = loadProfile(fileName + QStringLiteral(".2"), entries, true);
        writeProfile(fileName + QStringLiteral(".3"), entries);
        const double baseline = readAllValues(fileName + QStringLiteral(".3"));
        std::printf("%10d %12.3f %12.3f %14.3f %8.2f %14.2f\n", entries, baseline, before, after, after / before,
                    after * 1e6 / entries);
    }
    return 0;
}
