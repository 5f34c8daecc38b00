/*
 * Tests of the document and its main window, each driving doc(), frame() and view() through
 * GuiFixture and checking the message ids, texts and icons it records in m_messages, m_texts and
 * m_icons. m_answers supplies the buttons given to questions, and m_fileAnswers supplies the files
 * chosen in file dialogs, whose requests are kept in m_fileRequests. The cases cover byte-exact
 * open and save, the large-file question and the 2 GB limit, failed saves, Windows-1252 limits,
 * the recent file list and its ini, command-line arguments, the file dialogs, and sending mail
 * through an xdg-email found on PATH.
 */
#include "GuiFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

#include <sys/stat.h>

namespace {

// Every kind of line break, a NUL and bytes from 0x80 to 0xFF.
QByteArray awkwardBytes()
{
    // The trailing "\n\r\r\n" mixes the break kinds in one run, so any normalising of line ends on
    // load or save would change the bytes.
    QByteArray bytes("CRLF\r\nlone CR\rlone LF\nmixed\n\r\r\n");
    // Appended as a single char because a literal with an embedded NUL would be cut short there by
    // the const char* overload.
    bytes.append('\0');
    bytes.append("after NUL ");
    // All 128 high bytes from 0x80 to 0xFF inclusive; the cast is needed because they lie outside
    // the range of a signed char.
    for (int b = 0x80; b <= 0xFF; ++b)
        bytes.append(static_cast<char>(b));
    // The last line has no break, so a break added on save would show up as a difference.
    bytes.append("\r\nno break at the end");
    return bytes;
}

} // namespace

// Each test begins with a started application; if start() fails, the ASSERT in SetUp stops the
// test before its body runs.
class DocumentTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
    }
};

TEST_F(DocumentTest, OpenAndSaveUnchangedGiveTheSameBytes)
{
    const QByteArray bytes = writeFile(QStringLiteral("mail.txt"), awkwardBytes());
    // Loading leaves the document unmodified and the window unmarked, and it gives no undo step.
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("mail.txt"))));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("mail.txt"));
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("mail.txt[*] - Tersa"));
    EXPECT_FALSE(frame()->isWindowModified());
    EXPECT_FALSE(view()->isUndoAvailable());

    // Saving to a new name and then over the original must both reproduce the exact bytes, without
    // any message.
    ASSERT_TRUE(doc()->OnSaveDocument(path(QStringLiteral("copy.txt"))));
    EXPECT_EQ(readFile(QStringLiteral("copy.txt")), bytes);
    ASSERT_TRUE(doc()->OnSaveDocument(path(QStringLiteral("mail.txt"))));
    EXPECT_EQ(readFile(QStringLiteral("mail.txt")), bytes);
    EXPECT_TRUE(m_messages.empty());
}

// 32767 bytes opens without a question, while 32768, one byte more, asks with IdsLargeFile as a
// Question icon.
TEST_F(DocumentTest, LargeFileQuestionCountsBytes)
{
    setText("current text");
    doc()->SetModifiedFlag(true);
    writeFile(QStringLiteral("fits.txt"), QByteArray(32767, 'a'));
    // The document is marked modified, yet a direct OnOpenDocument shows no message at all.
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("fits.txt"))));
    EXPECT_TRUE(m_messages.empty());

    setText("current text");
    writeFile(QStringLiteral("large.txt"), QByteArray(32768, 'b'));
    m_answers = {QMessageBox::No};
    // Answering No refuses the open, and both the text in the view and the title stay those of
    // fits.txt.
    EXPECT_FALSE(doc()->OnOpenDocument(path(QStringLiteral("large.txt"))));
    ASSERT_EQ(m_messages, std::vector<int>{Messages::IdsLargeFile});
    EXPECT_EQ(m_icons[0], QMessageBox::Question);
    EXPECT_TRUE(m_texts[0].startsWith(QStringLiteral("The file you are about to open has more than 32767 bytes.")));
    EXPECT_EQ(view()->utf8Text(), QByteArray("current text"));
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("fits.txt"));

    m_answers = {QMessageBox::Yes};
    EXPECT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("large.txt"))));
    EXPECT_EQ(view()->textLength(), 32768);
}

