/*
 * Tests the preview window of the clean command. It compares the right pane with a direct clean
 * and checks what Keep, Cancel and Escape do to the text and the undo history. It also covers when
 * the Preview Changes setting sends a clean through the window, the View > Show Changes marks left
 * by the last clean, and a failing cleaning stage. SetUp starts the program, turns on all three
 * stored tasks and loads kMail unmodified. directClean gives the reference output and restores the
 * text. preview nests two modal handlers: the outer one drives the task dialog, the inner one the
 * preview window its Preview button opens.
 */
#include "GuiFixture.h"

#include "dialogs/CTaskSelectDlg.h"
#include "dialogs/CleanPreviewDialog.h"
#include "dialogs/DiffPane.h"
#include "support/Indicators.h"

#include <QPushButton>
#include <QTest>

#include <new>

namespace {

// Quoted, joined and with typographic quotes; the accented letters exist in both encodings.
const QByteArray kMail = "> > \xE2\x80\x9CGr\xC3\xBC\xC3\x9F"
                         "e\xE2\x80\x9D from Anna,\r\n> > the meeting moves\r\n> > to Friday.\r\n";

} // namespace

class PreviewTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
        setTasks(1, 1, 1);
        setText(kMail);
    }

    /** The text a clean without preview gives, the document put back as it was afterwards. */
    QByteArray directClean()
    {
        // The task dialog is switched off only for this run, so the clean applies straight away.
        // It is switched back on because preview expects the task dialog to open first.
        core().settings().m_bDisplayTaskDialog = false;
        action("actionCleanEmail")->trigger();
        const QByteArray cleaned = view()->utf8Text();
        core().settings().m_bDisplayTaskDialog = true;
        // setText also clears the modified flag, so the caller gets back the same starting state.
        setText(kMail);
        return cleaned;
    }

    /**
     * Chooses the clean command and presses Preview in the task dialog;
     * previewAction handles the preview window. Returns the text its right pane showed.
     */
    QByteArray preview(const std::function<void(CleanPreviewDialog*)>& previewAction)
    {
        QByteArray shown;
        // The inner handler is registered inside the outer one, before Preview is clicked, so it
        // is armed for the window that click opens.
        onNextModal([&](QDialog* tasks) {
            ASSERT_NE(qobject_cast<CTaskSelectDlg*>(tasks), nullptr);
            onNextModal([&](QDialog* modal) {
                auto* dialog = qobject_cast<CleanPreviewDialog*>(modal);
                ASSERT_NE(dialog, nullptr);
                // The pane is read before previewAction runs, so shown holds what the window
                // displayed before any button acted on it.
                shown = dialog->cleanedPane()->content();
                previewAction(dialog);
            });
            QTest::mouseClick(tasks->findChild<QPushButton*>(QStringLiteral("previewButton")), Qt::LeftButton);
        });
        action("actionCleanEmail")->trigger();
        return shown;
    }

    static void press(QDialog* dialog, const char* button)
    {
        QTest::mouseClick(dialog->findChild<QPushButton*>(QString::fromLatin1(button)), Qt::LeftButton);
    }
};

TEST_F(PreviewTest, KeepAppliesExactlyTheShownTextAsOneUndoStepInBothEncodings)
{
    // The same checks run under both encodings, and each pass ends by restoring kMail so the next
    // one starts the same way.
    for (const TextEncoding encoding : {TextEncoding::Windows1252, TextEncoding::Utf8}) {
        SCOPED_TRACE(static_cast<int>(encoding));
        view()->setDocumentEncoding(encoding);
        const QByteArray expected = directClean();
        // A clean that changed nothing would make the comparisons below prove nothing, so the
        // output must differ from the input.
        ASSERT_NE(expected, kMail);

        const QByteArray shown = preview([](CleanPreviewDialog* dialog) { press(dialog, "keepButton"); });
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(view()->utf8Text(), shown);
        EXPECT_TRUE(doc()->IsModified());

        action("actionEditUndo")->trigger();
        EXPECT_EQ(view()->utf8Text(), kMail);
        EXPECT_FALSE(view()->isUndoAvailable()) << "the whole clean is one step";
        action("actionEditRedo")->trigger();
        EXPECT_EQ(view()->utf8Text(), expected);
        setText(kMail);
    }
}

