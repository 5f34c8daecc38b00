#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class CProcessingDlg;
class CTersaView;
class TersaCore;

/**
 * One run of the clean command on the view's text: the task dialog, the
 * pipeline with its status window and the timer that closes that window, and
 * the report of a failure. A Windows-1252 document is cleaned byte for byte,
 * anything else as code points.
 */
class CleanRun : public QObject
{
    Q_OBJECT

public:
    CleanRun(CTersaView& view, TersaCore& core);

    /** Asks for the tasks unless the settings skip the dialog, then cleans the text. */
    void start();

    /** The Program Options command offered by the task selection dialog; none: no button. */
    void setProgramOptionsHandler(std::function<void()> handler);
    /** Called with each status text of a run; a test throws from it to inject a failure. */
    void setStageObserver(std::function<void(const QString& status)> observer);

    CProcessingDlg* statusDialog() const;
    bool isProcessing() const { return m_bProcessing != 0; }

signals:
    /** A run ended (completed or failed): the document is modified. */
    void cleaned();
    /** The run is over and the clean command may be given again. */
    void finished();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    bool chooseTasks();
    void CleanDocument();
    void openStatusWindow();
    void runPipeline();
    void SetStatusText(const QString& text, bool paintNow = false);
    void OnTimer();

    CTersaView& m_view;
    TersaCore& m_core;
    QPointer<CProcessingDlg> m_pStatusDlg;
    int m_nTimerID = -1;
    int m_bProcessing = 0;

    std::function<void()> m_programOptions;
    std::function<void(const QString&)> m_stageObserver;
};
