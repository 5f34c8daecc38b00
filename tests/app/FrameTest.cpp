/*
 * Checks the main window as a whole: its placement and bars saved in the INI file, settings that
 * survive exit and start, the toolbar and key wiring, find and replace, printing to PDF, help and
 * about. Tests that restart call exit() and then start(), editing the INI file in between through
 * a scoped QSettings so the change is on disk before start reads it. Printing goes through the
 * frame's DocumentPrinter, and a subclass overrides formatPage to record each page's header.
 * Questions are answered through m_answers and recorded in m_messages.
 */
#include "GuiFixture.h"

#include "app/HelpWindow.h"
#include "doc/TextFinder.h"

#include "doc/DocumentPrinter.h"

#include <QImage>
#include <QPainter>
#include <QPrinterInfo>

#include <QDialog>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolBar>

class FrameTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
    }
};

TEST_F(FrameTest, PlacementIsWrittenEvenWhenTheCloseIsCancelled)
{
    frame()->setGeometry(120, 90, 500, 400);
    setText("unsaved");
    doc()->SetModifiedFlag(true);
    m_answers = {QMessageBox::Cancel};
    // Cancel at the save question keeps the window open, but the placement has already been
    // written during the attempt.
    EXPECT_FALSE(frame()->close());
    EXPECT_EQ(m_messages, std::vector<int>{Messages::IdsAskToSave});
    EXPECT_TRUE(frame()->isVisible());

    QSettings stored(iniPath(), QSettings::IniFormat);
    stored.beginGroup(QStringLiteral("Frame"));
    EXPECT_EQ(stored.value(QStringLiteral("Status")).toInt(), 1);
    // Placement is stored as edges, so the size is Right minus Left and Bottom minus Top.
    const int width = stored.value(QStringLiteral("Right")).toInt() - stored.value(QStringLiteral("Left")).toInt();
    const int height = stored.value(QStringLiteral("Bottom")).toInt() - stored.value(QStringLiteral("Top")).toInt();
    EXPECT_EQ(width, frame()->geometry().width());
    EXPECT_EQ(height, frame()->geometry().height());
}

TEST_F(FrameTest, PlacementAndBarsAreRestoredOnlyWhenAllFiveValuesExist)
{
    frame()->setGeometry(150, 100, 520, 410);
    // Hides the status bar, which has to come back hidden after the restart, along with the size.
    action("actionViewStatusBar")->trigger();
    EXPECT_TRUE(frame()->close());
    exit();
    ASSERT_TRUE(start());
    EXPECT_EQ(frame()->geometry().size(), QSize(520, 410));
    EXPECT_FALSE(frame()->findChild<QWidget*>(QStringLiteral("statusBar"))->isVisible());
    EXPECT_FALSE(action("actionViewStatusBar")->isChecked());
    exit();

    {
        // The QSettings is scoped so it writes to disk before start reads the file. With Bottom
        // and Right removed, only three of the five values remain, so the placement is ignored
        // even though Left changed.
        QSettings stored(iniPath(), QSettings::IniFormat);
        stored.remove(QStringLiteral("Frame/Bottom"));
        stored.remove(QStringLiteral("Frame/Right"));
        stored.setValue(QStringLiteral("Frame/Left"), 7);
    }
    ASSERT_TRUE(start());
    EXPECT_NE(frame()->geometry().size(), QSize(520, 410));
}

TEST_F(FrameTest, SettingsAndListsSurviveAStartExitStartCycle)
{
    core().settings().m_nParagraphFormatting = 1;
    core().settings().m_bDisplayTaskDialog = 0;
    // These values change only in memory; exit has to write them, and the replacement list, for
    // start to read back.
    core().settings().m_bLastCleanMassReplace = 0;
    auto item = std::make_unique<CReplacementString>();
    item->m_strSearch = "teh";
    item->m_strReplace = "the";
    // The map takes ownership of the item through the moved unique_ptr.
    core().m_mapReplacementStrings.SetAt("teh", std::move(item));
    exit();

    ASSERT_TRUE(start());
    EXPECT_EQ(core().settings().m_nParagraphFormatting, 1);
    EXPECT_EQ(core().settings().m_bDisplayTaskDialog, 0);
    EXPECT_EQ(core().settings().m_bLastCleanMassReplace, 0);
    // m_bLastCleanForwardChars is not touched here and is expected to be 1 after the restart.
    EXPECT_EQ(core().settings().m_bLastCleanForwardChars, 1);
    CReplacementString* kept = core().m_mapReplacementStrings.Lookup("teh");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->m_strReplace, "the");
}

