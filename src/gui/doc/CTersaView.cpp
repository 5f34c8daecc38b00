#include "doc/CTersaView.h"

#include "doc/CleanRun.h"
#include "doc/TextFinder.h"
#include "common/Messages.h"

#include "TextDiff.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciprinter.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>

namespace {

// The first local file among the dragged data's addresses, if any.
QString droppedFile(const QMimeData* data)
{
    if (!data || !data->hasUrls())
        return {};
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

} // namespace

#include <new>

CTersaView::CTersaView(TersaCore& core, QWidget* parent)
    : QsciScintilla(parent)
    , m_cleanRun(new CleanRun(*this, core))
    , m_finder(new TextFinder(*this))
{
    setObjectName(QStringLiteral("editView"));
    useDocumentWithoutStyles();
    setUtf8(true);
    // Wrap at the window edge; the wrapping changes only the display.
    setWrapMode(WrapWord);
    SendScintilla(SCI_SETHSCROLLBAR, 0UL);
    setMarginWidth(0, 0);
    setMarginWidth(1, 0);
    setMarginWidth(2, 0);
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    setEolMode(EolUnix);
    releaseConflictingKeys();
    setUpChangeMarks();

    // Any edit ends what Show Changes can mark; the clean itself records its changes after its edit.
    connect(this, &QsciScintilla::textChanged, this, &CTersaView::forgetLastClean);
    connect(this, &QsciScintilla::textChanged, this, &CTersaView::commandStateChanged);
    connect(this, &QsciScintilla::selectionChanged, this, &CTersaView::commandStateChanged);
    connect(m_cleanRun, &CleanRun::cleaned, this, &CTersaView::cleaned);
    connect(m_cleanRun, &CleanRun::finished, this, &CTersaView::commandStateChanged);
    connect(m_finder, &TextFinder::stateChanged, this, &CTersaView::commandStateChanged);
}

CTersaView::~CTersaView() = default;

void CTersaView::useDocumentWithoutStyles()
{
    // Plain text has no styling, yet a default document keeps a style byte beside
    // every character: a document made without them halves the widget's memory.
    // The document's own settings (code page, line break mode) are set after this.
    auto* document = reinterpret_cast<void*>(
        SendScintilla(SCI_CREATEDOCUMENT, 0UL, static_cast<long>(SC_DOCUMENTOPTION_STYLES_NONE)));
    if (document == nullptr)
        return;
    SendScintilla(SCI_SETDOCPOINTER, 0UL, document);
    SendScintilla(SCI_RELEASEDOCUMENT, 0UL, document); // the widget holds the only reference now
}

void CTersaView::releaseConflictingKeys()
{
    // These keys belong to the program's commands (so that their enabling rules
    // hold); the widget must not act on them by itself.
    const QKeyCombination keys[] = {
        Qt::CTRL | Qt::Key_Z, Qt::ALT | Qt::Key_Backspace, Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
        Qt::CTRL | Qt::Key_X, Qt::SHIFT | Qt::Key_Delete,  Qt::CTRL | Qt::Key_C, Qt::CTRL | Qt::Key_Insert,
        Qt::CTRL | Qt::Key_V, Qt::SHIFT | Qt::Key_Insert,  Qt::CTRL | Qt::Key_A,
    };
    QList<QKeySequence> sequences;
    for (QKeyCombination combination : keys)
        sequences.append(QKeySequence(combination));
    releaseKeys(sequences);
}

void CTersaView::releaseKeys(const QList<QKeySequence>& keys)
{
    for (const QKeySequence& sequence : keys) {
        if (sequence.isEmpty())
            continue;
        const int key = sequence[0].toCombined();
        while (QsciCommand* command = standardCommands()->boundTo(key)) {
            if (command->key() == key)
                command->setKey(0);
            else
                command->setAlternateKey(0);
        }
    }
}

bool CTersaView::editorCommandBound(const QKeySequence& key) const
{
    return !key.isEmpty() && standardCommands()->boundTo(key[0].toCombined()) != nullptr;
}

void CTersaView::keyPressEvent(QKeyEvent* event)
{
    // A Ctrl or Alt chord is a command or nothing: the widget inserts the
    // chord's character otherwise (Alt+N typing "n"). The chord goes on
    // without its text, so the widget's own commands still act on it and an
    // unused one travels on to the window (Alt+F opens the File menu).
    const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    if (chord == Qt::NoModifier || event->text().isEmpty()) {
        QsciScintilla::keyPressEvent(event);
        return;
    }
    QKeyEvent silent(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                     event->nativeVirtualKey(), event->nativeModifiers(), QString(), event->isAutoRepeat(),
                     static_cast<quint16>(event->count()));
    silent.setAccepted(true);
    QsciScintilla::keyPressEvent(&silent);
    event->setAccepted(silent.isAccepted());
}

void CTersaView::dragEnterEvent(QDragEnterEvent* event)
{
    if (droppedFile(event->mimeData()).isEmpty()) {
        QsciScintilla::dragEnterEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void CTersaView::dragMoveEvent(QDragMoveEvent* event)
{
    if (droppedFile(event->mimeData()).isEmpty()) {
        QsciScintilla::dragMoveEvent(event);
        return;
    }
    event->acceptProposedAction();
}

void CTersaView::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) {
        QsciScintilla::dropEvent(event);
        return;
    }
    event->acceptProposedAction();
    emit fileDropped(path);
}

QByteArray CTersaView::utf8Text() const
{
    const auto length = static_cast<qsizetype>(SendScintilla(SCI_GETLENGTH));
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return {data, length};
}

QByteArrayView CTersaView::utf8View() const
{
    const auto length = static_cast<qsizetype>(SendScintilla(SCI_GETLENGTH));
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return {data, length};
}

qsizetype CTersaView::textLength() const
{
    return static_cast<qsizetype>(SendScintilla(SCI_GETLENGTH));
}

void CTersaView::ReplaceWholeText(const QByteArray& utf8)
{
    // Added with its length so that NUL characters stay part of the text. The
    // undo history, emptied anyway, would hold a second copy of both texts.
    // Wrapping is off while the text goes in: with it on, the widget lays out
    // the whole text at once; turned back on, it wraps what is shown first and
    // the rest while the window stays responsive.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    SendScintilla(SCI_SETUNDOCOLLECTION, 0UL);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.constData());
    SendScintilla(SCI_SETUNDOCOLLECTION, 1UL);
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    // The widget reports a failed allocation by its status, not by an exception.
    if (SendScintilla(SCI_GETSTATUS) != SC_STATUS_OK) {
        SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
        SendScintilla(SCI_CLEARALL);
        SendScintilla(SCI_EMPTYUNDOBUFFER);
        emit commandStateChanged();
        throw std::bad_alloc();
    }
    SendScintilla(SCI_GOTOPOS, 0UL);
    emit commandStateChanged();
}

void CTersaView::replaceTextUndoable(QByteArrayView utf8)
{
    // Wrapping is off while the text goes in, as for ReplaceWholeText.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    SendScintilla(SCI_BEGINUNDOACTION);
    SendScintilla(SCI_CLEARALL);
    SendScintilla(SCI_ADDTEXT, static_cast<unsigned long>(utf8.size()), utf8.data());
    SendScintilla(SCI_ENDUNDOACTION);
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
    // The widget reports a failed allocation by its status: the old text comes back.
    if (SendScintilla(SCI_GETSTATUS) != SC_STATUS_OK) {
        SendScintilla(SCI_SETSTATUS, static_cast<unsigned long>(SC_STATUS_OK));
        SendScintilla(SCI_UNDO);
        emit commandStateChanged();
        throw std::bad_alloc();
    }
    SendScintilla(SCI_GOTOPOS, 0UL);
    emit commandStateChanged();
}

void CTersaView::setProgramOptionsHandler(std::function<void()> handler)
{
    m_cleanRun->setProgramOptionsHandler(std::move(handler));
}

void CTersaView::setStageObserver(std::function<void(const QString&)> observer)
{
    m_cleanRun->setStageObserver(std::move(observer));
}

// --- The clean command -------------------------------------------------------

void CTersaView::OnCleanEmail()
{
    m_cleanRun->start();
}

CProcessingDlg* CTersaView::statusDialog() const
{
    return m_cleanRun->statusDialog();
}

bool CTersaView::isProcessing() const
{
    return m_cleanRun->isProcessing();
}

// --- Show Changes ------------------------------------------------------------

void CTersaView::setUpChangeMarks()
{
    SendScintilla(SCI_INDICSETSTYLE, static_cast<unsigned long>(ChangedText), static_cast<long>(INDIC_STRAIGHTBOX));
    SendScintilla(SCI_INDICSETFORE, static_cast<unsigned long>(ChangedText), QColor(0xf0, 0xb0, 0x00));
    SendScintilla(SCI_INDICSETALPHA, static_cast<unsigned long>(ChangedText), 110L);
    SendScintilla(SCI_INDICSETOUTLINEALPHA, static_cast<unsigned long>(ChangedText), 200L);
    SendScintilla(SCI_INDICSETUNDER, static_cast<unsigned long>(ChangedText), 1L);
    SendScintilla(SCI_INDICSETSTYLE, static_cast<unsigned long>(RemovedHere),
                  static_cast<long>(INDIC_COMPOSITIONTHICK));
    SendScintilla(SCI_INDICSETFORE, static_cast<unsigned long>(RemovedHere), QColor(0xd0, 0x20, 0x20));
}

void CTersaView::setLastClean(QByteArray before, std::shared_ptr<const tersa::diff::TextDiff> diff)
{
    clearChangeMarks();
    m_lastCleanBefore = before.isNull() ? QByteArray("") : std::move(before);
    m_lastCleanDiff = std::move(diff);
    emit commandStateChanged();
}

void CTersaView::forgetLastClean()
{
    if (!hasLastClean())
        return;
    clearChangeMarks();
    m_lastCleanBefore = QByteArray();
    m_lastCleanDiff.reset();
}

void CTersaView::OnViewShowChanges(bool show)
{
    if (show && hasLastClean() && !m_changesShown) {
        // The diff of a large document takes a moment, and may not fit in memory.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        int failure = 0;
        try {
            markChanges();
        } catch (const std::bad_alloc&) {
            failure = Messages::IdsMemoryError;
        } catch (...) {
            failure = Messages::IdsUnknownError;
        }
        QApplication::restoreOverrideCursor();
        if (failure != 0) {
            clearChangeMarks();
            Messages::show(window(), failure, QMessageBox::Critical);
        }
    } else if (!show) {
        clearChangeMarks();
    }
    emit commandStateChanged();
}

void CTersaView::markChanges()
{
    if (!m_lastCleanDiff)
        m_lastCleanDiff =
            std::make_shared<const tersa::diff::TextDiff>(m_lastCleanBefore.toStdString(), utf8Text().toStdString());
    m_changesShown = true;
    const auto length = static_cast<unsigned long>(textLength());
    for (const tersa::diff::Change& change : m_lastCleanDiff->changes()) {
        if (change.newLength > 0) {
            SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(ChangedText));
            SendScintilla(SCI_INDICATORFILLRANGE, change.newOffset, static_cast<long>(change.newLength));
        } else if (length > 0) {
            // Nothing took the removed text's place: the character after it (or the last one) carries the mark.
            const unsigned long at = change.newOffset < length
                ? change.newOffset
                : static_cast<unsigned long>(SendScintilla(SCI_POSITIONBEFORE, length));
            const long next = SendScintilla(SCI_POSITIONAFTER, at);
            SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(RemovedHere));
            SendScintilla(SCI_INDICATORFILLRANGE, at, next - static_cast<long>(at));
        }
    }
}

