/*
 * GUI tests of the clean command. Each test starts the application through GuiFixture with a
 * quoted sample text and triggers actionCleanEmail through `clean`, which handles the task dialog
 * when it opens modally. They check when the task dialog appears, how its boxes enable OK and grey
 * their descriptions, and how a run undoes and redoes. They also cover the status window, error
 * reporting, the structure options, the help page, and that the editor's result matches
 * tersa::CleanText run directly on Windows-1252 bytes or on code points.
 */
#include "GuiFixture.h"

#include "dialogs/CProcessingDlg.h"
#include "dialogs/CTaskSelectDlg.h"
#include "app/HelpWindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <stdexcept>

#include "Cp1252.h"
#include "Utf8.h"
#include "WidenRules.h"

namespace {

// Two quote levels with CR LF ends; forwarding cleaning alone turns it into the three bare lines
// the OK test expects.
const QByteArray kQuoted = "> > Hello Anna,\r\n> > the meeting moves\r\n> > to Friday.\r\n";

// qobject_cast gives nullptr for any other modal widget, which the caller's ASSERT_NE turns into a
// failure.
CTaskSelectDlg* taskDialog(QWidget* modal)
{
    return qobject_cast<CTaskSelectDlg*>(modal);
}

} // namespace

class CleanCommandTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
        setText(kQuoted);
    }

    /** Chooses the clean command; dialogAction handles the task dialog if it opens. */
    bool clean(const std::function<void(CTaskSelectDlg*)>& dialogAction = {})
    {
        // The tests compare the result with whether the task dialog opened.
        return withModal([this] { action("actionCleanEmail")->trigger(); },
                         [&](QWidget* modal) {
                             CTaskSelectDlg* dialog = taskDialog(modal);
                             ASSERT_NE(dialog, nullptr);
                             // Without an action the dialog is rejected, which leaves the text as
                             // it was.
                             if (dialogAction)
                                 dialogAction(dialog);
                             else
                                 dialog->reject();
                         });
    }
};

TEST_F(CleanCommandTest, TaskDialogIsShownOrSkippedByTheSettingAndTheStoredTasks)
{
    struct Case
    {
        int display, forward, reconstruct, replace;
        bool shown;
    };
    // The dialog shows when the display setting is on, and also when it is off but no task is
    // stored, as in the last case.
    const Case cases[] = {
        {1, 1, 1, 1, true},  {1, 0, 1, 0, true}, {0, 1, 0, 0, false},
        {0, 0, 0, 1, false}, {0, 0, 0, 0, true}, // nothing chosen: the dialog is the only way on
    };
    for (const Case& c : cases) {
        core().settings().m_bDisplayTaskDialog = c.display;
        setTasks(c.forward, c.reconstruct, c.replace);
        // Each round starts again from the sample, so an earlier run's output cannot carry over.
        setText(kQuoted);
        EXPECT_EQ(clean(), c.shown) << c.display << c.forward << c.reconstruct << c.replace;
    }
}

TEST_F(CleanCommandTest, CancellingTheTaskDialogChangesNothing)
{
    setTasks(1, 1, 1);
    EXPECT_TRUE(clean([](CTaskSelectDlg* dialog) {
        // The unticked box must not be stored on cancel, so m_bLastCleanReconstruct stays 1.
        dialog->findChild<QGroupBox*>(QStringLiteral("reconstruct"))->setChecked(false);
        dialog->reject();
    }));
    EXPECT_EQ(view()->utf8Text(), kQuoted);
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_EQ(core().settings().m_bLastCleanReconstruct, 1);
}

