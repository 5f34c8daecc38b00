/*
 * Drives the editor window through real key, drop and menu events and checks what a user would
 * see: the text, the title's change mark, the status bar panes and the windows that open.
 * EditorTest::SetUp gives each test a started, shown and exposed frame with empty text and the
 * focus in the view, so key clicks land in the text widget. Tests set m_answers before an action
 * that asks a question and then compare m_messages with the question ids they expect. One test
 * clears the message hook so that the real message box appears.
 */
#include "GuiFixture.h"

#include "app/HelpWindow.h"
#include "doc/TextFinder.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QUrl>

#include <map>

// The editor as a user drives it: real key events on the shown window.
class EditorTest : public GuiFixture
{
protected:
    // The order matters: the fixture has to start the app before frame() exists, and the window
    // has to be exposed before keys are sent, so that the events reach a shown widget the way a
    // user's keys would.
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
        frame()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame()));
        setText(QByteArray());
        view()->setFocus();
    }

    // Sends one press and release to the view, so shortcuts resolve as they would for a real key.
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) { QTest::keyClick(view(), key, modifiers); }

    // Reads the status bar label found by its object name.
    QString positionPane() const { return frame()->findChild<QLabel*>(QStringLiteral("positionPane"))->text(); }
};

TEST_F(EditorTest, ChordsThatAreNoCommandInsertNothing)
{
    // Alt and Ctrl chords that have no command bound to them. Each one must leave the empty text
    // empty instead of typing its letter.
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } chords[] = {
        {Qt::Key_N, Qt::AltModifier},
        {Qt::Key_Q, Qt::AltModifier},
        {Qt::Key_Z, Qt::AltModifier},
        {Qt::Key_1, Qt::AltModifier},
        {Qt::Key_Period, Qt::AltModifier},
        {Qt::Key_Equal, Qt::ControlModifier},
        {Qt::Key_Semicolon, Qt::ControlModifier},
        {Qt::Key_1, Qt::ControlModifier},
        {Qt::Key_K, Qt::ControlModifier | Qt::AltModifier},
    };
    for (const auto& chord : chords) {
        key(chord.key, chord.modifiers);
        // The streamed key sequence names the chord that failed.
        EXPECT_EQ(view()->utf8Text(), QByteArray())
            << QKeySequence(chord.key | chord.modifiers).toString().toStdString();
    }
    // Typing still types, and the widget's own chords still move the cursor.
    QTest::keyClicks(view(), QStringLiteral("ab cd"));
    // Ctrl+Left moves from after "cd" to its start at offset 3, so the X lands between "ab " and
    // "cd".
    key(Qt::Key_Left, Qt::ControlModifier);
    QTest::keyClicks(view(), QStringLiteral("X"));
    EXPECT_EQ(view()->utf8Text(), QByteArray("ab Xcd"));
}

TEST_F(EditorTest, TitleMarksChangesAndUndoBackToTheSavedTextClearsTheMark)
{
    writeFile(QStringLiteral("mail.txt"), "Hello\n");
    ASSERT_TRUE(frame()->OpenDocumentFile(path(QStringLiteral("mail.txt"))));
    // Qt puts the modified mark where the [*] placeholder sits, and isWindowModified decides
    // whether the mark is shown.
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("mail.txt[*] - Tersa"));
    EXPECT_FALSE(frame()->isWindowModified());

    key(Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(view(), QStringLiteral("xy"));
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_TRUE(frame()->isWindowModified());
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view()->utf8Text(), QByteArray("Hello\n"));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_FALSE(frame()->isWindowModified());

    key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(view()->utf8Text(), QByteArray("Hello\nxy"));
    EXPECT_TRUE(frame()->isWindowModified());
    ASSERT_TRUE(doc()->DoFileSave());
    EXPECT_FALSE(frame()->isWindowModified());
    // After the save, Return makes one new change. One undo must land exactly on the saved state,
    // and a second undo goes past it. So the modified state follows the position in the undo
    // history relative to the save.
    key(Qt::Key_Return);
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(doc()->IsModified()) << "back at the text just saved";
    key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(view()->utf8Text(), QByteArray("Hello\n"));
    EXPECT_TRUE(doc()->IsModified()) << "older than the saved text";
    // Ctrl+Shift+Z redoes forward to the saved point, so the document is clean again.
    key(Qt::Key_Z, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(doc()->IsModified());
}