TEST_F(PreviewTest, CancelOrEscapeChangesNothing)
{
    // Here 0 means the Cancel button is pressed, and Qt::Key_Escape means the key is sent; both
    // passes must leave the document alike.
    for (const int key : {0, int(Qt::Key_Escape)}) {
        // An edit before: its undo step must survive the cancelled preview.
        setText(kMail);
        // One appended character gives an undoable edit. Clearing the modified flag afterwards
        // lets the test see whether the preview sets it again.
        view()->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "!");
        ASSERT_TRUE(doc()->IsModified());
        doc()->SetModifiedFlag(false);
        const QByteArray before = view()->utf8Text();

        preview([key](CleanPreviewDialog* dialog) {
            if (key)
                QTest::keyClick(dialog, Qt::Key(key));
            else
                press(dialog, "cancelButton");
        });
        EXPECT_EQ(view()->utf8Text(), before) << key;
        EXPECT_FALSE(doc()->IsModified()) << key;
        // Show Changes stays disabled because no clean was applied.
        EXPECT_FALSE(action("actionViewShowChanges")->isEnabled()) << key;
        action("actionEditUndo")->trigger();
        // Undo removes the appended character, so the cancelled preview added no undo step of its
        // own.
        EXPECT_EQ(view()->utf8Text(), kMail) << "the edit before is still the last step " << key;
    }
}

TEST_F(PreviewTest, TheSettingSendsEveryCleanThroughThePreview)
{
    core().settings().m_bPreviewChanges = true;
    // Task dialog on: OK leads to the preview.
    bool previewed = false;
    // With the task dialog on, its OK opens the preview as a second modal, and reject closes it
    // without applying anything.
    onNextModal([&](QDialog* tasks) {
        onNextModal([&](QDialog* modal) {
            previewed = qobject_cast<CleanPreviewDialog*>(modal) != nullptr;
            modal->reject();
        });
        press(tasks, "okButton");
    });
    action("actionCleanEmail")->trigger();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(view()->utf8Text(), kMail);

    // Task dialog off: the preview is the first window.
    core().settings().m_bDisplayTaskDialog = false;
    previewed = false;
    // The result of withModal is taken as whether a window appeared; here the handler presses
    // Keep, so the clean is applied.
    EXPECT_TRUE(withModal([this] { action("actionCleanEmail")->trigger(); },
                          [&](QDialog* modal) {
                              previewed = qobject_cast<CleanPreviewDialog*>(modal) != nullptr;
                              press(modal, "keepButton");
                          }));
    EXPECT_TRUE(previewed);
    EXPECT_NE(view()->utf8Text(), kMail);

    // Off (the default): no preview at all.
    core().settings().m_bPreviewChanges = false;
    // kMail is restored so the last clean has something to change.
    setText(kMail);
    action("actionCleanEmail")->trigger();
    EXPECT_NE(view()->utf8Text(), kMail);
}

