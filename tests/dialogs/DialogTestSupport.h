#pragma once

#include "common/Help.h"
#include "common/Messages.h"
#include "support/ModalDialog.h"
#include "Profile.h"
#include "TersaCore.h"

#include <QApplication>
#include <QDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

/** Records every message and answers it with the next queued answer (Yes when none). */
struct MessageRecorder
{
    struct Shown
    {
        int id;
        QString text;
    };
    std::vector<Shown> shown;
    std::vector<QMessageBox::StandardButton> answers;

    MessageRecorder()
    {
        Messages::setHook([this](int id, QMessageBox::Icon, QMessageBox::StandardButtons, const QString& text) {
            shown.push_back({id, text});
            if (answers.empty())
                return QMessageBox::Yes;
            const QMessageBox::StandardButton answer = answers.front();
            answers.erase(answers.begin());
            return answer;
        });
    }
    ~MessageRecorder() { Messages::setHook({}); }
    std::vector<int> ids() const
    {
        std::vector<int> all;
        for (const Shown& s : shown)
            all.push_back(s.id);
        return all;
    }
};

/** Types @p text key by key; unlike QTest::keyClicks it takes any Unicode text. */
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(widget, ch.toLatin1());
        } else {
            QTest::sendKeyEvent(QTest::Press, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

/** Records the help contexts asked for while it lives. */
struct HelpRecorder
{
    std::vector<int> contexts;
    HelpRecorder()
    {
        Help::setHandler([this](QWidget*, int context) { contexts.push_back(context); });
    }
    ~HelpRecorder() { Help::setHandler({}); }
};

/** A core with the built-in lists, over its own profile in a temporary folder. */
struct CoreFixture : ::testing::Test
{
    QTemporaryDir dir;
    std::unique_ptr<Profile> profile;
    std::unique_ptr<TersaCore> core;
    MessageRecorder messages;

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        profile = std::make_unique<Profile>(dir.filePath("Tersa.ini"));
        core = std::make_unique<TersaCore>(*profile);
        core->LoadSettings();
    }
};
