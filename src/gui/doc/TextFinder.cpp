/*
 * Runs find and replace over the Scintilla view through target-range searches, and owns the
 * modeless Find and Replace dialogs, whose signals call straight back into FindText, ReplaceSel
 * and ReplaceAll. Each search stores its options in m_lastFind; Find Next repeats those options
 * and canFindNext tests them. stateChanged tells the window to re-check its commands. A search
 * that fails in both legs of its wrap goes through OnTextNotFound, which beeps and emits notFound.
 */
#include "doc/TextFinder.h"

#include "dialogs/FindReplaceDialog.h"
#include "doc/CTersaView.h"

#include <QApplication>

namespace {
using Sci = QsciScintillaBase;
}

// Parented to the view, so it is deleted along with the view and m_view cannot outlive it.
TextFinder::TextFinder(CTersaView& view)
    : QObject(&view)
    , m_view(view)
{
}

FindReplaceDialog* TextFinder::findDialog(bool replace)
{
    // Bound by reference so a newly made dialog is stored back into the member; QPointer turns
    // null if the dialog is deleted, and the dialog is then made again.
    QPointer<FindReplaceDialog>& dialog = replace ? m_replaceDialog : m_findDialog;
    if (!dialog) {
        // Signals are connected only when a dialog is created, so each dialog is wired exactly
        // once.
        dialog = new FindReplaceDialog(replace, m_view.window());
        connect(dialog, &FindReplaceDialog::findNext, this, &TextFinder::FindText);
        connect(dialog, &FindReplaceDialog::replaceOne, this, &TextFinder::ReplaceSel);
        connect(dialog, &FindReplaceDialog::replaceAll, this, &TextFinder::ReplaceAll);
    }
    // Each opening starts from the last search; a selection without a line break replaces the
    // search text, and a multi-line selection is ignored.
    FindOptions start = m_lastFind;
    if (m_view.hasSelectedText() && !m_view.selectedText().contains(QLatin1Char('\n')))
        start.what = m_view.selectedText();
    dialog->setOptions(start);
    return dialog;
}

// Find and Replace share the screen position: one hides the other.
void TextFinder::showDialog(bool replace)
{
    if (FindReplaceDialog* other = replace ? m_findDialog : m_replaceDialog)
        other->hide();
    FindReplaceDialog* dialog = findDialog(replace);
    dialog->show();
    dialog->raise();
    // raise and activateWindow also bring an already open dialog to the front and give it focus.
    dialog->activateWindow();
}

void TextFinder::OnEditFind()
{
    showDialog(false);
}

void TextFinder::OnEditReplace()
{
    showDialog(true);
}

void TextFinder::OnEditRepeat()
{
    // Without an earlier search text, Find Next does nothing, not even beep.
    if (canFindNext())
        FindText(m_lastFind);
}

long TextFinder::findRange(const FindOptions& options, long from, long to)
{
    // Scintilla searches backward when from is greater than to; the call returns the match start
    // or -1, and leaves a match as the target range.
    int flags = 0;
    if (options.matchCase)
        flags |= Sci::SCFIND_MATCHCASE;
    if (options.wholeWord)
        flags |= Sci::SCFIND_WHOLEWORD;
    const QByteArray what = options.what.toUtf8();
    m_view.SendScintilla(Sci::SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    m_view.SendScintilla(Sci::SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    m_view.SendScintilla(Sci::SCI_SETTARGETEND, static_cast<unsigned long>(to));
    return m_view.SendScintilla(Sci::SCI_SEARCHINTARGET, static_cast<unsigned long>(what.size()), what.constData());
}

bool TextFinder::FindText(const FindOptions& options)
{
    m_lastFind = options;
    emit stateChanged();
    // The options are stored and announced even when empty, but an empty search finds nothing and
    // does not beep.
    if (options.what.isEmpty())
        return false;
    const long length = m_view.SendScintilla(Sci::SCI_GETLENGTH);
    const long selStart = m_view.SendScintilla(Sci::SCI_GETSELECTIONSTART);
    const long selEnd = m_view.SendScintilla(Sci::SCI_GETSELECTIONEND);
    // From the selection to the end in the search direction, then once around.
    long found = options.down ? findRange(options, selEnd, length) : findRange(options, selStart, 0);
    // Example with a selection from 10 to 13 in 100 characters: down searches 13..100 and then
    // 0..13; up searches from 10 back to 0 and then from 100 back to 10.
    if (found < 0)
        found = options.down ? findRange(options, 0, selEnd) : findRange(options, length, selStart);
    if (found < 0) {
        OnTextNotFound(options.what);
        return false;
    }
    // The target left by the successful findRange becomes the selection, so the next search starts
    // beyond it.
    m_view.SendScintilla(Sci::SCI_SETSEL, m_view.SendScintilla(Sci::SCI_GETTARGETSTART),
                         m_view.SendScintilla(Sci::SCI_GETTARGETEND));
    m_view.SendScintilla(Sci::SCI_SCROLLCARET);
    return true;
}

bool TextFinder::ReplaceSel(const FindOptions& options, const QString& with)
{
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only a selection equal to the search text, compared with the case rule the options set, is
    // replaced; otherwise this call only finds.
    if (m_view.hasSelectedText() && m_view.selectedText().compare(options.what, cs) == 0)
        m_view.replaceSelectedText(with);
    FindOptions down = options;
    // Replace always moves on downward, whatever direction the options give.
    down.down = true;
    return FindText(down);
}

int TextFinder::ReplaceAll(const FindOptions& options, const QString& with)
{
    m_lastFind = options;
    if (options.what.isEmpty())
        return 0;
    const QByteArray replacement = with.toUtf8();
    int count = 0;
    long from = 0;
    // Grouped into one undo action, so a single Undo takes back every replacement of the run.
    m_view.beginUndoAction();
    // The length is read again on each pass because every replacement can change it.
    while (findRange(options, from, m_view.SendScintilla(Sci::SCI_GETLENGTH)) >= 0) {
        m_view.SendScintilla(Sci::SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()),
                             replacement.constData());
        // The search resumes after the inserted text, so replacing "a" with "aa" never matches
        // inside its own output.
        from = m_view.SendScintilla(Sci::SCI_GETTARGETEND);
        ++count;
    }
    m_view.endUndoAction();
    if (count == 0)
        OnTextNotFound(options.what);
    emit stateChanged();
    return count;
}

void TextFinder::OnTextNotFound(const QString& what)
{
    // The mass replacements of a run never come through here, so a beep is always wanted.
    QApplication::beep();
    emit notFound(what);
}
