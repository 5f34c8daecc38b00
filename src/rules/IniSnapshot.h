#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

/**
 * One section of an INI file read the way QSettings reads it (the same
 * sections, keys, escapes, comments and string lists), in one linear pass and
 * in file order. QSettings keeps every key in a sorted map and parses a whole
 * section at its first lookup, so reading a list of many thousands of entries
 * key by key costs it a tree walk of string compares per value; here the
 * section comes whole, ready to be indexed by its caller.
 *
 * What this reader does not follow exactly it leaves to QSettings: a file
 * whose section or key names hold a '/' or '\\' (they nest groups) or an
 * escape it cannot judge, and a section with a value starting with '@' (a
 * typed value), give no result.
 */
class IniSnapshot
{
public:
    struct Value
    {
        QString key;
        QVariant value; // a QString, or a QStringList for a value with commas outside quotes
    };

    /** The values stored in `section` of the file, in file order (a later one of the same key wins). */
    static std::optional<std::vector<Value>> readSection(const QString& fileName, const QString& section);
    /** The same for INI text in memory. */
    static std::optional<std::vector<Value>> parseSection(QByteArray data, const QString& wanted);
};
