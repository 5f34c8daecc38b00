#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>

/**
 * The application profile: integer and string values in named sections.
 * Strings are Windows-1252 bytes in memory and their Unicode equivalent in the
 * store, so the profile stays readable and editable as text.
 */
class Profile
{
public:
    static constexpr const char* kOrganization = "~Quorvel Software";
    static constexpr const char* kApplication = "Tersa";

    /** The user's profile, shared with the editor. */
    Profile();
    /** An INI file; an empty name gives a profile that lives in memory only. */
    explicit Profile(const QString& iniFile);
    ~Profile();
    Profile(const Profile&) = delete;
    Profile& operator=(const Profile&) = delete;

    /** The stored integer, or `defaultValue` when it is missing or not a number. */
    int GetProfileInt(const QString& section, const QString& key, int defaultValue) const;
    /** The stored integer; none when it is missing or not a 32-bit number. */
    std::optional<int> readInt(const QString& section, const QString& key) const;
    bool contains(const QString& section, const QString& key) const;
    /** The stored string as Windows-1252; characters it cannot hold become '?'. */
    std::string GetProfileString(const QString& section, const QString& key, const std::string& defaultValue) const;
    /** The stored string as UTF-8, every character kept. */
    std::string GetProfileUtf8(const QString& section, const QString& key, const std::string& defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& key, int value);
    void WriteProfileString(const QString& section, const QString& key, const std::string& value);
    /** Stores UTF-8 text as the string it is. */
    void WriteProfileUtf8(const QString& section, const QString& key, const std::string& utf8);
    void DeleteProfileSection(const QString& section);

    /** Names of the values stored in a section. */
    QStringList sectionKeys(const QString& section) const;
    /** Writes pending changes to the store; false when they could not be written. */
    bool sync();

    /** The file the profile lives in; empty for one in memory. */
    QString fileName() const;
    /** Why the stored profile could not be read, in words for the user; empty when it could. */
    QString readProblem() const;

    /** The store itself, for values that are not rule lists or settings (window placement, recent files). */
    QSettings& settings() { return *m_settings; }
    const QSettings& settings() const { return *m_settings; }

private:
    /** The stored string; none when it is missing. */
    std::optional<QString> readText(const QString& section, const QString& key) const;

    std::unique_ptr<QSettings> m_settings;
};