TEST_F(DocumentTest, FilesOfAMegabyteAndMoreOpenAfterYesAndSaveUnchanged)
{
    // Numbered lines with bytes 0x93 and 0x94 and CRLF ends are appended until the total reaches
    // at least 3 MiB, so the file spans several megabytes.
    QByteArray big;
    for (int i = 0; big.size() < 3 * 1048576; ++i)
        big += QByteArray::number(i) + " > quoted \x93line\x94\r\n";
    writeFile(QStringLiteral("big.txt"), big);
    m_answers = {QMessageBox::Yes};
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("big.txt"))));
    // Only the one large-file question appears, with no further message for the larger size.
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsLargeFile});
    ASSERT_TRUE(doc()->OnSaveDocument(path(QStringLiteral("copy.txt"))));
    EXPECT_EQ(readFile(QStringLiteral("copy.txt")), big);
}

TEST_F(DocumentTest, AFileTooLargeToHoldIsRefusedByNameWithoutReadingIt)
{
    setText("current text");
    {
        // Sparse: 3 GB on paper, nothing on the disk.
        QFile huge(path(QStringLiteral("huge.txt")));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        ASSERT_TRUE(huge.resize(3LL * 1024 * 1024 * 1024));
    }
    m_answers = {QMessageBox::Yes};
    // Even with Yes to the large-file question, the open fails with IdsCannotOpen, whose text
    // names the file and the 2 GB limit.
    EXPECT_FALSE(doc()->OnOpenDocument(path(QStringLiteral("huge.txt"))));
    EXPECT_EQ(m_messages, (std::vector<int>{Messages::IdsLargeFile, Messages::IdsCannotOpen}));
    EXPECT_TRUE(m_texts[1].contains(QStringLiteral("huge.txt"))) << m_texts[1].toStdString();
    EXPECT_TRUE(m_texts[1].contains(QStringLiteral("2 GB")));
    EXPECT_EQ(view()->utf8Text(), QByteArray("current text"));
}

TEST_F(DocumentTest, NewGivesEmptyUnmodifiedTextAndSelectAllOnItSelectsNothing)
{
    setText("some text");
    doc()->SetModifiedFlag(true);
    // No answers IdsAskToSave and discards the modified text.
    m_answers = {QMessageBox::No}; // do not save the changes
    action("actionFileNew")->trigger();
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsAskToSave});
    EXPECT_EQ(view()->textLength(), 0);
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("Untitled"));

    // Select All on empty text must leave nothing selected.
    action("actionEditSelectAll")->trigger();
    EXPECT_FALSE(view()->hasSelectedText());
    setText("abc");
    action("actionEditSelectAll")->trigger();
    EXPECT_EQ(view()->selectedText(), QStringLiteral("abc"));
}

TEST_F(DocumentTest, FailedSaveKeepsTheOldFileAndTheDocumentModified)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(QStringLiteral("folder %s")));
    const QByteArray old = writeFile(QStringLiteral("folder %s/keep.txt"), "old contents");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("folder %s/keep.txt"))));
    view()->insert(QStringLiteral("new "));
    ASSERT_TRUE(doc()->IsModified());

    // The folder (its name a placeholder look-alike) goes away under the open document: the save cannot be made.
    ASSERT_TRUE(QDir(m_dir.path()).rename(QStringLiteral("folder %s"), QStringLiteral("moved")));
    EXPECT_FALSE(doc()->DoFileSave());
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsCannotSave});
    // The full native path, including the literal "%s", must appear unaltered in the message.
    EXPECT_TRUE(m_texts.back().contains(QDir::toNativeSeparators(path(QStringLiteral("folder %s/keep.txt")))))
        << m_texts.back().toStdString();
    // The old file is intact under the new folder name, and no second file is left beside it.
    EXPECT_EQ(readFile(QStringLiteral("moved/keep.txt")), old);
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_EQ(QDir(path(QStringLiteral("moved"))).entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

TEST_F(DocumentTest, CharactersWindows1252CannotHoldAreNotSavedAsQuestionMarks)
{
    writeFile(QStringLiteral("plain.txt"), "plain");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("plain.txt"))));
    // U+0416, a Cyrillic letter, has no byte in Windows-1252, so the save is refused with
    // IdsNotCp1252 and the file keeps "plain".
    view()->insert(QStringLiteral("\u0416"));
    EXPECT_FALSE(doc()->DoFileSave());
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsNotCp1252});
    EXPECT_EQ(readFile(QStringLiteral("plain.txt")), QByteArray("plain"));
}

