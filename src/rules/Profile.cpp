#include "Profile.h"

#include "Cp1252.h"

#include <QFileInfo>

#include <limits>

namespace {

QString keyPath(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

QString fromCp1252(const std::string& bytes)
{
    return QString::fromStdU32String(tersa::cp1252ToU32(bytes));
}

std::string toCp1252(const QString& text)
{
    return tersa::u32ToCp1252(text.toStdU32String());
}

} // namespace

Profile::Profile()
    : m_settings(
        std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, kOrganization, kApplication))
{
    // The profile is the user's alone: no organisation-wide or system-wide fallbacks.
    m_settings->setFallbacksEnabled(false);
}

Profile::Profile(const QString& iniFile)
    : m_settings(std::make_unique<QSettings>(iniFile, QSettings::IniFormat))
{
    m_settings->setFallbacksEnabled(false);
}

Profile::~Profile() = default;

int Profile::GetProfileInt(const QString& section, const QString& key, int defaultValue) const
{
    return readInt(section, key).value_or(defaultValue);
}

std::optional<int> Profile::readInt(const QString& section, const QString& key) const
{
    const QVariant value = m_settings->value(keyPath(section, key));
    if (!value.isValid())
        return std::nullopt;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // A 32-bit store holds values up to 0xFFFFFFFF; read them back as the signed value they were.
    if (!ok || number < std::numeric_limits<qint32>::min() || number > std::numeric_limits<quint32>::max())
        return std::nullopt;
    return static_cast<qint32>(static_cast<quint32>(number));
}

bool Profile::contains(const QString& section, const QString& key) const
{
    return m_settings->contains(keyPath(section, key));
}

std::optional<QString> Profile::readText(const QString& section, const QString& key) const
{
    const QVariant value = m_settings->value(keyPath(section, key));
    if (!value.isValid())
        return std::nullopt;
    // An INI value with unquoted commas reads as a list; take it back as one string.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}

std::string Profile::GetProfileString(const QString& section, const QString& key, const std::string& defaultValue) const
{
    const std::optional<QString> text = readText(section, key);
    return text ? toCp1252(*text) : defaultValue;
}

std::string Profile::GetProfileUtf8(const QString& section, const QString& key, const std::string& defaultValue) const
{
    const std::optional<QString> text = readText(section, key);
    return text ? text->toStdString() : defaultValue;
}

void Profile::WriteProfileInt(const QString& section, const QString& key, int value)
{
    m_settings->setValue(keyPath(section, key), value);
}

void Profile::WriteProfileString(const QString& section, const QString& key, const std::string& value)
{
    m_settings->setValue(keyPath(section, key), fromCp1252(value));
}

void Profile::WriteProfileUtf8(const QString& section, const QString& key, const std::string& utf8)
{
    m_settings->setValue(keyPath(section, key), QString::fromStdString(utf8));
}

void Profile::DeleteProfileSection(const QString& section)
{
    m_settings->remove(section);
}

QStringList Profile::sectionKeys(const QString& section) const
{
    m_settings->beginGroup(section);
    const QStringList keys = m_settings->childKeys();
    m_settings->endGroup();
    return keys;
}

bool Profile::sync()
{
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString Profile::fileName() const
{
    return m_settings->fileName();
}

QString Profile::readProblem() const
{
    const QString name = fileName();
    if (name.isEmpty())
        return {};
    const QFileInfo info(name);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return QStringLiteral("it is not a regular file");
    if (!info.isReadable())
        return QStringLiteral("it cannot be opened for reading");
    if (m_settings->status() != QSettings::NoError)
        return QStringLiteral("its contents are not a valid profile");
    return {};
}