TEST_F(FrameTest, ToolbarHasTheCommandsInOrderWithTipsAndVisibleIcons)
{
    auto* bar = frame()->findChild<QToolBar*>(QStringLiteral("toolBar"));
    ASSERT_NE(bar, nullptr);
    QStringList tips;
    for (QAction* a : bar->actions()) {
        // Separators become "|", so the joined string checks the order and the grouping at once.
        tips << (a->isSeparator() ? QStringLiteral("|") : a->toolTip());
        if (!a->isSeparator()) {
            // Every button needs an icon that renders at 16 by 16 and a status tip.
            EXPECT_FALSE(a->icon().pixmap(16, 16).isNull()) << a->objectName().toStdString();
            EXPECT_FALSE(a->statusTip().isEmpty());
        }
    }
    EXPECT_EQ(
        tips.join(QLatin1Char(' ')),
        QStringLiteral(
            "New Open Save | Print | Cut Copy Paste | Clean E-Mail | Find Find Next Replace | Options | About Help"));
    EXPECT_EQ(action("actionCleanEmail")->statusTip(),
              QStringLiteral("Clean the forwarding symbols from entire e-mail document"));
    EXPECT_EQ(frame()->findChild<QLabel*>(QStringLiteral("messagePane"))->text(), QStringLiteral("For Help, press F1"));
}

TEST_F(FrameTest, EditingKeysReachTheirCommands)
{
    struct Case
    {
        const char* action;
        QKeySequence key;
    };
    const Case cases[] = {
        {"actionEditUndo", QKeySequence(Qt::ALT | Qt::Key_Backspace)},
        {"actionEditCut", QKeySequence(Qt::SHIFT | Qt::Key_Delete)},
        {"actionEditCopy", QKeySequence(Qt::CTRL | Qt::Key_Insert)},
        {"actionEditPaste", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
        {"actionEditFind", QKeySequence(Qt::Key_F3)},
        {"actionEditRepeat", QKeySequence(Qt::SHIFT | Qt::Key_F3)},
        {"actionEditReplace", QKeySequence(Qt::CTRL | Qt::Key_F3)},
        {"actionCleanEmail", QKeySequence(Qt::CTRL | Qt::Key_G)},
        {"actionNextPane", QKeySequence(Qt::Key_F6)},
    };
    // Each key must be among the action's shortcuts, alternates included.
    for (const Case& c : cases)
        EXPECT_TRUE(action(c.action)->shortcuts().contains(c.key)) << c.action;

    // Through the real key path: Alt+Backspace undoes typing in the view.
    frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame()));
    setText(QByteArray());
    view()->setFocus();
    QTest::keyClicks(view(), QStringLiteral("ab"));
    // One Alt+Backspace empties the text, so both typed characters are undone as a single step.
    QTest::keyClick(view(), Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(view()->textLength(), 0);
}

TEST_F(FrameTest, FindWrapsAroundAndReplaceAllCountsWholeWords)
{
    // "cat" sits at 0, inside "concat" at 7, "Cat" at 11 and "cat" at 15. From offset 8, a
    // whole-word, case-matching search skips 7 and 11 and selects 15.
    setText("cat concat Cat cat");
    view()->setCursorPosition(0, 8);
    FindOptions options;
    options.what = QStringLiteral("cat");
    options.wholeWord = true;
    options.matchCase = true;
    ASSERT_TRUE(view()->finder().FindText(options));
    EXPECT_EQ(view()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 15);
    // From 15, the next match wraps back to 0.
    ASSERT_TRUE(view()->finder().FindText(options)); // around the end to the start
    EXPECT_EQ(view()->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART), 0);
    EXPECT_TRUE(action("actionEditRepeat")->isEnabled());

    options.matchCase = false;
    // Ignoring case, the whole words at 0, 11 and 15 are replaced but the one inside concat is
    // not, giving 3.
    EXPECT_EQ(view()->finder().ReplaceAll(options, QStringLiteral("dog")), 3);
    EXPECT_EQ(view()->utf8Text(), QByteArray("dog concat dog dog"));
    // After the replacement, no whole-word match is left.
    EXPECT_FALSE(view()->finder().FindText(options));
}

