#include "widgets/ZTitleTip.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

ZTitleTip::ZTitleTip()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("titleTip");
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    m_crBack = palette().color(QPalette::Highlight);
    m_crText = palette().color(QPalette::HighlightedText);
}

bool ZTitleTip::Create(QWidget* parent)
{
    m_pParentWnd = parent;
    // A window of the list's own window, so a modal dialog holding the list
    // does not block the tip's mouse input.
    setParent(parent, windowFlags());
    hide();
    return true;
}

void ZTitleTip::Show(QRect cell, QString text, int offset)
{
    // No tip over another application's windows.
    if (!QApplication::focusWidget() || !m_pParentWnd)
        return;

    const int cellWidth = cell.width();
    const int cellHeight = cell.height();
    m_rcTitle = QRect(-offset, 0, cellWidth, cellHeight);

    const QFont font = m_pParentWnd->font();
    const int textWidth = QFontMetrics(font).horizontalAdvance(text);
    if (textWidth <= cellWidth - 2 * offset - 2)
        return;

    const QPoint topLeft = client()->mapToGlobal(cell.topLeft());
    m_text = std::move(text);
    setFont(font);
    setGeometry(topLeft.x() + offset - m_nMargin, topLeft.y(), textWidth + 2 * m_nMargin + 2, cellHeight);
    // The cell area in the tip's own coordinates, where the pointer may move.
    m_rcTitle.translate(m_nMargin, 0);
    show();
    raise();
    update();
    grabMouse();
}

void ZTitleTip::hideTip()
{
    if (QWidget::mouseGrabber() == this)
        releaseMouse();
    hide();
}

void ZTitleTip::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRect all = rect();
    if (m_hBrush.style() != Qt::NoBrush) {
        painter.fillRect(all, m_crBack);
        painter.setPen(m_crText);
    } else {
        painter.fillRect(all, palette().color(QPalette::ToolTipBase));
        painter.setPen(palette().color(QPalette::ToolTipText));
    }
    painter.drawText(all.adjusted(1 + m_nMargin, 1, -1, -1), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     m_text);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(all.adjusted(0, 0, -1, -1));
}

QWidget* ZTitleTip::client() const
{
    // A scrolled list's cells live in its viewport.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(m_pParentWnd))
        return area->viewport();
    return m_pParentWnd;
}

QWidget* ZTitleTip::targetAt(const QPoint& globalPos) const
{
    QWidget* target = QApplication::widgetAt(globalPos);
    if ((!target || target == this) && m_pParentWnd) {
        // Under the tip lies the list: its cells, or its header, scroll bars or frame.
        QWidget* part = m_pParentWnd->childAt(m_pParentWnd->mapFromGlobal(globalPos));
        target = part ? part : m_pParentWnd;
    }
    return target;
}

void ZTitleTip::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (m_rcTitle.contains(pos))
        return;
    hideTip();
    const QPoint globalPos = mapToGlobal(pos);
    QWidget* target = targetAt(globalPos);
    if (!target)
        return;
    // Posted, so the list can show the tip of the next cell at once.
    const QPoint local = target->mapFromGlobal(globalPos);
    QApplication::postEvent(
        target,
        new QMouseEvent(QEvent::MouseMove, local, globalPos, Qt::NoButton, event->buttons(), event->modifiers()));
}

void ZTitleTip::forwardButtonEvent(QMouseEvent* event)
{
    const QPoint globalPos = mapToGlobal(event->position().toPoint());
    QWidget* target = targetAt(globalPos);
    if (!target)
        return;
    // Over the list's cells the tip stays; anywhere else (scroll bar, header,
    // frame) it goes, as it would over a window's non-client parts.
    const bool overCells = target == client() && client()->rect().contains(client()->mapFromGlobal(globalPos));
    if (!overCells)
        hideTip();
    QMouseEvent forwarded(event->type(), target->mapFromGlobal(globalPos), globalPos, event->button(), event->buttons(),
                          event->modifiers());
    QApplication::sendEvent(target, &forwarded);
    if (isVisible() && !QWidget::mouseGrabber())
        grabMouse();
}

void ZTitleTip::mousePressEvent(QMouseEvent* event)
{
    forwardButtonEvent(event);
}
void ZTitleTip::mouseReleaseEvent(QMouseEvent* event)
{
    forwardButtonEvent(event);
}
void ZTitleTip::mouseDoubleClickEvent(QMouseEvent* event)
{
    forwardButtonEvent(event);
}

void ZTitleTip::keyPressEvent(QKeyEvent* event)
{
    hideTip();
    if (m_pParentWnd)
        QApplication::postEvent(m_pParentWnd,
                                new QKeyEvent(event->type(), event->key(), event->modifiers(), event->text(),
                                              event->isAutoRepeat(), ushort(event->count())));
}

void ZTitleTip::wheelEvent(QWheelEvent* event)
{
    // The wheel scrolls the list below; the tip would then cover the wrong cell.
    hideTip();
    QWidget* target = client();
    if (!target)
        return;
    const QPointF global = event->globalPosition();
    QApplication::postEvent(target,
                            new QWheelEvent(target->mapFromGlobal(global), global, event->pixelDelta(),
                                            event->angleDelta(), event->buttons(), event->modifiers(), event->phase(),
                                            event->inverted()));
}
