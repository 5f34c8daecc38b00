#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class CProcessingDlg;
class CTersaView;
class TersaCore;
namespace tersa::diff {
class TextDiff;
}

/**
 * One run of the clean command on the view's text: the task dialog, the
 * pipeline with its status window and the timer that closes that window, the
 * preview of the changes when asked for, and the report of a failure. A Windows-1252 document is cleaned byte for byte,
 * anything else as code points.
 */
class CleanRun : public QObject
{
    Q_OBJECT

public:
    CleanRun(CTersaView& view, TersaCore& core);

    /**
     * Asks for the tasks unless the settings skip the dialog, then cleans the
     * text, or shows the changes first when the user or the settings ask for it.
     */
    void start();

    /** The Program Options command offered by the task selection dialog; none: no button. */
    void setProgramOptionsHandler(std::function<void()> handler);
    /** Called with each status text of a run; a test throws from it to inject a failure. */
    void setStageObserver(std::function<void(const QString& status)> observer);

    CProcessingDlg* statusDialog() const;
    bool isProcessing() const { return m_bProcessing != 0; }

signals:
    /** A run ended (completed or failed) and changed the document; not after a preview that was not kept. */
    void cleaned();
    /** The run is over and the clean command may be given again. */
    void finished();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    int chooseTasks();
    void CleanDocument(bool preview);
    void openStatusWindow();
    std::string runPipeline(const QByteArray& utf8, std::optional<std::string>& partial);
    void keep(const QByteArray& before, const std::string& cleaned);
    void keepPartial(const QByteArray& before, const std::string& partial);
    void report(int failure);
    void showPreview(std::shared_ptr<const tersa::diff::TextDiff> diff);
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
