/*
 * The editing view is a Scintilla widget holding the document as UTF-8, with undo, clipboard,
 * select-all, clean and find/replace commands handled by the program itself. Cleaning reads the
 * text as code points and runs the core pipeline either byte by byte in Windows-1252 or over code
 * points. Each result a stage hands back is put into the view while a status dialog shows the
 * stage names. A repeating timer closes that dialog once no run is in progress. Find and replace
 * dialogs are made on demand and share m_lastFind, and every search goes through Scintilla's
 * target range. commandStateChanged is emitted after anything that may change which commands are
 * enabled.
 */
#include "CTersaView.h"

#include "CProcessingDlg.h"
#include "CTaskSelectDlg.h"
#include "FindReplaceDialog.h"
#include "Messages.h"
#include "TextEncoding.h"

#include "Cp1252.h"
#include "Pipeline.h"
#include "TersaCore.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QFontDatabase>
#include <QTimerEvent>

#include <new>

namespace {

// The status dialog closes on the first tick that finds no run in progress.
constexpr int kStatusTimerPeriodMs = 500;

// The text as Windows-1252 bytes, when every character has one.
bool toCp1252(const std::u32string& text, std::string& bytes)
{
    bytes.clear();
    bytes.reserve(text.size());
    for (char32_t c : text) {
        const int byte = tersa::unicodeToCp1252(c);
        if (byte < 0)
            return false;
        bytes.push_back(static_cast<char>(byte));
    }
    return true;
}

// Byte strings from the pipeline are always read as Windows-1252 when put back into the view.
QByteArray viewText(const std::string& bytes)
{
    return TextCodec::toUtf8(bytes, TextEncoding::Windows1252);
}

QByteArray viewText(const std::u32string& text)
{
    return TextCodec::fromU32(text);
}

} // namespace

CTersaView::CTersaView(TersaCore& core, QWidget* parent)
    : QsciScintilla(parent)
    , m_core(core)
{
    setObjectName(QStringLiteral("editView"));
    // The buffer is UTF-8, which utf8Text, the search code and ReplaceWholeText all assume.
    setUtf8(true);
    // Wrap at the window edge; the wrapping changes only the display.
    setWrapMode(WrapWord);
    // With word wrap on, a horizontal scroll bar has nothing to scroll.
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Line breaks typed or pasted into the view are LF.
    setEolMode(EolUnix);
    releaseConflictingKeys();

    connect(this, &QsciScintilla::textChanged, this, &CTersaView::commandStateChanged);
    connect(this, &QsciScintilla::selectionChanged, this, &CTersaView::commandStateChanged);
}

CTersaView::~CTersaView() = default;

void CTersaView::releaseConflictingKeys()
{
    // These keys belong to the program's commands (so that their enabling rules
    // hold); the widget must not act on them by itself.
    const QKeyCombination keys[] = {
        Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace, Qt::CTRL | Qt::Key_Y,
        Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete,
        Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert, Qt::CTRL | Qt::Key_V,
        Qt::SHIFT | Qt::Key_Insert, Qt::CTRL | Qt::Key_A,
    };
    for (QKeyCombination combination : keys) {
        const int key = combination.toCombined();
        // A command may hold the key as its main or its alternate binding, so the matching slot is
        // cleared. The loop repeats until no command is bound to the key; each pass removes one
        // binding.
        while (QsciCommand* command = standardCommands()->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
}

QByteArray CTersaView::utf8Text() const
{
    const auto length = static_cast<qsizetype>(SendScintilla(SCI_GETLENGTH));
    // Reads Scintilla's buffer in place and copies it with an explicit length, so NUL characters
    // are kept.
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArray(data, length);
}

qsizetype CTersaView::textLength() const
{
    return static_cast<qsizetype>(SendScintilla(SCI_GETLENGTH));
}

void CTersaView::ReplaceWholeText(const QByteArray& utf8)
{
    // Added with its length so that NUL characters stay part of the text.
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    // Emptying the undo buffer stops Undo from stepping back to the text as it was before the
    // replacement.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    SendScintilla(SCI_GOTOPOS, 0UL);
    emit commandStateChanged();
}

void CTersaView::setProgramOptionsHandler(std::function<void()> handler)
{
    m_programOptions = std::move(handler);
}

void CTersaView::setStageObserver(std::function<void(const QString&)> observer)
{
    m_stageObserver = std::move(observer);
}

// --- The clean command -------------------------------------------------------

void CTersaView::OnCleanEmail()
{
    // Does nothing on an empty text or while a run is under way.
    if (textLength() == 0 || m_bProcessing)
        return;
    // The task dialog is skipped only when settings say so and at least one task is chosen.
    // Settings picked in the dialog are stored only when it is accepted.
    if (!m_core.settings().m_bDisplayTaskDialog && m_core.settings().anyTask()) {
        CleanDocument();
        return;
    }
    CTaskSelectDlg dialog(m_core, window());
    if (m_programOptions)
        dialog.setOptionsHandler(m_programOptions);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_core.setSettings(dialog.settings());
    CleanDocument();
}

void CTersaView::CleanDocument()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the timer starts, so OnTimer keeps the dialog open while the run lasts.
    m_bProcessing = 1;

    // A window still open from the run before is closed, not orphaned.
    if (m_nTimerID != -1)
        killTimer(m_nTimerID);
    m_nTimerID = -1;
    if (m_pStatusDlg)
        m_pStatusDlg->destroyWindow();

    m_pStatusDlg = new CProcessingDlg(this);
    m_pStatusDlg->adjustSize();
    // Centres the dialog over the view.
    m_pStatusDlg->move(mapToGlobal(rect().center())
                       - QPoint(m_pStatusDlg->width() / 2, m_pStatusDlg->height() / 2));
    m_pStatusDlg->show();
    SetStatusText(QString::fromLatin1(tersa::kStatusStart), true);
    m_nTimerID = startTimer(kStatusTimerPeriodMs);

    // Errors thrown by the pipeline become a message. An arrow cursor is pushed over the wait
    // cursor just for the message box, then popped. The view keeps whatever text the last put-back
    // gave it.
    int failure = 0;
    try {
        runPipeline();
    } catch (const std::bad_alloc&) {
        failure = Messages::IdsMemoryError;
    } catch (...) {
        failure = Messages::IdsUnknownError;
    }
    if (failure != 0) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        Messages::show(window(), failure, QMessageBox::Critical);
        QApplication::restoreOverrideCursor();
    }

    // Emitted after a failure too.
    emit cleaned();
    SetStatusText(QString::fromLatin1(tersa::kStatusComplete));
    m_bProcessing = 0;
    QApplication::restoreOverrideCursor();
    emit commandStateChanged();
}

