#pragma once

#include "dialogs/FindOptions.h"

#include <QObject>
#include <QPointer>

class CTersaView;
class FindReplaceDialog;

/**
 * Find and replace in the view: the modeless Find and Replace dialogs, the
 * search that wraps around once, and Find Next with the last search.
 */
class TextFinder : public QObject
{
    Q_OBJECT

public:
    explicit TextFinder(CTersaView& view);

    void OnEditFind();
    void OnEditReplace();
    void OnEditRepeat();
    bool canFindNext() const { return !m_lastFind.what.isEmpty(); }

    /** Finds the next match from the selection, wrapping around once; beeps when there is none. */
    bool FindText(const FindOptions& options);
    /** Replaces the selection when it is a match, then finds the next one. */
    bool ReplaceSel(const FindOptions& options, const QString& with);
    int ReplaceAll(const FindOptions& options, const QString& with);

signals:
    /** The last search or the text changed: Find Next may change its enabling. */
    void stateChanged();
    /** A search found nothing (after the beep): the window says so too. */
    void notFound(const QString& what);

private:
    void OnTextNotFound(const QString& what);
    long findRange(const FindOptions& options, long from, long to);
    FindReplaceDialog* findDialog(bool replace);
    void showDialog(bool replace);

    CTersaView& m_view;
    FindOptions m_lastFind;
    QPointer<FindReplaceDialog> m_findDialog;
    QPointer<FindReplaceDialog> m_replaceDialog;
};