TEST_F(FrameTest, PrintingWritesAPdfWithMarginsAndAHeaderNamedAfterTheDocument)
{
    writeFile(QStringLiteral("mail.txt"), "A line to print.\nAnother one.");
    ASSERT_TRUE(doc()->OnOpenDocument(path(QStringLiteral("mail.txt"))));
    DocumentPrinter& printer = frame()->printer();
    // Every margin is at least 10 mm.
    const QMarginsF margins = printer.pageLayout().margins(QPageLayout::Millimeter);
    for (qreal side : {margins.left(), margins.top(), margins.right(), margins.bottom()})
        EXPECT_GE(side, 10.0);

    // With no printer to choose, print offers a PDF named after the document, in its folder.
    if (printer.outputFormat() == QPrinter::PdfFormat || QPrinterInfo::availablePrinters().isEmpty()) {
        QString offered;
        EXPECT_TRUE(withModal([this] { action("actionFilePrint")->trigger(); },
                              [&](QDialog* dialog) {
                                  // The offered file name is read while the dialog is open, and
                                  // the dialog is then rejected so nothing prints.
                                  offered = printer.outputFileName();
                                  dialog->reject();
                              }));
        EXPECT_EQ(offered, path(QStringLiteral("mail.pdf")));
    }

    // Points the frame's printer at a file. Every PDF file starts with "%PDF".
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("out.pdf")));
    frame()->printDocument();
    EXPECT_TRUE(readFile(QStringLiteral("out.pdf")).startsWith("%PDF"));
    EXPECT_EQ(printer.documentTitle(), QStringLiteral("mail.txt"));

    // The header takes its room at the top of every page, drawn or only measured.
    QImage page(400, 600, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    QRect area(20, 20, 360, 560);
    // With drawing true, formatPage moves area.top down past the header, which has to take more
    // than half a line height.
    printer.formatPage(painter, true, area, 1);
    EXPECT_GT(area.top(), 20 + painter.fontMetrics().height() / 2);
    // Scans the strip above the new top for any pixel that isn't white, which shows the header was
    // drawn.
    const QImage header = page.copy(20, 20, 360, area.top() - 20);
    bool inked = false;
    for (int y = 0; y < header.height() && !inked; ++y)
        for (int x = 0; x < header.width() && !inked; ++x)
            inked = header.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(inked);
}

// Records the header text of every page the print draws.
class HeaderRecorder : public DocumentPrinter
{
public:
    // Header texts of the drawn pages, in the order they were printed.
    QStringList headers;
    void formatPage(QPainter& painter, bool drawing, QRect& area, int pageNumber) override
    {
        // Only drawing calls are recorded. Measuring calls pass straight through, so each entry
        // stands for one printed page.
        if (drawing)
            headers.append(pageText(pageNumber));
        DocumentPrinter::formatPage(painter, drawing, area, pageNumber);
    }
};

