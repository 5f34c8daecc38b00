#pragma once

#include <Qsci/qsciscintilla.h>

#include <QByteArray>

/**
 * One side of the clean preview: a read-only, word-wrapping text that marks
 * what changed with indicators (changed words) and a background on changed
 * lines. Positions are byte offsets into the UTF-8 text, as the diff gives them.
 */
class DiffPane : public QsciScintilla
{
    Q_OBJECT

public:
    enum Indicator {
        Removed = INDIC_CONTAINER,
        Inserted,
        JoinMark,  // the mark before a joined line break, on the left
        JoinPoint, // where the joined line goes on, on the right
    };

    DiffPane(const QColor& changedLine, QWidget* parent = nullptr);

    void setContent(const QByteArray& utf8);
    QByteArray content() const;

    void mark(Indicator indicator, qsizetype start, qsizetype length);
    /** Gives every line that holds a byte of [start, end) the changed-line background. */
    void markLines(qsizetype start, qsizetype end);

    /** The document line at the top of the pane, and how many of its wrapped lines are scrolled past. */
    long topLine(long* wrappedPast = nullptr) const;
    /** Scrolls so that line (past wrappedPast of its wrapped lines) is at the top. */
    void scrollToLine(long line, long wrappedPast = 0);

private:
    void setUpIndicator(Indicator indicator, int style, const QColor& colour);
};
