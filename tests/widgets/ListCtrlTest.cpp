/*
 * Tests CListCtrlEx and its ZTitleTip through sent events. The fixture fills a two-column model
 * and shows, activates and focuses the list. Pointer moves go straight to the viewport or to the
 * tip. The tip shows over a cell whose text is too wide. It hides on leaving the cell, on keys,
 * the wheel and focus loss, and on a click beside the cells. Clicks and keys on the tip reach the
 * list. Further tests cover SelectItem, selectionNotified and the highlighting rules.
 */
#include "widgets/CListCtrlEx.h"
#include "widgets/ZTitleTip.h"

#include <QSignalSpy>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/** A shown, active list of @p rows rows and two 80-pixel columns. */
struct ListFixture : ::testing::Test
{
    CListCtrlEx list;
    // Starts with no rows and two columns; fill appends the rows.
    QStandardItemModel model{0, 2};

    void fill(const QStringList& firstColumn)
    {
        for (const QString& text : firstColumn)
            model.appendRow({new QStandardItem(text), new QStandardItem(QStringLiteral("b"))});
        list.setModel(&model);
        list.header()->resizeSection(0, 80);
        list.header()->resizeSection(1, 80);
        list.resize(300, 200);
        list.show();
        // Activation and focus matter: losing focus hides the tip and the selection highlight. The
        // assertion waits until the window is really active.
        QApplication::setActiveWindow(&list);
        list.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    }
    /** A plain pointer move over the list, delivered straight to its cells. */
    void hover(QPoint at) { moveOn(list.viewport(), at); }
    static void moveOn(QWidget* widget, QPoint at)
    {
        // The event is sent directly without moving the real cursor, so tests do not depend on
        // where the pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    QPoint cellCenter(int row, int column) const { return list.visualRect(model.index(row, column)).center(); }
};

TEST_F(ListFixture, TitleTipShowsOnlyWhenTheTextIsWiderThanTheCellAllows)
{
    fill({QStringLiteral("x")});
    ZTitleTip& tip = list.titleTip();
    const QFontMetrics metrics(list.font());
    const QString text = QStringLiteral("A long entry name");
    const int width = metrics.horizontalAdvance(text);
    const int offset = 5;
    struct Case
    {
        int cellWidth;
        bool shown;
    };
    // The text fits while it is at most cell width - 2 * offset - 2 wide.
    for (const Case c : {Case{width + 2 * offset + 2, false}, Case{width + 2 * offset + 1, true}}) {
        tip.hideTip();
        const QRect cell(10, 20, c.cellWidth, 17);
        tip.Show(cell, text, offset);
        EXPECT_EQ(tip.isVisible(), c.shown) << c.cellWidth;
        if (c.shown) {
            const QPoint cellOnScreen = list.viewport()->mapToGlobal(cell.topLeft());
            // The tip sits 3 pixels right of the cell's left edge, at its top, is 6 pixels wider
            // than the text and as tall as the cell.
            EXPECT_EQ(tip.geometry().left(), cellOnScreen.x() + 3);
            EXPECT_EQ(tip.geometry().top(), cellOnScreen.y());
            EXPECT_EQ(tip.width(), width + 6);
            EXPECT_EQ(tip.height(), 17);
        }
    }
    tip.hideTip();
}

TEST_F(ListFixture, TitleTipHidesWhenThePointerLeavesAKeyIsPressedOrTheFocusGoes)
{
    fill({QStringLiteral("An entry far too long for eighty pixels"), QStringLiteral("short")});
    ZTitleTip& tip = list.titleTip();
    const auto showTip = [&] {
        hover(cellCenter(0, 0));
        return tip.isVisible();
    };

    ASSERT_TRUE(showTip());
    EXPECT_EQ(tip.text(), QStringLiteral("An entry far too long for eighty pixels"));
    const QPoint inside = tip.titleRect().center();
    // Moves go to the tip itself, which now covers the cell.
    moveOn(&tip, inside);
    EXPECT_TRUE(tip.isVisible()) << "moving inside the cell keeps the tip";
    moveOn(&tip, tip.titleRect().bottomRight() + QPoint(5, 30));
    EXPECT_FALSE(tip.isVisible()) << "leaving the cell";

    ASSERT_TRUE(showTip());
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_FALSE(tip.isVisible()) << "a key press";

    ASSERT_TRUE(showTip());
    QWidget other;
    other.show();
    // Making another top-level window active takes the focus from the list.
    QApplication::setActiveWindow(&other);
    other.setFocus();
    EXPECT_FALSE(tip.isVisible()) << "focus loss";
}

TEST_F(ListFixture, NoTitleTipForShortTextOrWhileAButtonOrModifierIsHeld)
{
    fill({QStringLiteral("An entry far too long for eighty pixels")});
    // Column 1 holds "b", which always fits.
    hover(cellCenter(0, 1));
    EXPECT_FALSE(list.titleTip().isVisible()) << "short text";

    QMouseEvent shiftMove(QEvent::MouseMove, QPointF(cellCenter(0, 0)),
                          QPointF(list.viewport()->mapToGlobal(cellCenter(0, 0))), Qt::NoButton, Qt::NoButton,
                          Qt::ShiftModifier);
    QApplication::sendEvent(list.viewport(), &shiftMove);
    EXPECT_FALSE(list.titleTip().isVisible()) << "Shift held";
}

TEST_F(ListFixture, ClickOnTheTipReachesTheListAtTheSamePoint)
{
    fill({QStringLiteral("first"), QStringLiteral("An entry far too long for eighty pixels")});
    list.SelectItem(0, false);
    hover(cellCenter(1, 0));
    ZTitleTip& tip = list.titleTip();
    ASSERT_TRUE(tip.isVisible());
    QSignalSpy notified(&list, &CListCtrlEx::selectionNotified);

    // The cell's centre is mapped into tip coordinates, so the click lands on the same screen
    // point as the row below.
    const QPoint onTip = tip.mapFromGlobal(list.viewport()->mapToGlobal(cellCenter(1, 0)));
    QTest::mousePress(&tip, Qt::LeftButton, Qt::NoModifier, onTip);
    QTest::mouseRelease(&tip, Qt::LeftButton, Qt::NoModifier, onTip);

    // The click replaced the selection of row 0 with row 1 and left the tip shown.
    EXPECT_EQ(list.selectedRowNumbers(), QList<int>{1});
    EXPECT_GE(notified.count(), 1);
    EXPECT_TRUE(tip.isVisible());
    tip.hideTip();
}

TEST_F(ListFixture, SelectItemReplacesOrExtendsTheSelectionAndAlwaysNotifies)
{
    fill({"a", "b", "c", "d"});
    QSignalSpy notified(&list, &CListCtrlEx::selectionNotified);

    EXPECT_TRUE(list.SelectItem(1, false));
    EXPECT_TRUE(list.SelectItem(3, true));
    EXPECT_EQ(list.selectedRowNumbers(), (QList<int>{1, 3}));
    EXPECT_EQ(list.currentIndex().row(), 3);
    EXPECT_TRUE(list.SelectItem(2, false));
    EXPECT_EQ(list.selectedRowNumbers(), QList<int>{2});
    // Row 7 does not exist: the call fails and clears the selection, yet counts as the fourth
    // notification.
    EXPECT_FALSE(list.SelectItem(7, false)) << "no such row";
    EXPECT_TRUE(list.selectedRowNumbers().isEmpty());
    EXPECT_EQ(notified.count(), 4);

    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.SelectItem(0, false);
    list.SelectItem(1, true);
    EXPECT_EQ(list.selectedRowNumbers(), QList<int>{1}) << "single selection replaces";
}

TEST_F(ListFixture, NotifiesAfterEveryKeyPressAndLeftClick)
{
    fill({"a", "b"});
    QSignalSpy notified(&list, &CListCtrlEx::selectionNotified);
    QTest::keyClick(&list, Qt::Key_Down);
    // Shift alone moves nothing but still counts as a key press.
    QTest::keyClick(&list, Qt::Key_Shift); // changes nothing, still notifies
    EXPECT_EQ(notified.count(), 2);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, cellCenter(0, 1));
    EXPECT_EQ(notified.count(), 3);
    EXPECT_EQ(list.selectedRowNumbers(), QList<int>{0});