void CTersaView::clearChangeMarks()
{
    if (!m_changesShown)
        return;
    const auto length = static_cast<long>(textLength());
    for (const ChangeMark mark : {ChangedText, RemovedHere}) {
        SendScintilla(SCI_SETINDICATORCURRENT, static_cast<unsigned long>(mark));
        SendScintilla(SCI_INDICATORCLEARRANGE, 0UL, length);
    }
    m_changesShown = false;
}

// --- Editing -------------------------------------------------------------------

void CTersaView::OnSelectAll()
{
    SendScintilla(SCI_SETSEL, 0UL, SendScintilla(SCI_GETLENGTH));
    SendScintilla(SCI_SCROLLCARET);
}

void CTersaView::OnEditUndo()
{
    withoutWrapping([this] { undo(); });
    emit commandStateChanged();
}

void CTersaView::OnEditRedo()
{
    withoutWrapping([this] { redo(); });
    emit commandStateChanged();
}

void CTersaView::withoutWrapping(const std::function<void()>& change)
{
    // Undoing a clean puts a whole text back: with wrapping on, the widget would
    // lay all of it out at once; turned back on, it wraps what is shown first.
    const long wrap = SendScintilla(SCI_GETWRAPMODE);
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(SC_WRAP_NONE));
    change();
    SendScintilla(SCI_SETWRAPMODE, static_cast<unsigned long>(wrap));
}

void CTersaView::printTo(QsciPrinter& printer)
{
    printer.printRange(this);
}

// --- Find and replace ---------------------------------------------------------------

void CTersaView::OnEditFind()
{
    m_finder->OnEditFind();
}

void CTersaView::OnEditReplace()
{
    m_finder->OnEditReplace();
}

void CTersaView::OnEditRepeat()
{
    m_finder->OnEditRepeat();
}

bool CTersaView::canFindNext() const
{
    return m_finder->canFindNext();
}