namespace {

// shown tracks the text the view last received. Each put-back from a stage replaces the view's
// whole text and records it there. text is taken by value because CleanText works on it in place.
template <class Ch>
void cleanInView(CTersaView& view, std::basic_string<Ch> text, const tersa::Tasks& tasks,
                 const tersa::CleanRules<Ch>& rules, std::function<void(const char*)> status)
{
    std::basic_string<Ch> shown = text;
    tersa::PipelineHooks<Ch> hooks;
    hooks.status = std::move(status);
    hooks.putBack = [&view, &shown](const std::basic_string<Ch>& result) {
        view.ReplaceWholeText(viewText(result));
        shown = result;
    };
    tersa::CleanText(text, tasks, rules, hooks);
    // The last stages may work on the text without handing it back.
    if (text != shown)
        view.ReplaceWholeText(viewText(text));
}

} // namespace

void CTersaView::runPipeline()
{
    const std::u32string text = TextCodec::toU32(utf8Text());
    // Each stage name goes to the status dialog and to the stage observer, when one is set.
    auto status = [this](const char* statusText) {
        const QString status = QString::fromLatin1(statusText);
        SetStatusText(status);
        if (m_stageObserver)
            m_stageObserver(status);
    };
    // A Windows-1252 document is cleaned byte for byte; a UTF-8 document, or
    // text holding characters Windows-1252 lacks (typed or pasted), is cleaned
    // as code points so that none of them is lost.
    std::string bytes;
    // Example: a Windows-1252 document into which U+2192 was typed fails toCp1252, so it is
    // cleaned with the code-point rules.
    if (m_encoding == TextEncoding::Windows1252 && toCp1252(text, bytes))
        cleanInView(*this, std::move(bytes), m_core.tasks(), m_core.cleanRules(), status);
    else
        cleanInView(*this, text, m_core.tasks(), m_core.cleanRulesU32(), status);
    viewport()->update();
}

void CTersaView::SetStatusText(const QString& text, bool paintNow)
{
    if (m_pStatusDlg)
        m_pStatusDlg->setStatus(text, paintNow);
}

void CTersaView::timerEvent(QTimerEvent* event)
{
    // Only this view's status timer is handled here; any other timer id goes to Scintilla.
    if (event->timerId() == m_nTimerID && m_nTimerID != -1) {
        OnTimer();
        return;
    }
    QsciScintilla::timerEvent(event);
}

void CTersaView::OnTimer()
{
    // The timer is killed on every tick and restarted only while processing continues. Otherwise
    // the dialog is destroyed and the pointer cleared.
    killTimer(m_nTimerID);
    m_nTimerID = -1;
    if (m_bProcessing) {
        m_nTimerID = startTimer(kStatusTimerPeriodMs);
        return;
    }
    if (m_pStatusDlg)
        m_pStatusDlg->destroyWindow();
    m_pStatusDlg = nullptr;
}

// --- Editing -------------------------------------------------------------------

void CTersaView::OnSelectAll()
{
    SendScintilla(SCI_SETSEL, 0UL, SendScintilla(SCI_GETLENGTH));
    SendScintilla(SCI_SCROLLCARET);
}

void CTersaView::OnEditUndo()
{
    undo();
    emit commandStateChanged();
}

void CTersaView::printTo(QsciPrinter& printer)
{
    printer.printRange(this);
}

