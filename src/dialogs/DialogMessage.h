#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

/** The dialogs' message boxes, by string-table id; tests answer them through the hook. */
class DialogMessage {
public:
    /** Text of a string-table id. */
    static QString text(int id);
    /** Shows message @p id ("%s" replaced by @p arg); returns the button pressed. */
    static QMessageBox::StandardButton show(QWidget* parent, int id, QMessageBox::Icon icon,
                                            QMessageBox::StandardButtons buttons,
                                            const QString& arg = {});
    using Hook = std::function<QMessageBox::StandardButton(int id, const QString& text)>;
    /** When set, answers every message instead of a box. */
    static Hook& hook();
};
