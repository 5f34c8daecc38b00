/*
 * A QTreeView set up as a flat, multi-column list with row selection and no editing, plus a title
 * tip that shows the cell under a hovering mouse. Three flags, for full-row select, client-width
 * select and show-selection-always, decide the highlighting. isHighlighted combines them, and
 * drawRow extends the highlight past the last column. Cells are addressed by row and visual column
 * position, which the header maps to logical columns. Mouse presses, most key presses and
 * SelectItem emit selectionNotified, so listeners are told after each input that may change the
 * selection.
 */
#include "widgets/CListCtrlEx.h"

#include "widgets/ListCellDelegate.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
// The text inset the title tip is told about; ListCellDelegate matches it.
constexpr int kTipOffset = 5;
} // namespace

CListCtrlEx::CListCtrlEx(QWidget* parent)
    : QTreeView(parent)
{
    // No root decoration, expansion or indentation, so the tree draws as a flat list; uniform row
    // heights spare the view from measuring each row.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tracking delivers moves with no button held, which is what drives the title tip.
    setMouseTracking(true);
    header()->setSectionsMovable(false);
    header()->setSectionsClickable(false);
    header()->setSortIndicatorShown(false);
    header()->setStretchLastSection(false);
    setItemDelegate(new ListCellDelegate(this));

    // The colours are cached because the tip is given them again on every show.
    m_crText = palette().color(QPalette::Text);
    m_crTextBk = palette().color(QPalette::Base);
    m_titleTip.Create(this);
    // A brush switches the tip to opaque painting in the list's colours.
    m_titleTip.SetTipBrush(QBrush(m_crTextBk));
}

CListCtrlEx::~CListCtrlEx() = default;

bool CListCtrlEx::SetFullRowSelect(bool enable)
{
    // Repaints only on a real change and reports whether one happened, while SetClientWidthSelect
    // always repaints and returns true.
    const bool changed = m_bFullRowSelect != enable;
    m_bFullRowSelect = enable;
    if (changed)
        viewport()->update();
    return changed;
}

bool CListCtrlEx::SetClientWidthSelect(bool enable)
{
    m_bClientWidthSelect = enable;
    viewport()->update();
    return true;
}

void CListCtrlEx::SetShowSelectionAlways(bool enable)
{
    m_bShowSelAlways = enable;
    viewport()->update();
}

bool CListCtrlEx::isHighlighted(bool selected, int column) const
{
    // Without focus, a selection shows only when show-selection-always is set; without full-row
    // select, only column 0 is highlighted.
    if (!selected || (!hasFocus() && !m_bShowSelAlways))
        return false;
    return m_bFullRowSelect || column == 0;
}

void CListCtrlEx::SetTextColor(const QColor& color)
{
    m_crText = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Text, color);
    setPalette(pal);
}

void CListCtrlEx::SetTextBkColor(const QColor& color)
{
    m_crTextBk = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, color);
    setPalette(pal);
}

int CListCtrlEx::rowCount() const
{
    return model() ? model()->rowCount(rootIndex()) : 0;
}

