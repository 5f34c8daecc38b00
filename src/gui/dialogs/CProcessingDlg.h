#pragma once

#include <QDialog>
#include <QString>

class QLabel;

/**
 * The small status window of a cleaning run: an icon and one sunken, centred
 * line of text. Enter and Esc do not close it; only destroyWindow() does.
 */
class CProcessingDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CProcessingDlg(QWidget* parent);

    /** Shows text; paintNow forces the window onto the screen before returning. */
    void setStatus(const QString& text, bool paintNow = false);
    QString status() const { return m_strStatus; }

    /** Removes the window; the object deletes itself. */
    void destroyWindow();

    // Enter and Esc must not end the window.
    void accept() override { }
    void reject() override { }

private:
    QString m_strStatus;
    QLabel* m_text = nullptr;
};