TEST_F(CleanCommandTest, OkIsEnabledOnlyWhileATaskIsTickedAndStoresTheChoice)
{
    // With no task stored, OK must start disabled.
    setTasks(0, 0, 0);
    EXPECT_TRUE(clean([](CTaskSelectDlg* dialog) {
        QPushButton* ok = dialog->findChild<QPushButton*>(QStringLiteral("okButton"));
        auto* forward = dialog->findChild<QGroupBox*>(QStringLiteral("cleanForwardChars"));
        EXPECT_FALSE(ok->isEnabled());
        EXPECT_TRUE(dialog->findChild<QPushButton*>(QStringLiteral("optionsButton"))->isVisible());
        // Ticking and unticking the one box checks that OK follows the boxes at once, not only
        // when the dialog opens.
        forward->setChecked(true);
        EXPECT_TRUE(ok->isEnabled());
        forward->setChecked(false);
        EXPECT_FALSE(ok->isEnabled());
        forward->setChecked(true);
        // OK stores 1, 0, 0 and runs forwarding only: the markers go but the line breaks stay,
        // since reconstruction is off.
        QTest::mouseClick(ok, Qt::LeftButton);
    }));
    EXPECT_EQ(core().settings().m_bLastCleanForwardChars, 1);
    EXPECT_EQ(core().settings().m_bLastCleanReconstruct, 0);
    EXPECT_EQ(core().settings().m_bLastCleanMassReplace, 0);
    EXPECT_EQ(view()->utf8Text(), QByteArray("Hello Anna,\r\nthe meeting moves\r\nto Friday.\r\n"));
}

TEST_F(CleanCommandTest, EightyColumnFormattingRunsOnlyWithReconstruction)
{
    core().settings().m_bDisplayTaskDialog = 0;
    core().settings().m_nParagraphFormatting = 1;
    // Thirty "word " trimmed gives 149 characters on one line, well over 80.
    const QByteArray longLine = QByteArray("word ").repeated(30).trimmed();
    setTasks(1, 0, 0);
    setText(longLine);
    // Forwarding alone must leave the long line whole even with formatting set to 1.
    clean();
    EXPECT_EQ(view()->utf8Text(), longLine);

    setTasks(1, 1, 0);
    setText(longLine);
    clean();
    // Splitting on '\n' and trimming drops the '\r', so the 80 limit counts only the text.
    const QList<QByteArray> lines = view()->utf8Text().split('\n');
    EXPECT_GT(lines.size(), 1);
    for (const QByteArray& line : lines)
        EXPECT_LE(line.trimmed().size(), 80);
}

TEST_F(CleanCommandTest, ATaskDescriptionIsGreyedWhileItsBoxIsUnticked)
{
    // Each box has a label named after it with "Description" appended.
    const char* const boxes[] = {"cleanForwardChars", "reconstruct", "massReplace"};
    auto expectGreying = [&](CTaskSelectDlg* dialog, const char* how) {
        for (const char* name : boxes) {
            const auto* box = dialog->findChild<QGroupBox*>(QString::fromLatin1(name));
            const auto* text = dialog->findChild<QLabel*>(QString::fromLatin1(name) + QStringLiteral("Description"));
            EXPECT_EQ(text->isEnabled(), box->isChecked()) << name << " after " << how;
        }
    };
    // From the stored choice, from the user toggling the boxes, and from what Program Options stored.
    setTasks(1, 0, 1);
    // The handler runs when optionsButton is clicked and stores 0, 1, 0, which the open dialog
    // must then show.
    view()->setProgramOptionsHandler([this] { setTasks(0, 1, 0); });
    EXPECT_TRUE(clean([&](CTaskSelectDlg* dialog) {
        expectGreying(dialog, "opening");
        // The stored 1, 0, 1 leaves reconstruct unticked, so its description starts greyed.
        EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("reconstructDescription"))->isEnabled());
        for (const char* name : boxes) {
            auto* box = dialog->findChild<QGroupBox*>(QString::fromLatin1(name));
            // Space on every box flips all three, turning 1, 0, 1 into 0, 1, 0.
            QTest::keyClick(box, Qt::Key_Space); // toggles the box as a click does
        }
        expectGreying(dialog, "toggling");
        EXPECT_TRUE(dialog->findChild<QLabel*>(QStringLiteral("reconstructDescription"))->isEnabled());
        dialog->findChild<QPushButton*>(QStringLiteral("optionsButton"))->click();
        expectGreying(dialog, "Program Options");
        EXPECT_FALSE(dialog->findChild<QLabel*>(QStringLiteral("massReplaceDescription"))->isEnabled());
        dialog->reject();
    }));
}

