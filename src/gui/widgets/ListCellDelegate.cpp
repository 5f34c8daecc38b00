/*
 * Paints a list cell in two passes: the style draws the background and highlight with the text
 * removed, then the text is drawn by hand, elided on the right, within the delegate's insets, so a
 * title tip placed with the same insets covers it exactly.
 */
#include "widgets/ListCellDelegate.h"

#include "widgets/CListCtrlEx.h"

#include <QApplication>
#include <QPainter>

void ListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const auto* list = qobject_cast<const CListCtrlEx*>(cell.widget);
    const bool selected = cell.state.testFlag(QStyle::State_Selected);
    // Without a CListCtrlEx owner, the view's own selection state decides the highlight.
    const bool highlighted = list ? list->isHighlighted(selected, index.column()) : selected;
    cell.state.setFlag(QStyle::State_Selected, highlighted);
    if (highlighted) // an unfocused list still shows the highlight it decided on
        cell.state |= QStyle::State_Active;

    // The text is taken out so the style draws only the background, focus and highlight.
    const QString text = cell.text;
    cell.text.clear();
    const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    const QRect area = cell.rect.adjusted(leftInset(index.column()), 0, -rightInset(), 0);
    // Column 0 is always left-aligned; other columns keep their own horizontal alignment.
    const Qt::Alignment horizontal =
        index.column() == 0 ? Qt::AlignLeft : (cell.displayAlignment & Qt::AlignHorizontal_Mask);
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(QPalette::Active, highlighted ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(area, int(horizontal | Qt::AlignVCenter | Qt::TextSingleLine),
                      cell.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
    painter->restore();
}