TEST_F(DocumentTest, RecentFilesAreKeptNewestFirstAndSurviveARestart)
{
    // Seven files are opened, but the list holds six: File1 is the newest (f7), File6 is f2, there
    // is no File7, and f1 has dropped off.
    for (int i = 1; i <= 7; ++i) {
        const QString name = QStringLiteral("f%1.txt").arg(i);
        writeFile(name, "x");
        ASSERT_TRUE(frame()->OpenDocumentFile(path(name)));
    }
    // After exit() the list can be read from the ini at iniPath().
    exit();
    QSettings stored(iniPath(), QSettings::IniFormat);
    EXPECT_EQ(stored.value(QStringLiteral("Recent File List/File1")).toString(), path(QStringLiteral("f7.txt")));
    EXPECT_EQ(stored.value(QStringLiteral("Recent File List/File6")).toString(), path(QStringLiteral("f2.txt")));
    EXPECT_FALSE(stored.contains(QStringLiteral("Recent File List/File7")));

    // After a restart, the first recent-file action shows f7 again, with native separators.
    ASSERT_TRUE(start());
    QAction* first = action("actionRecentFile1");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->text().endsWith(QDir::toNativeSeparators(path(QStringLiteral("f7.txt")))));
}

using CommandLineTest = GuiFixture;

// CommandLineTest has no SetUp of its own, so each case starts the program itself with its
// argument and exits before the next one.
TEST_F(CommandLineTest, AFileArgumentThatCannotBeOpenedIsNamedWithItsReasonAndTheProgramStaysOpen)
{
    const struct
    {
        QString argument;
        Messages::Id message;
        QString reason;
    } cases[] = {
        {m_dir.path(), Messages::IdsCannotOpen, QStringLiteral("It is a folder, not a file.")},
        {path(QStringLiteral("no folder/new.txt")), Messages::IdsFileNotFound,
         QStringLiteral("The file does not exist.")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument.toStdString());
        // The records outlive each start, so they are cleared to check each case's single message.
        m_messages.clear();
        m_texts.clear();
        ASSERT_TRUE(start({c.argument}));
        ASSERT_EQ(m_messages, std::vector<int>{c.message});
        // The message names the argument as an absolute native path together with the reason, and
        // the window stays open on an Untitled document.
        EXPECT_TRUE(m_texts[0].contains(QDir::toNativeSeparators(QFileInfo(c.argument).absoluteFilePath())))
            << m_texts[0].toStdString();
        EXPECT_TRUE(m_texts[0].contains(c.reason)) << m_texts[0].toStdString();
        EXPECT_TRUE(frame()->isVisible());
        EXPECT_EQ(doc()->GetTitle(), QStringLiteral("Untitled"));
        exit();
    }
}