TEST_F(CleanCommandTest, ARunIsOneUndoStepAfterEarlierEditsAndRedoBringsItBack)
{
    core().settings().m_bDisplayTaskDialog = false;
    setTasks(1, 0, 0);
    view()->setCursorPosition(0, 0);
    // Both insertions go in at the start, so Two ends up above One, and each is its own undo step.
    view()->insert(QStringLiteral("> > One.\r\n")); // two edits before the run, each undoable
    view()->insert(QStringLiteral("> > Two.\r\n"));
    const QByteArray before = view()->utf8Text();

    // The whole run must undo in one step back to `before`.
    clean();
    const QByteArray cleaned = view()->utf8Text();
    EXPECT_EQ(cleaned, QByteArray("Two.\r\nOne.\r\nHello Anna,\r\nthe meeting moves\r\nto Friday.\r\n"));
    EXPECT_TRUE(doc()->IsModified());
    ASSERT_TRUE(action("actionEditUndo")->isEnabled());

    action("actionEditUndo")->trigger();
    EXPECT_EQ(view()->utf8Text(), before);
    EXPECT_TRUE(action("actionEditRedo")->isEnabled());
    // Two more undos remove both insertions and reach the text as loaded, so the document is no
    // longer modified.
    action("actionEditUndo")->trigger();
    action("actionEditUndo")->trigger();
    EXPECT_EQ(view()->utf8Text(), kQuoted);
    EXPECT_FALSE(doc()->IsModified()) << "back at the text as it was last saved";

    // Three redos bring back both insertions and the run, after which nothing is left to redo.
    action("actionEditRedo")->trigger();
    action("actionEditRedo")->trigger();
    action("actionEditRedo")->trigger();
    EXPECT_EQ(view()->utf8Text(), cleaned);
    EXPECT_TRUE(doc()->IsModified());
    EXPECT_FALSE(action("actionEditRedo")->isEnabled());
}

TEST_F(CleanCommandTest, RunMarksTheDocumentModifiedAndClosesItsStatusWindow)
{
    core().settings().m_bDisplayTaskDialog = 0;
    setTasks(0, 0, 1);
    // No rule matches this text, yet a run must still mark the document modified.
    setText("nothing to replace here");

    clean();
    EXPECT_EQ(view()->utf8Text(), QByteArray("nothing to replace here"));
    EXPECT_TRUE(doc()->IsModified());

    // QPointer becomes null once the window is deleted, which qWaitFor below waits for for up to
    // 3000 ms.
    QPointer<CProcessingDlg> status = view()->statusDialog();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->findChild<QLabel*>(QStringLiteral("statusText"))->text(), QStringLiteral("Processing Complete."));
    // Enter and Esc leave it; the timer removes it.
    QTest::keyClick(status, Qt::Key_Escape);
    QTest::keyClick(status, Qt::Key_Return);
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return status.isNull(); }, 3000));
    EXPECT_EQ(view()->statusDialog(), nullptr);
}

TEST_F(CleanCommandTest, FailuresAreReportedAndLeaveTheDocumentModified)
{
    core().settings().m_bDisplayTaskDialog = 0;
    setTasks(1, 1, 1);
    struct Case
    {
        std::function<void()> fail;
        int message;
    };
    // bad_alloc must give IdsMemoryError and any other exception IdsUnknownError, each with a
    // critical icon.
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, Messages::IdsMemoryError},
        {[] { throw std::runtime_error("broken"); }, Messages::IdsUnknownError},
    };
    for (const Case& c : cases) {
        setText(kQuoted);
        m_messages.clear();
        // The observer throws when the mass-replace stage is announced, after forwarding and
        // reconstruction have already run.
        view()->setStageObserver([&c](const QString& status) {
            if (status == QLatin1String("Processing Document:  Mass Search and Replace..."))
                c.fail();
        });
        clean();
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0], c.message);
        EXPECT_EQ(m_icons[0], QMessageBox::Critical);
        EXPECT_TRUE(doc()->IsModified());
        // The stages before the failure stay done.
        EXPECT_FALSE(view()->utf8Text().startsWith('>'));
        // The processing state must be cleared after a failure, so a later run can start.
        EXPECT_FALSE(view()->isProcessing());
    }
    // The observer is cleared so that no later run in this test throws.
    view()->setStageObserver({});
}

