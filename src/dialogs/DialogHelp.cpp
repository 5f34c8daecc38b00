/*
 * Help requests go to hooks kept in function-local statics. Without a hook, show does nothing and
 * popup shows a What's This bubble.
 */
#include "DialogHelp.h"

#include <QWhatsThis>
#include <QWidget>

DialogHelp::Hook& DialogHelp::hook()
{
    static Hook watch;
    return watch;
}

DialogHelp::Hook& DialogHelp::popupHook()
{
    static Hook watch;
    return watch;
}

void DialogHelp::show(QWidget*, int context)
{
    if (hook())
        hook()(context);
}

void DialogHelp::popup(QWidget* control, int context, const QString& text)
{
    if (popupHook()) {
        popupHook()(context);
        return;
    }
    // Anchors the bubble at the middle of the control's bottom edge, in global coordinates.
    const QPoint below = control->mapToGlobal(QPoint(control->width() / 2, control->height()));
    QWhatsThis::showText(below, text, control);
}