TEST_F(CommandLineTest, AFileNameThatDoesNotExistYetOpensEmptyAndCtrlSSavesThere)
{
    // A path that does not exist yet opens as empty, unmodified text under its name, with no
    // message, and the file is created only by the save.
    ASSERT_TRUE(start({path(QStringLiteral("new.txt"))}));
    EXPECT_TRUE(m_messages.empty());
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("new.txt[*] - Tersa"));
    EXPECT_EQ(view()->textLength(), 0);
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("new.txt"))));

    // Typed keys and Ctrl+S reach the view only once the window is exposed and the view has focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame()));
    view()->setFocus();
    QTest::keyClicks(view(), QStringLiteral("hello"));
    QTest::keyClick(view(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(readFile(QStringLiteral("new.txt")), QByteArray("hello"));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_TRUE(m_messages.empty());
}

// Runs without the fixture: InitInstance is called directly with a Profile in a temporary folder,
// and the current folder is changed so the bare name resolves.
TEST(StartFileTest, AFileNameMayStartWithADash)
{
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("-dash.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("dash");
    file.close();
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    auto* app = static_cast<CTersaApp*>(QCoreApplication::instance());
    // The name is tried both as a plain argument and after "--"; in both cases it must open as a
    // file.
    for (const QStringList& arguments : {QStringList{"tersa", "-dash.txt"}, QStringList{"tersa", "--", "-dash.txt"}}) {
        ASSERT_TRUE(app->InitInstance(arguments, std::make_unique<Profile>(dir.filePath(QStringLiteral("Tersa.ini")))));
        EXPECT_EQ(app->mainFrame()->document()->GetTitle(), QStringLiteral("-dash.txt"))
            << arguments.join(' ').toStdString();
        EXPECT_EQ(app->mainFrame()->view()->utf8Text(), QByteArray("dash"));
        // ExitInstance runs before the next InitInstance on the same application object.
        app->ExitInstance();
    }
    QDir::setCurrent(previous);
}

TEST_F(DocumentTest, AFailedOpenNamesTheFileAndTheReasonWhereKnown)
{
    setText("kept");
    const QString missing = path(QStringLiteral("missing.txt"));
    // A missing file gives IdsFileNotFound naming the path, while a folder gives IdsCannotOpen; in
    // both cases the text "kept" stays.
    EXPECT_FALSE(frame()->OpenDocumentFile(missing));
    ASSERT_EQ(m_messages, std::vector<int>{Messages::IdsFileNotFound});
    EXPECT_TRUE(m_texts.back().contains(QDir::toNativeSeparators(missing))) << m_texts.back().toStdString();

    // A folder exists but is no text file.
    EXPECT_FALSE(frame()->OpenDocumentFile(m_dir.path()));
    EXPECT_EQ(m_messages.back(), Messages::IdsCannotOpen);
    EXPECT_TRUE(m_texts.back().contains(QDir::toNativeSeparators(m_dir.path()))) << m_texts.back().toStdString();
    EXPECT_EQ(view()->utf8Text(), QByteArray("kept"));
}

TEST_F(DocumentTest, DevicesAndFifosAreRefusedBeforeReading)
{
    // /dev/zero used to be read until memory ran out; a FIFO blocked until a writer came.
    setText("kept");
    const QString fifo = path(QStringLiteral("fifo"));
    // A FIFO with no writer; opening it for reading would block, so it has to be refused first.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& file : {fifo, QStringLiteral("/dev/zero")}) {
        m_messages.clear();
        EXPECT_FALSE(frame()->OpenDocumentFile(file)) << file.toStdString();
        ASSERT_EQ(m_messages, std::vector<int>{Messages::IdsNotRegularFile});
        // The expected text is exact, with the path inserted as it was given.
        EXPECT_EQ(m_texts.back(),
                  QStringLiteral("Cannot open %1.\n\nIt is a device, a FIFO or a socket, not a file "
                                 "that can be edited.")
                      .arg(file));
        EXPECT_EQ(view()->utf8Text(), QByteArray("kept"));
    }
}

TEST_F(DocumentTest, AnAmpersandInARecentFileNameIsShownAsTyped)
{
    writeFile(QStringLiteral("Tom & Jerry.txt"), "text");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("Tom & Jerry.txt"))));
    QAction* first = action("actionRecentFile1");
    ASSERT_NE(first, nullptr);
    // In action text a single & marks a mnemonic, so the name must show a doubled && to display as
    // typed, after the "&1 " prefix.
    EXPECT_TRUE(first->text().endsWith(QStringLiteral("Tom && Jerry.txt"))) << first->text().toStdString();
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("&1 ")));
}