    // Alt+click asks for label editing; it neither selects nor notifies.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::AltModifier, cellCenter(1, 0));
    EXPECT_EQ(notified.count(), 3);
    EXPECT_EQ(list.selectedRowNumbers(), QList<int>{0});
    QTRY_VERIFY(list.viewport()->findChild<QLineEdit*>() != nullptr); // the label editor
}

TEST_F(ListFixture, HighlightFollowsFullRowSelectAndFocus)
{
    fill({"a"});
    // Returns whether the setting changed, so a repeat returns false.
    EXPECT_TRUE(list.SetFullRowSelect(true));
    EXPECT_FALSE(list.SetFullRowSelect(true)) << "unchanged";
    // With full-row select, column 1 is highlighted too; without it only column 0 is.
    EXPECT_TRUE(list.isHighlighted(true, 1));
    EXPECT_FALSE(list.isHighlighted(false, 0));
    list.SetFullRowSelect(false);
    EXPECT_TRUE(list.isHighlighted(true, 0));
    EXPECT_FALSE(list.isHighlighted(true, 1)) << "only the first column without full-row select";

    list.SetFullRowSelect(true);
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    other.setFocus();
    EXPECT_FALSE(list.isHighlighted(true, 0)) << "selection hidden without the focus";
    list.SetShowSelectionAlways(true);
    EXPECT_TRUE(list.isHighlighted(true, 0));
}

} // namespace

