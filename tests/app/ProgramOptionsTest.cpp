/*
 * Tests the Program Options dialog as reached from the main window. It covers the File menu and
 * toolbar action that opens it and how it works with the task dialog that can also open it. It
 * checks that a replacement rule added through its nested dialogs is used by the next clean, and
 * which help pages its Help buttons open. Modal windows are driven by object name through nested
 * onNextModal handlers, each registered before the click that opens its window.
 */
#include "GuiFixture.h"

#include "dialogs/COptionsDlg.h"
#include "dialogs/CTaskSelectDlg.h"
#include "app/HelpWindow.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

namespace {

void click(QWidget* window, const char* name)
{
    window->findChild<QAbstractButton*>(QString::fromLatin1(name))->click();
}

bool ticked(QWidget* window, const char* name)
{
    return window->findChild<QAbstractButton*>(QString::fromLatin1(name))->isChecked();
}

} // namespace

class ProgramOptionsTest : public GuiFixture
{
protected:
    void SetUp() override
    {
        GuiFixture::SetUp();
        ASSERT_TRUE(start());
    }
    // The tasks in the task dialog are checkable group boxes, so their state is read from the
    // group box itself.
    bool taskTicked(QWidget* dialog, const char* name)
    {
        return dialog->findChild<QGroupBox*>(QString::fromLatin1(name))->isChecked();
    }
};

TEST_F(ProgramOptionsTest, FileMenuAndToolbarRunTheDialog)
{
    QAction* options = action("actionProgramOptions");
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(options->isEnabled());
    EXPECT_EQ(options->text(), QStringLiteral("Program &Options..."));
    EXPECT_EQ(options->toolTip(), QStringLiteral("Options"));
    EXPECT_EQ(options->statusTip(), QStringLiteral("View/Edit the current set of options selected."));
    EXPECT_FALSE(options->icon().pixmap(16, 16).isNull());
    EXPECT_TRUE(frame()->findChild<QMenu*>(QStringLiteral("menuFile"))->actions().contains(options));
    EXPECT_TRUE(frame()->findChild<QToolBar*>(QStringLiteral("toolBar"))->actions().contains(options));

    // Starting from 0 means a value of 1 afterwards shows that the eighty-columns choice was
    // stored when OK was pressed.
    core().settings().m_nParagraphFormatting = 0;
    onNextModal([](QWidget* dialog) {
        EXPECT_NE(qobject_cast<COptionsDlg*>(dialog), nullptr);
        click(dialog, "eightyColumnsRadio");
        click(dialog, "okButton");
    });
    options->trigger();
    EXPECT_EQ(core().settings().m_nParagraphFormatting, 1);
}

TEST_F(ProgramOptionsTest, TaskDialogShowsWhatProgramOptionsEndedWith)
{
    setText("> Hello\r\n");
    setTasks(1, 1, 1);
    core().settings().m_bDisplayTaskDialog = 1;
    onNextModal([this](QWidget* tasks) {
        // Unticking reconstruct here is not saved, so Program Options must still show the stored
        // tick.
        tasks->findChild<QGroupBox*>(QStringLiteral("reconstruct"))->setChecked(false);
        // OK in Program Options: its choice shows.
        onNextModal([](QWidget* options) {
            EXPECT_TRUE(ticked(options, "reconstructCheck")) << "the stored tasks, not the unsaved ticks";
            click(options, "massReplaceCheck");
            click(options, "okButton");
        });
        click(tasks, "optionsButton");
        // After OK, the task dialog shows the stored settings again: reconstruct is back on,
        // dropping the unsaved untick, and mass replace is now off.
        EXPECT_TRUE(taskTicked(tasks, "cleanForwardChars"));
        EXPECT_TRUE(taskTicked(tasks, "reconstruct"));
        EXPECT_FALSE(taskTicked(tasks, "massReplace"));
        // Cancel in Program Options: the stored tasks show again.
        tasks->findChild<QGroupBox*>(QStringLiteral("cleanForwardChars"))->setChecked(false);
        onNextModal([](QWidget* options) { click(options, "cancelButton"); });
        // After Cancel in Program Options, the task dialog again shows the stored values, so
        // forward characters is ticked once more.
        click(tasks, "optionsButton");
        EXPECT_TRUE(taskTicked(tasks, "cleanForwardChars"));
        click(tasks, "cancelButton");
    });
    action("actionCleanEmail")->trigger();
    // Cancelling the task dialog does not undo what OK already stored through Program Options.
    EXPECT_EQ(core().settings().m_bLastCleanMassReplace, 0) << "a change in Program Options survives the Cancel";
    EXPECT_EQ(core().settings().m_bLastCleanReconstruct, 1);
}

TEST_F(ProgramOptionsTest, ACleaningRunUsesARuleAddedAMomentAgo)
{
    // Three handlers are nested: Program Options opens the replacement list, which opens the item
    // editor, and each handler is armed before the click that opens the next window.
    onNextModal([](QWidget* options) {
        onNextModal([](QWidget* list) {
            onNextModal([](QWidget* item) {
                QTest::keyClicks(item->findChild<QLineEdit*>(QStringLiteral("searchEdit")), "Thursday");
                QTest::keyClicks(item->findChild<QLineEdit*>(QStringLiteral("replaceEdit")), "Friday");
                click(item, "okButton");
            });
            click(list, "addButton");
            click(list, "closeButton");
        });
        click(options, "replacementStringsButton");
        click(options, "okButton");
    });
    action("actionProgramOptions")->trigger();

    core().settings().m_bDisplayTaskDialog = 0;
    // With the task dialog off and only mass replace on, the output reflects the new rule alone.
    setTasks(0, 0, 1);
    setText("See you on Thursday.\r\n");
    action("actionCleanEmail")->trigger();
    EXPECT_EQ(view()->utf8Text(), QByteArray("See you on Friday.\r\n"));
}

TEST_F(ProgramOptionsTest, HelpButtonsOpenTheirPagesInTheHelpWindow)
{
    QString optionsPage;
    QString contentsPage;
    QString listPage;
    onNextModal([&](QWidget* options) {
        click(options, "helpButton");
        // The page is read right after each click, so each variable holds the page that its button
        // opened.
        optionsPage = app()->helpWindow()->currentPage();
        // The help stays usable while the dialog waits: its Contents button works.
        auto* contents = app()->helpWindow()->findChild<QPushButton*>(QStringLiteral("helpContents"));
        QTest::mouseClick(contents, Qt::LeftButton);
        contentsPage = app()->helpWindow()->currentPage();
        onNextModal([&](QWidget* list) {
            click(list, "helpButton");
            listPage = app()->helpWindow()->currentPage();
            click(list, "closeButton");
        });
        // This button opens the list whose Help button is checked by the inner handler.
        click(options, "lineCompareButton");
        click(options, "cancelButton");
    });
    action("actionProgramOptions")->trigger();
    EXPECT_EQ(optionsPage, QStringLiteral("program-options.html"));
    EXPECT_EQ(contentsPage, QStringLiteral("index.html"));
    EXPECT_EQ(listPage, QStringLiteral("manage-line-compare-strings.html"));
}
