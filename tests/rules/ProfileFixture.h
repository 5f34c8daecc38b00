#pragma once

#include "Profile.h"
#include "TersaCore.h"

#include <QFile>
#include <QMap>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

/** Every test gets its own INI profile in a temporary folder. */
class ProfileFixture : public ::testing::Test
{
protected:
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Tersa.ini")); }

    /** Writes a hand-made profile; the section "General" must be written "[%General]". */
    void writeIni(const std::string& text)
    {
        QFile file(iniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    /** A started core: settings and lists loaded as the program's start does. */
    TersaCore& start()
    {
        m_profile = std::make_unique<Profile>(iniPath());
        m_core = std::make_unique<TersaCore>(*m_profile);
        m_core->LoadSettings();
        return *m_core;
    }

    /** Ends the run as the program's exit does, writing everything to the file. */
    void exit()
    {
        m_core->SaveSettings();
        m_core.reset();
        m_profile.reset();
    }

    /** The values of one section as stored in the file (after a sync). */
    QMap<QString, QString> section(const QString& name)
    {
        if (m_profile)
            m_profile->sync();
        QSettings stored(iniPath(), QSettings::IniFormat);
        stored.beginGroup(name);
        QMap<QString, QString> values;
        for (const QString& key : stored.childKeys())
            values.insert(key, stored.value(key).toString());
        return values;
    }

    template <class Item>
    static std::vector<std::string> keysOf(const RuleMap<Item>& map)
    {
        std::vector<std::string> keys;
        for (const auto& entry : map)
            keys.push_back(entry.key);
        return keys;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<TersaCore> m_core;
};
