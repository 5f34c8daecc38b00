#pragma once

#include "doc/TextEncoding.h"

#include <Qsci/qsciscintilla.h>

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>

class CleanRun;
class CProcessingDlg;
class QsciPrinter;
class TersaCore;
class TextFinder;
namespace tersa::diff {
class TextDiff;
}

/**
 * The editing view: the document's text in a word-wrapping QScintilla widget
 * (held as UTF-8) and the editing commands. The clean command runs in a
 * CleanRun, find and replace in a TextFinder.
 */
class CTersaView : public QsciScintilla
{
    Q_OBJECT

public:
    explicit CTersaView(TersaCore& core, QWidget* parent = nullptr);
    ~CTersaView() override;

    // The whole text as the widget holds it, NUL characters included.
    QByteArray utf8Text() const;
    /** The same text without a copy: the widget's own buffer, valid until the text next changes. */
    QByteArrayView utf8View() const;
    qsizetype textLength() const;
    /** Makes utf8 the whole text and empties the undo history. */
    void ReplaceWholeText(const QByteArray& utf8);
    /** Makes utf8 the whole text as one step that Undo takes back. */
    void replaceTextUndoable(QByteArrayView utf8);
    /** The encoding of the document's file: UTF-8 documents are cleaned as code points. */
    void setDocumentEncoding(TextEncoding encoding) { m_encoding = encoding; }
    TextEncoding documentEncoding() const { return m_encoding; }

    // Commands.
    void OnCleanEmail();
    void OnSelectAll();
    void OnEditUndo();
    void OnEditRedo();
    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    bool canFindNext() const;
    void printTo(QsciPrinter& printer);

    TextFinder& finder() const { return *m_finder; }

    /** Indicator numbers of the Show Changes marks: changed or inserted text, and a place where text was removed. */
    enum ChangeMark {
        ChangedText = INDIC_CONTAINER,
        RemovedHere,
    };
    /**
     * Remembers what the last clean changed: the text before it (the text
     * after is the view's own) and, when already known, the diff between them.
     * The next edit forgets it and takes its marks away.
     */
    void setLastClean(QByteArray before, std::shared_ptr<const tersa::diff::TextDiff> diff = {});
    bool hasLastClean() const { return !m_lastCleanBefore.isNull(); }
    bool changesShown() const { return m_changesShown; }
    /** View > Show Changes: marks where the last clean changed the text, or takes the marks away. */
    void OnViewShowChanges(bool show);

    /** The Program Options command offered by the task selection dialog; none: no button. */
    void setProgramOptionsHandler(std::function<void()> handler);
    /** Called with each status text of a run; a test throws from it to inject a failure. */
    void setStageObserver(std::function<void(const QString& status)> observer);

    CProcessingDlg* statusDialog() const;
    bool isProcessing() const;

signals:
    /** A cleaning run ended (completed or failed): the document is modified. */
    void cleaned();
    /** Something that decides the commands' enabling changed. */
    void commandStateChanged();
    /** A file was dropped on the text: the window opens it. */
    void fileDropped(const QString& path);

public:
    /** Keys the window's commands use: the widget must not act on them by itself. */
    void releaseKeys(const QList<QKeySequence>& keys);
    /** True when the widget itself acts on key as an editing command. */
    bool editorCommandBound(const QKeySequence& key) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void useDocumentWithoutStyles();
    void withoutWrapping(const std::function<void()>& change);
    void releaseConflictingKeys();
    void setUpChangeMarks();
    void markChanges();
    void clearChangeMarks();
    void forgetLastClean();

    TextEncoding m_encoding = TextEncoding::Windows1252;
    CleanRun* m_cleanRun;
    TextFinder* m_finder;
    QByteArray m_lastCleanBefore; // null: no clean since the last edit
    std::shared_ptr<const tersa::diff::TextDiff> m_lastCleanDiff;
    bool m_changesShown = false;
};