// --- Find and replace ---------------------------------------------------------------

FindReplaceDialog* CTersaView::findDialog(bool replace)
{
    // Find and replace each have their own dialog. QPointer clears itself if the dialog is
    // deleted, so the dialog is made anew. The dialog opens with the last search, or with the
    // selection when it is on one line.
    QPointer<FindReplaceDialog>& dialog = replace ? m_replaceDialog : m_findDialog;
    if (!dialog) {
        dialog = new FindReplaceDialog(replace, window());
        connect(dialog, &FindReplaceDialog::findNext, this, &CTersaView::FindText);
        connect(dialog, &FindReplaceDialog::replaceOne, this, &CTersaView::ReplaceSel);
        connect(dialog, &FindReplaceDialog::replaceAll, this, &CTersaView::ReplaceAll);
    }
    FindOptions start = m_lastFind;
    if (hasSelectedText() && !selectedText().contains(QLatin1Char('\n')))
        start.what = selectedText();
    dialog->setOptions(start);
    return dialog;
}

void CTersaView::OnEditFind()
{
    // Only one of the two dialogs is shown at a time.
    if (m_replaceDialog)
        m_replaceDialog->hide();
    FindReplaceDialog* dialog = findDialog(false);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void CTersaView::OnEditReplace()
{
    if (m_findDialog)
        m_findDialog->hide();
    FindReplaceDialog* dialog = findDialog(true);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void CTersaView::OnEditRepeat()
{
    if (canFindNext())
        FindText(m_lastFind);
}

// Searches the target from..to, backward when from > to. It returns the match's start, or -1. On a
// match, Scintilla moves the target onto it.
long CTersaView::findRange(const FindOptions& options, long from, long to)
{
    int flags = 0;
    if (options.matchCase)
        flags |= SCFIND_MATCHCASE;
    if (options.wholeWord)
        flags |= SCFIND_WHOLEWORD;
    // Encoded as UTF-8 to match the buffer.
    const QByteArray what = options.what.toUtf8();
    SendScintilla(SCI_SETSEARCHFLAGS, static_cast<unsigned long>(flags));
    SendScintilla(SCI_SETTARGETSTART, static_cast<unsigned long>(from));
    SendScintilla(SCI_SETTARGETEND, static_cast<unsigned long>(to));
    return SendScintilla(SCI_SEARCHINTARGET, static_cast<unsigned long>(what.size()), what.constData());
}

bool CTersaView::FindText(const FindOptions& options)
{
    // Stored before the empty check, so Repeat uses the latest options.
    m_lastFind = options;
    emit commandStateChanged();
    if (options.what.isEmpty())
        return false;
    const long length = SendScintilla(SCI_GETLENGTH);
    const long selStart = SendScintilla(SCI_GETSELECTIONSTART);
    const long selEnd = SendScintilla(SCI_GETSELECTIONEND);
    // From the selection to the end in the search direction, then once around.
    long found = options.down ? findRange(options, selEnd, length) : findRange(options, selStart, 0);
    if (found < 0)
        found = options.down ? findRange(options, 0, selEnd) : findRange(options, length, selStart);
    if (found < 0) {
        OnTextNotFound();
        return false;
    }
    SendScintilla(SCI_SETSEL, SendScintilla(SCI_GETTARGETSTART), SendScintilla(SCI_GETTARGETEND));
    SendScintilla(SCI_SCROLLCARET);
    return true;
}

bool CTersaView::ReplaceSel(const FindOptions& options, const QString& with)
{
    const Qt::CaseSensitivity cs = options.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The selection is replaced only if it equals the search text, with case compared as the
    // options say. Either way the search then moves on down the text.
    if (hasSelectedText() && selectedText().compare(options.what, cs) == 0)
        replaceSelectedText(with);
    FindOptions down = options;
    down.down = true;
    return FindText(down);
}

int CTersaView::ReplaceAll(const FindOptions& options, const QString& with)
{
    m_lastFind = options;
    if (options.what.isEmpty())
        return 0;
    const QByteArray replacement = with.toUtf8();
    int count = 0;
    long from = 0;
    // All replacements form one undo step.
    beginUndoAction();
    // The length is read again on every pass because replacements change it. Each search resumes
    // after the last replacement. Example: replacing "a" with "aa" in "aaa" makes 3 replacements
    // and ends with "aaaaaa" instead of looping.
    while (findRange(options, from, SendScintilla(SCI_GETLENGTH)) >= 0) {
        SendScintilla(SCI_REPLACETARGET, static_cast<unsigned long>(replacement.size()),
                      replacement.constData());
        from = SendScintilla(SCI_GETTARGETEND);
        ++count;
    }
    endUndoAction();
    if (count == 0)
        OnTextNotFound();
    emit commandStateChanged();
    return count;
}

void CTersaView::OnTextNotFound()
{
    // The mass replacements of a run never come through here, so a beep is always wanted.
    QApplication::beep();
}

CProcessingDlg* CTersaView::statusDialog() const
{
    // Null when no status dialog is open.
    return m_pStatusDlg;
}
