#pragma once

#include <QString>

#include <functional>

class QWidget;

/**
 * The dialogs' way to the help: a help page by context number, and a control's
 * pop-up help. Tests watch both through the hooks.
 */
class DialogHelp {
public:
    static void show(QWidget* parent, int context);
    /** Shows @p text as the pop-up help of @p control (help context @p context). */
    static void popup(QWidget* control, int context, const QString& text);

    using Hook = std::function<void(int context)>;
    static Hook& hook();
    static Hook& popupHook();
};