QList<int> CListCtrlEx::selectedRowNumbers() const
{
    QList<int> rows;
    if (!selectionModel())
        return rows;
    for (const QModelIndex& index : selectionModel()->selectedRows())
        rows.append(index.row());
    // selectedRows comes in selection order, so sorting gives ascending row numbers.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CListCtrlEx::SelectItem(int item, bool extend)
{
    bool ok = selectionModel() != nullptr;
    if (ok) {
        // In single-selection mode extend is ignored, since only one row may be selected.
        if (!extend || selectionMode() == QAbstractItemView::SingleSelection)
            selectionModel()->clearSelection();
        const QModelIndex index = model()->index(item, 0, rootIndex());
        if (index.isValid()) {
            selectionModel()->setCurrentIndex(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            scrollTo(index);
        } else {
            ok = false;
        }
    }
    // Sent even when the row was invalid, because the selection may already have been cleared.
    NotifySelChange();
    return ok;
}

void CListCtrlEx::NotifySelChange()
{
    emit selectionNotified();
}

int CListCtrlEx::GetColumnWidthAt(int position) const
{
    // position is visual; an out-of-range position maps to -1 and gives width 0.
    const int logical = header()->logicalIndex(position);
    return logical < 0 ? 0 : header()->sectionSize(logical);
}

QRect CListCtrlEx::GetCellRect(int item, int position) const
{
    const int logical = header()->logicalIndex(position);
    if (!model() || logical < 0)
        return {};
    QRect cell = visualRect(model()->index(item, logical, rootIndex()));
    // Clipped to the viewport, so a partly hidden column measures only its visible part.
    if (cell.right() > viewport()->width() - 1)
        cell.setRight(viewport()->width() - 1);
    return cell;
}

QString CListCtrlEx::GetCellText(int item, int position) const
{
    const int logical = header()->logicalIndex(position);
    if (!model() || logical < 0)
        return {};
    return model()->index(item, logical, rootIndex()).data(Qt::DisplayRole).toString();
}

bool CListCtrlEx::CellFromPoint(const QPoint& point, int* item, int* position) const
{
    // Measured from the row's scrolled position, so a scrolled list still finds its cell.
    const QModelIndex index = indexAt(point);
    const int visual = header()->visualIndexAt(point.x());
    // A point to the right of the last column or below the last row hits no cell.
    if (!index.isValid() || visual < 0)
        return false;
    *item = index.row();
    *position = visual;
    return true;
}

void CListCtrlEx::ShowTitleTipAt(const QPoint& point)
{
    int item = -1;
    int position = -1;
    if (!CellFromPoint(point, &item, &position))
        return;
    QRect cell = GetCellRect(item, position);
    // Column 0 starts 2 pixels further left, and every cell starts 1 pixel higher, before the
    // rectangle goes to the tip.
    if (position == 0)
        cell.setLeft(cell.left() - 2);
    cell.setTop(cell.top() - 1);
    // The colours are passed on each show, so SetTextColor and SetTextBkColor reach the next tip.
    m_titleTip.SetTipBkColor(m_crTextBk);
    m_titleTip.SetTipTextColor(m_crText);
    m_titleTip.Show(cell, GetCellText(item, position), kTipOffset);
}

void CListCtrlEx::HideTitleTip()
{
    m_titleTip.hideTip();
}

void CListCtrlEx::mouseMoveEvent(QMouseEvent* event)
{
    // Only a plain hover shows the tip; drags and modified moves do not.
    if (event->buttons() == Qt::NoButton && event->modifiers() == Qt::NoModifier)
        ShowTitleTipAt(event->position().toPoint());
    QTreeView::mouseMoveEvent(event);
}

void CListCtrlEx::mousePressEvent(QMouseEvent* event)
{
    // Other buttons go straight to the base class, with no tip and no notification.
    if (event->button() != Qt::LeftButton) {
        QTreeView::mousePressEvent(event);
        return;
    }
    if (event->modifiers().testFlag(Qt::AltModifier)) {
        // Alt+click asks for label editing and is not a selection click.
        int item = -1;
        int position = -1;
        if (CellFromPoint(event->position().toPoint(), &item, &position)) {
            setFocus(Qt::MouseFocusReason);
            // Only a list whose rows can be renamed takes the request, as a label edit.
            const QPersistentModelIndex index = model()->index(item, 0, rootIndex());
            // The edit is queued so it starts after this press returns, and the persistent index
            // keeps following the row if the model changes first.
            if (index.flags().testFlag(Qt::ItemIsEditable))
                QMetaObject::invokeMethod(
                    this, [this, index] { edit(index); }, Qt::QueuedConnection);
        }
        // The base class never sees an Alt+click, so it neither changes the selection nor sends a
        // notification.
        return;
    }
    QTreeView::mousePressEvent(event);
    // After the base class has handled the click, the tip and the notification reflect the new
    // selection and current row.
    ShowTitleTipAt(event->position().toPoint());
    NotifySelChange();
}

void CListCtrlEx::keyPressEvent(QKeyEvent* event)
{
    QTreeView::keyPressEvent(event);
    // The tip is hidden on every key; keys with Alt held send no notification.
    HideTitleTip();
    if (!event->modifiers().testFlag(Qt::AltModifier))
        NotifySelChange();
}

void CListCtrlEx::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    // isHighlighted depends on focus, so the rows are repainted when focus comes or goes.
    viewport()->update();
}

void CListCtrlEx::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    HideTitleTip();
    viewport()->update();
}

void CListCtrlEx::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QTreeView::drawRow(painter, option, index);
    // The extra fill applies only when both client-width and full-row select are on, which is why
    // column 0 stands for the whole row below.
    if (!m_bClientWidthSelect || !m_bFullRowSelect)
        return;
    const bool selected = selectionModel() && selectionModel()->isRowSelected(index.row(), index.parent());
    if (!isHighlighted(selected, 0))
        return;
    // Where the columns end in viewport coordinates; for example, columns 500 wide scrolled by 100
    // end at 400, so a 600-wide viewport fills 400 to 599.
    const int columnsEnd = header()->length() - header()->offset();
    if (columnsEnd < viewport()->width()) {
        const QRect rest(columnsEnd, option.rect.top(), viewport()->width() - columnsEnd, option.rect.height());
        painter->fillRect(rest, palette().brush(QPalette::Active, QPalette::Highlight));
    }
}
