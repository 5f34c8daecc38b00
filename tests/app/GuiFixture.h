/*
 * Gives each GUI test a started application whose profile lives in a temporary directory, with
 * message boxes and file dialogs answered through hooks instead of being shown. SetUp installs
 * both hooks before any test code runs. TearDown shuts the application down if it still has a
 * core, then clears the hooks. Tests call start to run InitInstance with that profile, then reach
 * the frame, view, document and core through the accessors, which need a started application.
 */
#pragma once

#include "frame/CMainFrame.h"
#include "app/CTersaApp.h"
#include "doc/CTersaDoc.h"
#include "doc/CTersaView.h"
#include "common/FileDialog.h"
#include "common/Messages.h"
#include "support/ModalDialog.h"
#include "Profile.h"
#include "TersaCore.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

/**
 * A started program with its own profile. Message boxes are answered from a
 * queue (Ok, or the default button the test chose) and recorded by id; file
 * dialogs likewise take the next queued path (Cancel when the queue is empty)
 * and record what they were asked to show.
 */
class GuiFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        /* If the temporary directory could not be created, the test stops here, before any hook is
           installed. */
        ASSERT_TRUE(m_dir.isValid());
        Messages::setHook(
            [this](int id, QMessageBox::Icon icon, QMessageBox::StandardButtons buttons, const QString& text) {
                m_messages.push_back(id);
                m_icons.push_back(icon);
                m_texts.push_back(text);
                if (!m_answers.empty()) {
                    const QMessageBox::StandardButton answer = m_answers.front();
                    m_answers.pop_front();
                    return answer;
                }
                /* With an empty queue, a box offering Ok gets Ok and any other gets No. For
                   example, a Yes|No box returns No, while an Ok|Cancel box returns Ok. */
                return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : QMessageBox::No;
            });
        FileDialog::setHook([this](const FileDialog::Request& request) {
            m_fileRequests.push_back(request);
            if (m_fileAnswers.empty())
                return QString();
            const QString answer = m_fileAnswers.front();
            m_fileAnswers.pop_front();
            return answer;
        });
    }

    void TearDown() override
    {
        /* ExitInstance runs only while the application still has a core. The hooks are cleared
           after it, so message boxes raised during the exit are still recorded. */
        if (app()->core())
            app()->ExitInstance();
        Messages::setHook({});
        FileDialog::setHook({});
    }

    static CTersaApp* app() { return static_cast<CTersaApp*>(QCoreApplication::instance()); }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("Tersa.ini")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    bool start(const QStringList& files = {})
    {
        /* The program name is prepended so that the files follow it as command-line arguments do.
           Each start gets a new Profile on Tersa.ini in the temporary directory. */
        return app()->InitInstance(QStringList{QStringLiteral("tersa")} + files, std::make_unique<Profile>(iniPath()));
    }
    void exit() { app()->ExitInstance(); }

    CMainFrame* frame() const { return app()->mainFrame(); }
    CTersaView* view() const { return frame()->view(); }
    CTersaDoc* doc() const { return frame()->document(); }
    TersaCore& core() const { return *app()->core(); }
    /* Returns null when no child action has that object name, which some tests check with
       ASSERT_NE before triggering. */
    QAction* action(const char* name) const { return frame()->findChild<QAction*>(QString::fromLatin1(name)); }

    QByteArray writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        /* A failed open is recorded as a failure without stopping the test. The bytes are returned
           either way, so callers can compare against them later. */
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return bytes;
    }
    QByteArray readFile(const QString& name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void setTasks(int forward, int reconstruct, int replace)
    {
        /* The arguments set, in order, the stored forward-characters, reconstruct and mass-replace
           tasks. The tests pass 1 for on and 0 for off. */
        core().settings().m_bLastCleanForwardChars = forward;
        core().settings().m_bLastCleanReconstruct = reconstruct;
        core().settings().m_bLastCleanMassReplace = replace;
    }

    void setText(const QByteArray& utf8)
    {
        view()->ReplaceWholeText(utf8);
        /* The flag is cleared after the replacement, so the test starts from an unmodified
           document holding exactly these bytes. */
        doc()->SetModifiedFlag(false);
    }

    QTemporaryDir m_dir;
    /* m_messages, m_icons and m_texts each get one entry per message box, in the same order, so
       index i in each describes the same box. */
    std::vector<int> m_messages;
    std::vector<QMessageBox::Icon> m_icons;
    std::vector<QString> m_texts;
    std::deque<QMessageBox::StandardButton> m_answers;
    /* Every file dialog request is kept, cancelled ones included, so tests can count dialogs and
       inspect the proposed file, mode and filters. */
    std::vector<FileDialog::Request> m_fileRequests;
    std::deque<QString> m_fileAnswers;
};