TEST_F(PreviewTest, ShowChangesMarksTheLastCleanUntilTheNextEdit)
{
    QAction* show = action("actionViewShowChanges");
    EXPECT_FALSE(show->isEnabled()) << "no clean yet";

    core().settings().m_bDisplayTaskDialog = false;
    setTasks(1, 1, 0);
    // With mass replace off, reconstruct joins the three quoted lines into one, so the expected
    // output can be given exactly.
    setText("> > Hello Anna,\r\n> > the meeting moves\r\n> > to Friday.\r\nBye\r\n");
    action("actionCleanEmail")->trigger();
    const QByteArray cleaned = view()->utf8Text();
    ASSERT_EQ(cleaned, "Hello Anna, the meeting moves to Friday.\r\nBye\r\n");
    ASSERT_TRUE(show->isEnabled());
    EXPECT_FALSE(show->isChecked());
    EXPECT_TRUE(indicatorRanges(*view(), CTersaView::RemovedHere).empty()) << "marks only when asked for";

    show->trigger();
    EXPECT_TRUE(show->isChecked());
    // The quote markers went from the start of the line; the joins left no text of their own
    // or a blank; "Bye" was not touched.
    const auto removed = indicatorRanges(*view(), CTersaView::RemovedHere);
    ASSERT_FALSE(removed.empty());
    // The first removed range runs from offset 0 to 1, where the quote markers stood at the start
    // of the text.
    EXPECT_EQ(removed.front(), (std::pair<long, long>{0, 1}));
    for (const auto& [start, end] : indicatorRanges(*view(), CTersaView::ChangedText))
        EXPECT_EQ(cleaned.mid(start, end - start).trimmed(), "") << start;
    // No range of either kind may end at or after this offset, which shows the last line was not
    // touched.
    const long bye = cleaned.indexOf("Bye");
    for (const int mark : {CTersaView::RemovedHere, CTersaView::ChangedText})
        for (const auto& [start, end] : indicatorRanges(*view(), mark))
            EXPECT_LT(end, bye) << mark;

    // Show Changes toggles: unchecking removes the marks, and checking again redraws them for the
    // same clean.
    show->trigger();
    EXPECT_TRUE(indicatorRanges(*view(), CTersaView::RemovedHere).empty());
    show->trigger();
    EXPECT_FALSE(indicatorRanges(*view(), CTersaView::RemovedHere).empty());

    // An edit: the marks go and the command greys.
    view()->SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, 1UL, "!");
    EXPECT_TRUE(indicatorRanges(*view(), CTersaView::RemovedHere).empty());
    EXPECT_TRUE(indicatorRanges(*view(), CTersaView::ChangedText).empty());
    EXPECT_FALSE(show->isEnabled());
    EXPECT_FALSE(show->isChecked());
}

TEST_F(PreviewTest, ShowChangesAfterAKeptPreviewMarksWhatThePreviewShowed)
{
    preview([](CleanPreviewDialog* dialog) { press(dialog, "keepButton"); });
    QAction* show = action("actionViewShowChanges");
    ASSERT_TRUE(show->isEnabled());
    show->trigger();
    // The typographic quotes became plain ones: the word they held is marked.
    const QByteArray text = view()->utf8Text();
    // The changed ranges are searched for one containing a plain double quote.
    bool quoteMarked = false;
    for (const auto& [start, end] : indicatorRanges(*view(), CTersaView::ChangedText))
        quoteMarked = quoteMarked || text.mid(start, end - start).contains('"');
    EXPECT_TRUE(quoteMarked);
    action("actionEditUndo")->trigger();
    EXPECT_FALSE(show->isEnabled()) << "Undo is an edit too";
}

TEST_F(PreviewTest, APreviewWhoseCleanFailsChangesNothingAndShowsNoWindow)
{
    core().settings().m_bDisplayTaskDialog = false;
    core().settings().m_bPreviewChanges = true;
    // The last stage fails after the first two handed their text back.
    view()->setStageObserver([](const QString& status) {
        if (status == QLatin1String("Processing Document:  Mass Search and Replace..."))
            throw std::bad_alloc();
    });
    const bool windowShown =
        withModal([this] { action("actionCleanEmail")->trigger(); }, [](QDialog* modal) { modal->reject(); });
    // The observer is cleared so it does not affect cleans later in this test process.
    view()->setStageObserver({});
    EXPECT_FALSE(windowShown);
    // The failure is reported once as IdsMemoryError. The text, the modified flag, the undo
    // history and the processing state are all as they were before the clean.
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsMemoryError});
    EXPECT_EQ(view()->utf8Text(), kMail);
    EXPECT_FALSE(doc()->IsModified());
    EXPECT_FALSE(view()->isUndoAvailable());
    EXPECT_FALSE(view()->isProcessing());
}