namespace {

TEST_F(ListFixture, KeysOnTheTipGoToTheListAndAClickBesideTheCellsHidesIt)
{
    fill({QStringLiteral("first"), QStringLiteral("An entry far too long for eighty pixels, and then some more")});
    // At 150 pixels the tip reaches past the list's right edge, giving a point on the tip beside
    // all cells.
    list.resize(150, 200); // the tip reaches past the list's right edge
    hover(cellCenter(1, 0));
    ZTitleTip& tip = list.titleTip();
    ASSERT_TRUE(tip.isVisible());
    // The key is posted to the list rather than handled at once, so the row is awaited with
    // QTRY_COMPARE.
    QTest::keyClick(&tip, Qt::Key_Up);
    EXPECT_FALSE(tip.isVisible());
    QTRY_COMPARE(list.currentIndex().row(), 0); // the posted key moved the list's focus

    hover(cellCenter(1, 0));
    ASSERT_TRUE(tip.isVisible());
    QWheelEvent wheel(QPointF(5, 5), QPointF(tip.mapToGlobal(QPoint(5, 5))), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&tip, &wheel);
    EXPECT_FALSE(tip.isVisible()) << "the wheel scrolls the list, not the tip";

    hover(cellCenter(1, 0));
    ASSERT_TRUE(tip.isVisible());
    // x lies 5 pixels past the list's right edge, in tip coordinates; y is the tip's vertical
    // middle.
    const QPoint outside(tip.mapFromGlobal(list.mapToGlobal(QPoint(list.width() + 5, 0))).x(), tip.height() / 2);
    ASSERT_TRUE(tip.rect().contains(outside));
    QTest::mouseClick(&tip, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_FALSE(tip.isVisible());
    // Row 0 may still be selected from the earlier Up key; row 1, under the tip, must not be.
    EXPECT_TRUE(list.selectedRowNumbers().isEmpty() || list.selectedRowNumbers() == QList<int>{0})
        << "the click did not select the row below the tip";
}

} // namespace
