#include "doc/CTersaView.h"

#include "doc/CleanRun.h"
#include "doc/TextFinder.h"

#include <Qsci/qscicommandset.h>
#include <Qsci/qsciprinter.h>

#include <QFontDatabase>

#include <new>

CTersaView::CTersaView(TersaCore& core, QWidget* parent)
    : QsciScintilla(parent)
    , m_cleanRun(new CleanRun(*this, core))
    , m_finder(new TextFinder(*this))
{
    setObjectName(QStringLiteral("editView"));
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

    connect(this, &QsciScintilla::textChanged, this, &CTersaView::commandStateChanged);
    connect(this, &QsciScintilla::selectionChanged, this, &CTersaView::commandStateChanged);
    connect(m_cleanRun, &CleanRun::cleaned, this, &CTersaView::cleaned);
    connect(m_cleanRun, &CleanRun::finished, this, &CTersaView::commandStateChanged);
    connect(m_finder, &TextFinder::stateChanged, this, &CTersaView::commandStateChanged);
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
    const auto* data = static_cast<const char*>(SendScintillaPtrResult(SCI_GETCHARACTERPOINTER));
    return QByteArray(data, length);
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