TEST_F(EditorTest, ADiscardQuestionDefaultsToNo)
{
    writeFile(QStringLiteral("mail.txt"), "Hello\n");
    ASSERT_TRUE(frame()->OpenDocumentFile(path(QStringLiteral("mail.txt"))));
    QTest::keyClicks(view(), QStringLiteral("changes"));
    Messages::setHook({}); // the real message box
    bool asked = false;
    // The handler runs when the box opens. Return presses the default button, so the typed changes
    // survive only if No is the default.
    onNextModal([&](QDialog* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        asked = true;
        EXPECT_EQ(box->defaultButton(), static_cast<QPushButton*>(box->button(QMessageBox::No)));
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Reopening would drop the typed word. Answering No makes it return false and keeps that word
    // at the start, where the cursor was after opening.
    EXPECT_FALSE(doc()->ReopenWithEncoding(TextEncoding::Utf8));
    EXPECT_TRUE(asked);
    EXPECT_EQ(view()->utf8Text(), QByteArray("changesHello\n"));
}

TEST_F(EditorTest, EveryMenuItemHasAMnemonicAndNoTwoCommandsShareAKey)
{
    // Walks submenus recursively. "&&" is an escaped literal ampersand, so it is removed before
    // looking for the single & that marks the mnemonic.
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* item : menu->actions()) {
            if (item->isSeparator())
                continue;
            QString text = item->text();
            EXPECT_TRUE(text.remove(QStringLiteral("&&")).contains(QLatin1Char('&')))
                << menu->title().toStdString() << " > " << item->text().toStdString();
            if (item->menu())
                walk(item->menu());
        }
    };
    for (QAction* top : frame()->menuBar()->actions())
        walk(top->menu());

    // Maps each shortcut's text to the first command that claimed it. On a duplicate, emplace
    // leaves the entry alone and returns it, so the message can name both commands.
    std::map<QString, QString> owner;
    for (QAction* command : frame()->findChildren<QAction*>()) {
        for (const QKeySequence& shortcut : command->shortcuts()) {
            const QString name = shortcut.toString();
            const auto [at, added] = owner.emplace(name, command->objectName());
            EXPECT_TRUE(added) << name.toStdString() << ": " << at->second.toStdString() << " and "
                               << command->objectName().toStdString();
            // A menu shortcut must also be free in the text widget's own key map.
            EXPECT_FALSE(view()->editorCommandBound(shortcut)) << name.toStdString() << " also acts in the text";
        }
    }

    // The classic keys and the ones users of other editors reach for.
    const struct
    {
        const char* action;
        QKeySequence key;
    } keys[] = {
        {"actionEditFind", QKeySequence(Qt::Key_F3)},
        {"actionEditFind", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"actionEditRepeat", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {"actionEditReplace", QKeySequence(Qt::CTRL | Qt::Key_F3)},
        {"actionEditReplace", QKeySequence(Qt::CTRL | Qt::Key_H)},
        {"actionFileSaveAs", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
        {"actionAppExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
        {"actionEditRedo", QKeySequence(Qt::CTRL | Qt::Key_Y)},
        {"actionEditRedo", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
    };
    // operator[] inserts an empty name for a key that no command owns, so a missing shortcut fails
    // with an empty owner.
    for (const auto& k : keys)
        EXPECT_EQ(owner[k.key.toString()], QString::fromLatin1(k.action)) << k.key.toString().toStdString();
}

TEST_F(EditorTest, FindAndReplaceKeysOpenTheirWindowsFromTheText)
{
    setText("some text");
    const struct
    {
        QKeySequence key;
        const char* window;
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_F), "findDialog"},
        {QKeySequence(Qt::CTRL | Qt::Key_H), "replaceDialog"},
    };
    for (const auto& c : cases) {
        // The focus goes back to the view on each round because the previous dialog may have taken
        // it, and the key has to act from the text.
        view()->setFocus();
        QTest::keySequence(view(), c.key);
        auto* window = frame()->findChild<QWidget*>(QString::fromLatin1(c.window));
        ASSERT_NE(window, nullptr) << c.window;
        EXPECT_TRUE(window->isVisible()) << c.window;
        window->close();
    }
    // Neither key typed anything into the text.
    EXPECT_EQ(view()->utf8Text(), QByteArray("some text"));
}

TEST_F(EditorTest, AFileDroppedOnTheTextOpensAfterTheSaveQuestion)
{
    writeFile(QStringLiteral("dropped.txt"), "dropped text\n");
    setText("mine");
    doc()->SetModifiedFlag(true);
    // Each call builds a fresh QMimeData and fresh events. The enter event has to be accepted
    // before the drop, as in a real drag.
    auto drop = [&] {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path(QStringLiteral("dropped.txt")))});
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent dropped(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &dropped);
    };
    // Cancel at the save question stops the drop: exactly one IdsAskToSave is asked and the text
    // stays the same.
    m_answers = {QMessageBox::Cancel};
    drop();
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsAskToSave});
    EXPECT_EQ(view()->utf8Text(), QByteArray("mine"));

    // No discards "mine" and opens the dropped file, unmodified and titled with its file name.
    m_answers = {QMessageBox::No};
    drop();
    EXPECT_EQ(view()->utf8Text(), QByteArray("dropped text\n"));
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("dropped.txt"));
    EXPECT_FALSE(doc()->IsModified());
}

TEST_F(EditorTest, StatusBarShowsLineAndColumnAndWhenFindFindsNothing)
{
    setText("ab\ncd\xC3\xA9!");
    // The widget reports the cursor when it next updates the screen.
    view()->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 7UL); // before '!', after a two-byte character
    // Waits up to 3000 ms because the pane only changes on the next screen update.
    EXPECT_TRUE(QTest::qWaitFor([&] { return positionPane() == QStringLiteral("Ln 2, Col 4"); }, 3000))
        << positionPane().toStdString();
    key(Qt::Key_Home, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return positionPane() == QStringLiteral("Ln 1, Col 1"); }, 3000))
        << positionPane().toStdString();

    FindOptions options;
    options.what = QStringLiteral("zebra");
    // A failed find reports itself through the status bar's temporary message.
    EXPECT_FALSE(view()->finder().FindText(options));
    EXPECT_EQ(frame()->statusBar()->currentMessage(), QStringLiteral("\"zebra\" not found"));
}

TEST_F(EditorTest, EscapeClosesTheHelpWindow)
{
    action("actionHelp")->trigger();
    HelpWindow* help = app()->helpWindow();
    ASSERT_NE(help, nullptr);
    ASSERT_TRUE(help->isVisible());
    // Escape goes to the browser inside the window, so the help window has to react to a key
    // pressed in its child.
    QTest::keyClick(help->findChild<QWidget*>(QStringLiteral("helpBrowser")), Qt::Key_Escape);
    EXPECT_FALSE(help->isVisible());
}
