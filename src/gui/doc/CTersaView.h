#pragma once

#include "dialogs/FindOptions.h"
#include "doc/TextEncoding.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QPointer>

#include <functional>
#include <string>

class CProcessingDlg;
class FindReplaceDialog;
class QsciPrinter;
class TersaCore;

/**
 * The editing view: the document's text in a word-wrapping QScintilla widget
 * (held as UTF-8), the editing and search commands, and the clean command.
 */
class CTersaView : public QsciScintilla
{
    Q_OBJECT

public:
    explicit CTersaView(TersaCore& core, QWidget* parent = nullptr);
    ~CTersaView() override;

    // The whole text as the widget holds it, NUL characters included.
    QByteArray utf8Text() const;
    qsizetype textLength() const;
    /** Makes utf8 the whole text and empties the undo history. */
    void ReplaceWholeText(const QByteArray& utf8);
    /** The encoding of the document's file: UTF-8 documents are cleaned as code points. */
    void setDocumentEncoding(TextEncoding encoding) { m_encoding = encoding; }

    // Commands.
    void OnCleanEmail();
    void OnSelectAll();
    void OnEditUndo();
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    bool canFindNext() const { return !m_lastFind.what.isEmpty(); }
    void printTo(QsciPrinter& printer);

    /** Finds the next match from the selection, wrapping around once; beeps when there is none. */
    bool FindText(const FindOptions& options);
    /** Replaces the selection when it is a match, then finds the next one. */
    bool ReplaceSel(const FindOptions& options, const QString& with);
    int ReplaceAll(const FindOptions& options, const QString& with);

    /** The Program Options command offered by the task selection dialog; none: no button. */
    void setProgramOptionsHandler(std::function<void()> handler);
    /** Called with each status text of a run; a test throws from it to inject a failure. */
    void setStageObserver(std::function<void(const QString& status)> observer);

    CProcessingDlg* statusDialog() const;
    bool isProcessing() const { return m_bProcessing != 0; }

signals:
    /** A cleaning run ended (completed or failed): the document is modified. */
    void cleaned();
    /** Something that decides the commands' enabling changed. */
    void commandStateChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void CleanDocument();
    void runPipeline();
    void SetStatusText(const QString& text, bool paintNow = false);
    void OnTimer();
    void OnTextNotFound();
    void releaseConflictingKeys();
    long findRange(const FindOptions& options, long from, long to);
    FindReplaceDialog* findDialog(bool replace);

    TersaCore& m_core;
    TextEncoding m_encoding = TextEncoding::Windows1252;
    QPointer<CProcessingDlg> m_pStatusDlg;
    int m_nTimerID = -1;
    int m_bProcessing = 0;

    std::function<void()> m_programOptions;
    std::function<void(const QString&)> m_stageObserver;
    FindOptions m_lastFind;
    QPointer<FindReplaceDialog> m_findDialog;
    QPointer<FindReplaceDialog> m_replaceDialog;
};