TEST_F(FrameTest, PrintedHeaderCountsThePagesOfTheWholeDocument)
{
    QByteArray text;
    // 150 lines fill at least two pages.
    for (int line = 1; line <= 150; ++line)
        text += "Line " + QByteArray::number(line) + " of a letter long enough for several pages.\n";
    setText(text);
    HeaderRecorder printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path(QStringLiteral("long.pdf")));
    view()->printTo(printer);
    const qsizetype total = printer.headers.size();
    ASSERT_GE(total, 2);
    // When every page prints, the page count equals the number of headers drawn.
    EXPECT_EQ(printer.pageCount(), total);
    for (qsizetype page = 0; page < total; ++page)
        EXPECT_EQ(printer.headers.at(page), QStringLiteral("Page %1 of %2").arg(page + 1).arg(total));

    // A page range printed alone still counts against the whole document.
    printer.headers.clear();
    // A range of 2 to 2 prints a single page, and its header still carries the whole document's
    // total.
    printer.setFromTo(2, 2);
    view()->printTo(printer);
    EXPECT_EQ(printer.headers, QStringList{QStringLiteral("Page 2 of %1").arg(total)});
}

TEST_F(FrameTest, HelpOpensTheProgramsHelpAndAboutShowsTheVersion)
{
    action("actionHelp")->trigger();
    HelpWindow* help = app()->helpWindow();
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->isVisible());
    // Help opens on index.html.
    EXPECT_EQ(help->currentPage(), QStringLiteral("index.html"));

    QString version, copyright;
    // The lambda receives the modal about box, reads its labels and closes it with its own button.
    EXPECT_TRUE(withModal([this] { action("actionAppAbout")->trigger(); },
                          [&](QWidget* modal) {
                              version = modal->findChild<QLabel*>(QStringLiteral("aboutVersion"))->text();
                              copyright = modal->findChild<QLabel*>(QStringLiteral("aboutCopyright"))->text();
                              EXPECT_FALSE(modal->findChild<QLabel*>(QStringLiteral("aboutIcon"))->pixmap().isNull());
                              modal->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
                          }));
    EXPECT_EQ(version, QStringLiteral("Tersa Version 1.5.0"));
    EXPECT_TRUE(copyright.startsWith(QStringLiteral("Copyright \u00A9"))) << copyright.toStdString();
    EXPECT_TRUE(copyright.contains(QStringLiteral("GNU GPL, version 3 or later"))) << copyright.toStdString();
}

TEST_F(FrameTest, SavedPlacementOffTheScreenIsPulledBackAndMaximizedIsKept)
{
    // Exits first so the next start reads the edited INI file.
    exit();
    {
        QSettings stored(iniPath(), QSettings::IniFormat);
        stored.beginGroup(QStringLiteral("Frame"));
        // The edges describe a 500 by 400 window far beyond the screen, and with Status 3 the
        // window is expected to come up maximized.
        stored.setValue(QStringLiteral("Status"), 3);
        stored.setValue(QStringLiteral("Top"), 5000);
        stored.setValue(QStringLiteral("Left"), 6000);
        stored.setValue(QStringLiteral("Bottom"), 5400);
        stored.setValue(QStringLiteral("Right"), 6500);
    }
    ASSERT_TRUE(start());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(frame()->windowState().testFlag(Qt::WindowMaximized));
    // Outside every screen: the window comes back whole onto the screen, its size kept.
    const QRect restored = frame()->normalGeometry();
    // normalGeometry is the size the window returns to. Its bottom-right corner is placed on the
    // available area's bottom-right corner, so x is right + 1 - 500.
    EXPECT_EQ(restored, QRect(screen.right() + 1 - 500, screen.bottom() + 1 - 400, 500, 400));
}

TEST_F(FrameTest, ContextHelpHasAnAnswerForTheTextAndEveryToolbarButton)
{
    // What the context-help pointer asks before it shows a widget's help.
    QHelpEvent query(QEvent::QueryWhatsThis, QPoint(5, 5), view()->viewport()->mapToGlobal(QPoint(5, 5)));
    // The event is ignored first, so any acceptance can only come from the view's handler.
    query.ignore();
    QApplication::sendEvent(view()->viewport(), &query);
    EXPECT_TRUE(query.isAccepted());
    // Every toolbar button that isn't a separator needs What's This text.
    for (QAction* button : frame()->findChild<QToolBar*>(QStringLiteral("toolBar"))->actions())
        EXPECT_TRUE(button->isSeparator() || !button->whatsThis().isEmpty()) << button->objectName().toStdString();
}
