#pragma once

#include <QStyledItemDelegate>

/**
 * Paints one cell of a CListCtrlEx: highlighted as the list decides, the text
 * single-line with an ellipsis, inset so that a title tip lies exactly over it.
 */
class ListCellDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    /** Horizontal text insets; the title tip's fit rule relies on them. */
    static int leftInset(int column) { return column == 0 ? 4 : 6; }
    static int rightInset() { return 6; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
