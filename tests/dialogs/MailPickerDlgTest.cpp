/*
 * Checks the mail picker dialog, which lists an archive's messages in columns, through header
 * clicks, typed searches, double clicks and keys. The fixture shows one dialog over three rows
 * whose order differs from every column's sort, so each sort shows in the column texts, and
 * chosenRow() is checked as an index into that original row order. Problems handed to the
 * constructor appear in a label named problems, which does not exist when there are none.
 */
#include "dialogs/MailPickerDlg.h"
#include "widgets/CListCtrlEx.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Archive order on purpose unlike any column's order.
const QList<MailPickerDlg::Row> kRows = {
    {QStringLiteral("2025-03-05 10:00"), QStringLiteral("2025-03-05 10:00"), QStringLiteral("carol@example.org"),
     QStringLiteral("Minutes")},
    {QStringLiteral("someday"), QString(), QStringLiteral("Bob <b@example.org>"), QStringLiteral("zebra crossing")},
    {QStringLiteral("2025-03-04 09:15"), QStringLiteral("2025-03-04 09:15"), QStringLiteral("Ann <a@example.org>"),
     QStringLiteral("Agenda")},
};

// Reads display texts in view order, which after a header click is the sorted order.
QStringList column(const MailPickerDlg& dialog, int column)
{
    QStringList texts;
    const QAbstractItemModel* model = dialog.list()->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

// Clicks 5 pixels into the section at half the header height, so the click lands on that section
// and not on its border with the neighbour.
void clickHeader(const MailPickerDlg& dialog, int section)
{
    QHeaderView* header = dialog.list()->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(section) + 5, header->height() / 2));
}

class MailPicker : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_dialog.show();
        // Waits for exposure so the header and row geometry that the clicks rely on is laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_dialog));
    }
    // A member, so each test starts from a newly built dialog in unsorted archive order.
    MailPickerDlg m_dialog{QStringLiteral("box.mbox"), kRows, {}};
};

} // namespace

TEST_F(MailPicker, ListsInArchiveOrderAndSortsByTheClickedColumn)
{
    // Before any click the rows stay in the order given, with the undated row second.
    EXPECT_EQ(column(m_dialog, MailPickerDlg::SubjectColumn), (QStringList{"Minutes", "zebra crossing", "Agenda"}));
    clickHeader(m_dialog, MailPickerDlg::DateColumn);
    // By the date the message means, not its text; no date comes first.
    EXPECT_EQ(column(m_dialog, MailPickerDlg::DateColumn),
              (QStringList{"someday", "2025-03-04 09:15", "2025-03-05 10:00"}));
    // A second click on the same header reverses the order, so the undated row moves to the end.
    clickHeader(m_dialog, MailPickerDlg::DateColumn);
    EXPECT_EQ(column(m_dialog, MailPickerDlg::DateColumn),
              (QStringList{"2025-03-05 10:00", "2025-03-04 09:15", "someday"}));
    clickHeader(m_dialog, MailPickerDlg::FromColumn);
    EXPECT_EQ(column(m_dialog, MailPickerDlg::FromColumn),
              (QStringList{"Ann <a@example.org>", "Bob <b@example.org>", "carol@example.org"}));
}

TEST_F(MailPicker, TypingFindsARowInTheSortedColumnAndEnterOpensIt)
{
    QTest::keyClicks(m_dialog.list(), QStringLiteral("car"));
    EXPECT_EQ(m_dialog.chosenRow(), 0); // unsorted: by sender
    clickHeader(m_dialog, MailPickerDlg::SubjectColumn);
    QTest::qWait(QApplication::keyboardInputInterval() + 50); // a new search, not "car" continued
    // Keyboard search follows the column the list is sorted by, so "zeb" now matches a subject;
    // chosenRow still reports the archive index 1.
    QTest::keyClicks(m_dialog.list(), QStringLiteral("zeb"));
    EXPECT_EQ(m_dialog.chosenRow(), 1);
    QTest::keyClick(m_dialog.list(), Qt::Key_Return);
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.chosenRow(), 1);
}

TEST_F(MailPicker, DoubleClickOpensAndEscapeOpensNothing)
{
    // Column 1 of the third row in the unsorted view; the single click before the double click
    // matches what a real double click delivers.
    const QRect third = m_dialog.list()->visualRect(m_dialog.list()->model()->index(2, 1));
    QTest::mouseClick(m_dialog.list()->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(m_dialog.list()->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_EQ(m_dialog.result(), QDialog::Accepted);
    EXPECT_EQ(m_dialog.chosenRow(), 2);

    MailPickerDlg other(QStringLiteral("box.mbox"), kRows, {});
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // Escape rejects the dialog, hiding it without choosing a row.
    QTest::keyClick(other.list(), Qt::Key_Escape);
    EXPECT_FALSE(other.isVisible());
    EXPECT_EQ(other.result(), QDialog::Rejected);
}

TEST(MailPickerProblems, AreShownUnderTheListAndSummedUpPastFive)
{
    QStringList problems;
    // Seven problems: five are listed after a count line and the remaining two are summed up in
    // one closing line.
    for (int i = 1; i <= 7; ++i)
        problems << QStringLiteral("box: message %1: too large").arg(i);
    const MailPickerDlg dialog(QStringLiteral("box"), kRows, problems);
    const auto* label = dialog.findChild<QLabel*>(QStringLiteral("problems"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->text().startsWith(QStringLiteral("7 messages cannot be opened:\nbox: message 1: too large")));
    EXPECT_TRUE(label->text().endsWith(QStringLiteral("message 5: too large\n... and 2 more.")));
    // With no problems the label is not created at all.
    EXPECT_EQ(MailPickerDlg(QStringLiteral("box"), kRows, {}).findChild<QLabel*>(QStringLiteral("problems")), nullptr);
}