TEST_F(DocumentTest, OpenAndSaveDialogsOpenWideEnoughForTheirColumns)
{
    writeFile(QStringLiteral("a mail with a rather long name of the usual kind.txt"), "a");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("a mail with a rather long name of the usual kind.txt"))));
    // An empty hook lets the real dialogs appear, so their actual size is what gets checked.
    FileDialog::setHook({}); // the real dialogs, whose size is what is tested
    for (const char* command : {"actionFileOpen", "actionFileSaveAs"}) {
        int needed = 0, shown = 0;
        // withModal runs the first function and hands the modal widget that appears to the second,
        // where reject() closes it so the trigger returns.
        EXPECT_TRUE(withModal(
            [&] { action(command)->trigger(); },
            [&](QWidget* modal) {
                auto* list = modal->findChild<QTreeView*>(QStringLiteral("treeView"));
                ASSERT_NE(list, nullptr);
                // The folder is read in the background: wait for the long name to be listed.
                EXPECT_TRUE(QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }, 5000));
                // Column 0 is sized to fit the long name, and the other visible columns add their
                // size hints; the viewport must be at least as wide as that sum.
                list->resizeColumnToContents(0);
                for (int column = 0; column < list->header()->count(); ++column)
                    if (!list->header()->isSectionHidden(column))
                        needed += column == 0 ? list->columnWidth(0) : list->header()->sectionSizeHint(column);
                shown = list->viewport()->width();
                qobject_cast<QDialog*>(modal)->reject();
            }))
            << command;
        EXPECT_GE(shown, needed) << command;
    }
}

TEST_F(DocumentTest, OpenDialogStartsInTheFolderOfTheOpenDocumentAndOpensTheChoice)
{
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("mail"))));
    writeFile(QStringLiteral("mail/a.txt"), "a");
    writeFile(QStringLiteral("b.txt"), "bee");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("mail/a.txt"))));

    m_fileAnswers = {path(QStringLiteral("b.txt"))};
    action("actionFileOpen")->trigger();
    ASSERT_EQ(m_fileRequests.size(), 1U);
    EXPECT_EQ(m_fileRequests[0].mode, FileDialog::Mode::Open);
    // The dialog starts in the folder of the open document, and the chosen file then replaces the
    // document.
    EXPECT_EQ(m_fileRequests[0].directory, QFileInfo(path(QStringLiteral("mail"))).absoluteFilePath());
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("b.txt"));
    EXPECT_EQ(view()->utf8Text(), QByteArray("bee"));

    // Cancel keeps the document.
    action("actionFileOpen")->trigger();
    // The second request is recorded, but with nothing left in m_fileAnswers no file is chosen and
    // the document stays b.txt.
    EXPECT_EQ(m_fileRequests.size(), 2U);
    EXPECT_EQ(doc()->GetTitle(), QStringLiteral("b.txt"));
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentTest, SaveAsWritesTheChosenFileAndRenamesTheDocument)
{
    setText("cleaned text\n");
    doc()->SetModifiedFlag(true);
    const QString target = path(QStringLiteral("saved.txt"));
    m_fileAnswers = {target};
    action("actionFileSaveAs")->trigger();

    ASSERT_EQ(m_fileRequests.size(), 1U);
    EXPECT_EQ(m_fileRequests[0].mode, FileDialog::Mode::Save);
    // An untitled document proposes Untitled.txt, and once saved the document takes the chosen
    // path, title and first recent entry.
    EXPECT_EQ(m_fileRequests[0].selectedFile, QStringLiteral("Untitled.txt"));
    EXPECT_EQ(readFile(QStringLiteral("saved.txt")), QByteArray("cleaned text\n"));
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(doc()->GetPathName(), target);
    EXPECT_EQ(frame()->windowTitle(), QStringLiteral("saved.txt[*] - Tersa"));
    EXPECT_FALSE(frame()->isWindowModified());
    ASSERT_NE(action("actionRecentFile1"), nullptr);
    EXPECT_TRUE(action("actionRecentFile1")->text().endsWith(QStringLiteral("saved.txt")))
        << action("actionRecentFile1")->text().toStdString();

    // The next Save As proposes the current path.
    action("actionFileSaveAs")->trigger();
    ASSERT_EQ(m_fileRequests.size(), 2U);
    // The next Save As proposes the full current path instead of the untitled name.
    EXPECT_EQ(m_fileRequests[1].selectedFile, target);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentTest, CancelledSaveAsWritesNothingAndKeepsTheDocumentModified)
{
    setText("unsaved");
    doc()->SetModifiedFlag(true);
    const QString titleBefore = frame()->windowTitle();
    // With nothing in m_fileAnswers, the request is recorded but no file is chosen.
    action("actionFileSaveAs")->trigger();

    EXPECT_EQ(m_fileRequests.size(), 1U);
    // No .txt file was written, and the path, title and modified flag are unchanged.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral(".txt")).isEmpty());
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_TRUE(doc()->GetPathName().isEmpty());
    EXPECT_EQ(frame()->windowTitle(), titleBefore);
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentTest, SendHandsACopyNamedAfterTheDocumentToXdgEmailWithoutAShell)
{
    // A stand-in for xdg-email that records its arguments and the attachment.
    const QString bin = path(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QString record = path(QStringLiteral("record.txt"));
    QFile script(bin + QStringLiteral("/xdg-email"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write(
        QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1.args'\ncp \"$2\" '%1.tmp' && mv '%1.tmp' '%1'\n")
            .arg(record)
            .toUtf8());
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + oldPath);

    // A quote and $( ) in the name would break or run code if passed through a shell, so args[1]
    // must end with the name exactly as given.
    const QByteArray bytes = writeFile(QStringLiteral("it's $(odd) name.txt"), "line\r\n\x93quoted\x94\r\n");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("it's $(odd) name.txt"))));
    EXPECT_TRUE(action("actionFileSendMail")->isEnabled());
    action("actionFileSendMail")->trigger();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(record); }, 5000));
    qputenv("PATH", oldPath);

    // The attachment is a byte-exact copy of the file, including its CRLF ends and high bytes.
    EXPECT_EQ(readFile(QStringLiteral("record.txt")), bytes);
    const QList<QByteArray> args = readFile(QStringLiteral("record.txt.args")).split('\n');
    ASSERT_GE(args.size(), 2);
    EXPECT_EQ(args[0], QByteArray("--attach"));
    EXPECT_TRUE(args[1].endsWith("/it's $(odd) name.txt")) << args[1].toStdString();
    EXPECT_TRUE(m_messages.empty());
}

