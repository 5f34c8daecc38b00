#pragma once

#include "widgets/ZTitleTip.h"

#include <QColor>
#include <QList>
#include <QTreeView>

/**
 * A report list: rows highlighted across all columns, a title tip over every
 * cell whose text does not fit, and selectionNotified() after every key press,
 * left click and SelectItem, so the owner can refresh its buttons.
 */
class CListCtrlEx : public QTreeView
{
    Q_OBJECT

public:
    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    /** Returns true when the setting changed. */
    bool SetFullRowSelect(bool enable);
    bool GetFullRowSelect() const { return m_bFullRowSelect; }
    /** Stretches a highlighted row to the right edge when the columns end before it. */
    bool SetClientWidthSelect(bool enable);
    bool GetClientWidthSelect() const { return m_bClientWidthSelect; }
    /** Keeps selected rows highlighted while another control has the focus. */
    void SetShowSelectionAlways(bool enable);
    bool GetShowSelectionAlways() const { return m_bShowSelAlways; }

    /**
     * Selects and focuses @p item; other rows stay selected only when @p extend
     * is true and the list allows several selected rows. Always notifies.
     */
    bool SelectItem(int item, bool extend);

    void SetTextColor(const QColor& color);
    void SetTextBkColor(const QColor& color);
    QColor GetTextColor() const { return m_crText; }
    QColor GetTextBkColor() const { return m_crTextBk; }

    /** Selected rows in ascending order. */
    QList<int> selectedRowNumbers() const;
    int rowCount() const;

    int GetColumnWidthAt(int position) const;
    QRect GetCellRect(int item, int position) const;
    QString GetCellText(int item, int position) const;
    bool CellFromPoint(const QPoint& point, int* item, int* position) const;
    void ShowTitleTipAt(const QPoint& point);
    void HideTitleTip();

    ZTitleTip& titleTip() { return m_titleTip; }

    /** Whether a cell of a row with these state flags is painted highlighted. */
    bool isHighlighted(bool selected, int column) const;

signals:
    /** After every key press, left click and SelectItem: the selection may have changed. */
    void selectionNotified();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    void NotifySelChange();

    bool m_bFullRowSelect = false;
    bool m_bClientWidthSelect = true;
    bool m_bShowSelAlways = false;
    QColor m_crText;
    QColor m_crTextBk;
    ZTitleTip m_titleTip;
};
