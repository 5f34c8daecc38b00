#pragma once

#include <QBrush>
#include <QColor>
#include <QRect>
#include <QString>
#include <QWidget>

/**
 * A frameless tip that shows the full text of a list cell over the cell when
 * the text does not fit. While visible it holds the mouse, hides itself once the
 * pointer leaves the cell, and passes clicks and keys on, so the user works with
 * the list as if the tip were not there.
 */
class ZTitleTip : public QWidget
{
    Q_OBJECT

public:
    ZTitleTip();

    /** Makes @p parent the list whose cells the tip shows; the tip stays hidden. */
    virtual bool Create(QWidget* parent);

    /**
     * Shows the tip over @p cell when @p text is too wide for it. The cell is in
     * the parent's client coordinates (a scroll area's viewport).
     */
    void Show(QRect cell, QString text, int offset);

    void SetTipBrush(const QBrush& brush) { m_hBrush = brush; }
    void SetTipBkColor(const QColor& color) { m_crBack = color; }
    void SetTipTextColor(const QColor& color) { m_crText = color; }

    /** Hides the tip and gives the mouse back. */
    void hideTip();

    QString text() const { return m_text; }
    QRect titleRect() const { return m_rcTitle; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void forwardButtonEvent(QMouseEvent* event);
    QWidget* targetAt(const QPoint& globalPos) const;
    QWidget* client() const;

    QWidget* m_pParentWnd = nullptr;
    QRect m_rcTitle;
    QBrush m_hBrush; // Qt::NoBrush: the text is drawn over the tip's own background
    QColor m_crBack;
    QColor m_crText;
    int m_nMargin = 2;
    QString m_text;
};