TEST_F(DocumentTest, SendSaysSoWhenNoMailProgramIsSetUpOrTheMailProgramFails)
{
    const QString bin = path(QStringLiteral("bin"));
    ASSERT_TRUE(QDir().mkpath(bin));
    const QByteArray oldPath = qgetenv("PATH");
    qputenv("PATH", bin.toUtf8() + ':' + oldPath);
    const struct
    {
        int status;
        Messages::Id message;
        QString shown;
    } cases[] = {
        {3, Messages::IdsNoMailProgram, QStringLiteral("no mail program is set up")},
        {4, Messages::IdsMailProgramFailed, QStringLiteral("exit status 4")},
    };
    setText("a mail");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // A stand-in for xdg-email that fails the way xdg-email does.
        QFile script(bin + QStringLiteral("/xdg-email"));
        // Truncate rewrites the same script for each case.
        ASSERT_TRUE(script.open(QIODevice::WriteOnly | QIODevice::Truncate));
        script.write(QStringLiteral("#!/bin/sh\necho 'xdg-email: reason %1' >&2\nexit %1\n").arg(c.status).toUtf8());
        script.close();
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
        m_messages.clear();
        m_texts.clear();
        action("actionFileSendMail")->trigger();
        // The result of sending arrives after trigger returns, so the test waits up to five
        // seconds for the message.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_messages.empty(); }, 5000));
        ASSERT_EQ(m_messages, std::vector<int>{c.message});
        EXPECT_TRUE(m_texts[0].contains(c.shown)) << m_texts[0].toStdString();
        EXPECT_TRUE(m_texts[0].contains(QStringLiteral("xdg-email: reason %1").arg(c.status)))
            << m_texts[0].toStdString();
    }
    qputenv("PATH", oldPath);
}
