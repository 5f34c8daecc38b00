#pragma once

#include "LineMap.h"
#include "TextDiff.h"

#include <QByteArray>
#include <QDialog>

#include <memory>
#include <vector>

class DiffPane;
class QLabel;

/**
 * What a clean would change, before it is kept: the original on the left and
 * the cleaned text on the right, scrolling together, with removed text marked
 * on the left, inserted text on the right and a mark where lines were joined.
 * Keep accepts the dialog; the text to apply is keptText(), exactly what the
 * right pane shows. Cancel (or Escape) rejects it.
 */
class CleanPreviewDialog : public QDialog
{
    Q_OBJECT

public:
    /** The mark shown on the left before each line break that the clean joined away. */
    static const QString kJoinMark;

    /** diff: from the document's text to the cleaned text, both UTF-8. */
    explicit CleanPreviewDialog(std::shared_ptr<const tersa::diff::TextDiff> diff, QWidget* parent = nullptr);
    ~CleanPreviewDialog() override;

    QByteArray keptText() const;
    DiffPane* originalPane() const { return m_original; }
    DiffPane* cleanedPane() const { return m_cleaned; }

private:
    QWidget* buildPane(DiffPane* pane, const QString& title, const QString& name);
    QByteArray originalWithMarks() const;
    void markChanges();
    void follow(bool fromOriginal);
    /** Byte offset in the original to byte offset in the left pane (which holds the marks too), and back. */
    qsizetype toPane(std::size_t offset) const;
    std::size_t fromPane(qsizetype position) const;
    QString summary() const;

    std::shared_ptr<const tersa::diff::TextDiff> m_diff;
    tersa::diff::LineMap m_lines;
    std::vector<std::size_t> m_joins;      // offsets in the original of the joined line breaks
    std::vector<std::size_t> m_joinPoints; // offsets in the result where those lines go on
    DiffPane* m_original = nullptr;
    DiffPane* m_cleaned = nullptr;
    bool m_following = false;
};