TEST_F(CleanCommandTest, CommandIsDisabledForAnEmptyDocument)
{
    setText(QByteArray());
    // An empty document disables the command, and typing one character enables it again.
    EXPECT_FALSE(action("actionCleanEmail")->isEnabled());
    view()->setFocus();
    QTest::keyClicks(view(), QStringLiteral("a"));
    EXPECT_TRUE(action("actionCleanEmail")->isEnabled());
}

TEST_F(CleanCommandTest, TextOutsideWindows1252IsCleanedWithoutLoss)
{
    core().settings().m_bDisplayTaskDialog = 0;
    setTasks(1, 0, 1);
    setText(QStringLiteral("> \u0391\u03b8\u03ae\u03bd\u03b1 \u201cok\u201d").toUtf8());
    // The characters Windows-1252 lacks must come through the run, which then works on code points
    // rather than bytes.
    clean();
    EXPECT_EQ(QString::fromUtf8(view()->utf8Text()), QStringLiteral("\u0391\u03b8\u03ae\u03bd\u03b1 \"ok\""));
}

namespace {

// What the engine makes of a document's UTF-8 text, as tersa-clean cleans a file:
// Windows-1252 byte for byte, UTF-8 as code points.
QByteArray engineClean(const QByteArray& utf8, TextEncoding encoding, const TersaCore& core)
{
    // The Windows-1252 path expects the whole text to convert, so each Windows-1252 sample must
    // hold only such characters.
    const std::string_view text(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::string cleaned;
    if (encoding == TextEncoding::Windows1252) {
        std::string bytes;
        EXPECT_TRUE(tersa::utf8ToCp1252(text, bytes));
        tersa::CleanText(bytes, core.tasks(), core.cleanRules());
        cleaned = tersa::cp1252ToUtf8(bytes);
    } else {
        std::u32string codePoints = tersa::decodeUtf8(text);
        tersa::CleanText(codePoints, core.tasks(), core.cleanRulesU32());
        cleaned = tersa::encodeUtf8(codePoints);
    }
    return QByteArray(cleaned.data(), static_cast<qsizetype>(cleaned.size()));
}

// Appends whole copies until the size is at least `atLeast`, so it may exceed it by less than one
// mail; `mail` must not be empty.
QByteArray repeated(const QByteArray& mail, qsizetype atLeast)
{
    QByteArray text;
    while (text.size() < atLeast)
        text += mail;
    return text;
}

} // namespace

TEST_F(CleanCommandTest, ALargeDocumentCleansAsTheEngineDoesAndUndoRestoresEveryByte)
{
    // Over 4 MiB, so that the conversion for the widget gives memory back in several steps.
    core().settings().m_bDisplayTaskDialog = 0;
    core().settings().m_nParagraphFormatting = 1;
    setTasks(1, 1, 1);
    // One leading space and four groups of 30 'w' plus a space make 125 bytes, so 80-column
    // formatting must break it.
    const QByteArray longLine = " " + QByteArray(30, 'w').append(" ").repeated(4);
    const struct
    {
        const char* name;
        TextEncoding encoding;
        QByteArray mail;
    } cases[] = {
        {"Windows-1252, CR LF", TextEncoding::Windows1252,
         "> > Dear Ren\xC3\xA9"
         "e,\r\n> > \xE2\x80\x9Cquoted\xE2\x80\x9D"
             + longLine + "\r\n> >\r\n"},
        {"Windows-1252, LF", TextEncoding::Windows1252,
         "> > Dear Ren\xC3\xA9"
         "e,\n> > \xE2\x80\x9Cquoted\xE2\x80\x9D"
             + longLine + "\n> >\n"},
        {"UTF-8, CR LF", TextEncoding::Utf8,
         "> > \xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xE4\xB8\xAD\xE6\x96\x87\r\n> > \xE2\x80\x9Cok\xE2\x80\x9D"
             + longLine + "\r\n>\r\n"},
        {"UTF-8 beyond U+FFFF, LF", TextEncoding::Utf8,
         "> > smile \xF0\x9F\x98\x80 and a stray \xFF byte\n> > \xE2\x80\x9Cok\xE2\x80\x9D" + longLine + "\n>\n"},
    };
    for (const auto& c : cases) {
        // At least 4500 * 1024 = 4,608,000 bytes of whole copies of the mail.
        const QByteArray original = repeated(c.mail, 4500 * 1024);
        setText(original);
        view()->setDocumentEncoding(c.encoding);
        // The expected text comes from the engine with the same core, settings and encoding the
        // editor uses.
        const QByteArray expected = engineClean(original, c.encoding, core());
        clean();
        // EXPECT_TRUE on == keeps a failure from printing two texts of several megabytes.
        EXPECT_TRUE(view()->utf8Text() == expected) << c.name;
        action("actionEditUndo")->trigger();
        EXPECT_TRUE(view()->utf8Text() == original) << c.name;
        action("actionEditRedo")->trigger();
        EXPECT_TRUE(view()->utf8Text() == expected) << c.name;
    }
}

TEST_F(CleanCommandTest, KeepMailStructureKeepsAQuotedCodeLineInBothEncodings)
{
    core().settings().m_bDisplayTaskDialog = 0;
    setTasks(1, 1, 0);
    const struct
    {
        const char* name;
        QString in, classic, kept;
    } cases[] = {
        {"Windows-1252", QStringLiteral("> Run it with\r\n>     make -j2\r\n"),
         QStringLiteral("Run it with make -j2\r\n"), QStringLiteral("Run it with\r\n    make -j2\r\n")},
        {"UTF-8", QStringLiteral("> Caf\u00e9 \u2192 run it with\r\n>     make -j2\r\n"),
         QStringLiteral("Caf\u00e9 \u2192 run it with make -j2\r\n"),
         QStringLiteral("Caf\u00e9 \u2192 run it with\r\n    make -j2\r\n")},
    };
    for (const auto& c : cases) {
        // Each text runs once without and once with the structure kept: the classic result joins
        // the code line into the paragraph, and the kept result leaves it on its own line with its
        // indent once the marker is gone.
        for (const bool keep : {false, true}) {
            core().settings().m_bKeepMailStructure = keep;
            setText(c.in.toUtf8());
            clean();
            EXPECT_EQ(QString::fromUtf8(view()->utf8Text()), keep ? c.kept : c.classic) << c.name << keep;
        }
    }
}

TEST_F(CleanCommandTest, KeepQuoteMarkersWritesOneMarkerPerLevelInBothEncodings)
{
    core().settings().m_bDisplayTaskDialog = 0;
    core().settings().m_bKeepMailStructure = 1;
    core().settings().m_bKeepQuoteMarkers = 1;
    setTasks(1, 1, 0);
    const struct
    {
        const char* name;
        QString in, out;
    } cases[] = {
        {"Windows-1252", QStringLiteral("> > Run it\r\n> > with\r\n> Done\r\n"),
         QStringLiteral(">> Run it with\r\n>\r\n> Done\r\n")},
        {"UTF-8", QStringLiteral("> > Caf\u00e9 \u2192\r\n> > run\r\n> Done\r\n"),
         QStringLiteral(">> Caf\u00e9 \u2192 run\r\n>\r\n> Done\r\n")},
    };
    for (const auto& c : cases) {
        setText(c.in.toUtf8());
        clean();
        EXPECT_EQ(QString::fromUtf8(view()->utf8Text()), c.out) << c.name;
    }
}

TEST_F(CleanCommandTest, F1InTheTaskDialogOpensItsHelpPageUsableBesideTheDialog)
{
    QString page;
    bool usable = false;
    EXPECT_TRUE(clean([&](CTaskSelectDlg* dialog) {
        // F1 must open the help window with the dialog still open; the existing comment explains
        // why a child of the dialog stays usable.
        QTest::keyClick(dialog, Qt::Key_F1);
        HelpWindow* help = app()->helpWindow();
        ASSERT_NE(help, nullptr);
        page = help->currentPage();
        // A window that belongs to the modal dialog is not blocked by it.
        usable = help->isVisible() && help->parentWidget() == dialog;
        dialog->reject();
    }));
    // The page must be the task dialog's own help page.
    EXPECT_EQ(page, QStringLiteral("task-selection.html"));
    EXPECT_TRUE(usable);
}
