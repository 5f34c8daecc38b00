#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

/**
 * Runs act on the next modal dialog that opens above the current one (the
 * caller's exec() comes after this call). A dialog that does not open within
 * timeoutMs is a test failure, not a wait without end; setting the returned
 * flag ends the wait quietly where the dialog may rightly stay closed.
 */
inline std::shared_ptr<bool> onNextModal(std::function<void(QDialog*)> act, int timeoutMs = 10000)
{
    QWidget* const before = QApplication::activeModalWidget();
    const QDeadlineTimer deadline(timeoutMs);
    auto stop = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [before, act, poll, stop, deadline, timeoutMs] {
        if (*stop)
            return;
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != before && dialog->isVisible()) {
            act(dialog);
            return;
        }
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "no modal dialog opened within " << timeoutMs << " ms";
            return;
        }
        QTimer::singleShot(5, *poll);
    };
    QTimer::singleShot(0, *poll);
    return stop;
}

/** Runs action; act handles the modal dialog it opens, if any. True when one opened. */
inline bool withModal(const std::function<void()>& action, const std::function<void(QDialog*)>& act)
{
    bool seen = false;
    const auto stop = onNextModal([&seen, &act](QDialog* dialog) {
        seen = true;
        act(dialog);
    });
    action();
    QCoreApplication::processEvents();
    *stop = true;
    return seen;
}
