#include "doc/CleanRun.h"

#include "common/Messages.h"
#include "dialogs/CProcessingDlg.h"
#include "dialogs/CTaskSelectDlg.h"
#include "doc/CTersaView.h"
#include "doc/TextEncoding.h"

#include "Cp1252.h"
#include "LargeBuffer.h"
#include "Pipeline.h"
#include "TersaCore.h"
#include "Utf8.h"

#include <QApplication>
#include <QTimerEvent>

#include <algorithm>
#include <new>
#include <string_view>
#include <optional>

namespace {

constexpr int kStatusTimerPeriodMs = 500;

constexpr std::size_t kStep = 4 * 1024 * 1024;

// The view's UTF-8 of the engine's text, giving the text's memory back as it
// goes: the text and its UTF-8 are never held in full at once.
std::string utf8Releasing(std::string& bytes)
{
    std::string utf8(tersa::cp1252Utf8Length(bytes), '\0');
    char* out = utf8.data();
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t length = std::min(kStep, bytes.size() - done);
        out = tersa::cp1252ToUtf8(std::string_view(bytes).substr(done, length), out);
        done += length;
        tersa::releaseConsumed(bytes, done);
    }
    return utf8;
}

template <class Ch>
std::string utf8Releasing(std::basic_string<Ch>& text)
{
    return tersa::encodeUtf8Releasing(text, false);
}

// The engine's text goes to the view in one piece (each insertion costs the
// widget time in proportion to the whole document), after the engine's own
// copy is gone: the widget's text, its undo history and the new UTF-8 are what
// is held while it takes the text in.
template <class Ch>
void putIntoView(CTersaView& view, std::basic_string<Ch>& text)
{
    std::string utf8 = utf8Releasing(text);
    std::basic_string<Ch>().swap(text);
    view.replaceTextUndoable(QByteArrayView(utf8.data(), static_cast<qsizetype>(utf8.size())));
}

template <class Ch>
void cleanInView(CTersaView& view, std::basic_string<Ch> text, const tersa::Tasks& tasks,
                 const tersa::CleanRules<Ch>& rules, std::function<void(const char*)> status)
{
    // The stages hand their text back as they finish; the view gets only the
    // last one, since each whole-text replacement of a large document costs as
    // much as a stage. A failure shows the text of the stages already done.
    std::optional<std::basic_string<Ch>> handedBack;
    tersa::PipelineHooks<Ch> hooks;
    hooks.status = std::move(status);
    hooks.putBack = [&handedBack](const std::basic_string<Ch>& result) { handedBack = result; };
    try {
        tersa::CleanText(text, tasks, rules, hooks);
    } catch (...) {
        if (handedBack)
            putIntoView(view, *handedBack);
        throw;
    }
    handedBack.reset();
    putIntoView(view, text);
}

} // namespace

CleanRun::CleanRun(CTersaView& view, TersaCore& core)
    : QObject(&view)
    , m_view(view)
    , m_core(core)
{
}

void CleanRun::setProgramOptionsHandler(std::function<void()> handler)
{
    m_programOptions = std::move(handler);
}

void CleanRun::setStageObserver(std::function<void(const QString&)> observer)
{
    m_stageObserver = std::move(observer);
}

CProcessingDlg* CleanRun::statusDialog() const
{
    return m_pStatusDlg;
}

void CleanRun::start()
{
    if (m_view.textLength() == 0 || m_bProcessing)
        return;
    if (chooseTasks())
        CleanDocument();
}

// False when the user cancels the task dialog.
bool CleanRun::chooseTasks()
{
    if (!m_core.settings().m_bDisplayTaskDialog && m_core.settings().anyTask())
        return true;
    CTaskSelectDlg dialog(m_core, m_view.window());
    if (m_programOptions)
        dialog.setOptionsHandler(m_programOptions);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    m_core.setSettings(dialog.settings());
    return true;
}

void CleanRun::CleanDocument()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_bProcessing = 1;
    openStatusWindow();

    int failure = 0;
    // The whole run is one step for Undo, however often the stages hand the text back.
    m_view.beginUndoAction();
    try {
        runPipeline();
    } catch (const std::bad_alloc&) {
        failure = Messages::IdsMemoryError;
    } catch (...) {
        failure = Messages::IdsUnknownError;
    }
    m_view.endUndoAction();
    if (failure != 0) {
        QApplication::setOverrideCursor(Qt::ArrowCursor);
        Messages::show(m_view.window(), failure, QMessageBox::Critical);
        QApplication::restoreOverrideCursor();
    }

    emit cleaned();
    SetStatusText(QString::fromLatin1(tersa::kStatusComplete));
    m_bProcessing = 0;
    QApplication::restoreOverrideCursor();
    emit finished();
}

void CleanRun::openStatusWindow()
{
    // A window still open from the run before is closed, not orphaned.
    if (m_nTimerID != -1)
        killTimer(m_nTimerID);
    m_nTimerID = -1;
    if (m_pStatusDlg)
        m_pStatusDlg->destroyWindow();

    m_pStatusDlg = new CProcessingDlg(&m_view);
    m_pStatusDlg->adjustSize();
    m_pStatusDlg->move(m_view.mapToGlobal(m_view.rect().center())
                       - QPoint(m_pStatusDlg->width() / 2, m_pStatusDlg->height() / 2));
    m_pStatusDlg->show();
    SetStatusText(QString::fromLatin1(tersa::kStatusStart), true);
    m_nTimerID = startTimer(kStatusTimerPeriodMs);
}

void CleanRun::runPipeline()
{
    auto status = [this](const char* statusText) {
        const QString status = QString::fromLatin1(statusText);
        SetStatusText(status);
        if (m_stageObserver)
            m_stageObserver(status);
    };
    // A Windows-1252 document is cleaned byte for byte; a UTF-8 document, or
    // text holding characters Windows-1252 lacks (typed or pasted), is cleaned
    // as characters so that none of them is lost: in 16-bit units when it has
    // none beyond U+FFFF (nor do the rules), which takes half the memory of
    // code points. Each is
    // read straight from the widget's buffer, which stays as it is until the
    // cleaned text replaces it.
    const QByteArrayView utf8 = m_view.utf8View();
    const std::string_view viewBytes(utf8.data(), static_cast<std::size_t>(utf8.size()));
    std::optional<std::string> bytes;
    if (m_view.documentEncoding() == TextEncoding::Windows1252)
        bytes = TextCodec::fromUtf8(utf8, TextEncoding::Windows1252);
    std::optional<tersa::CleanRules<char16_t>> rules16;
    if (!bytes && tersa::decodesWithinBmp(viewBytes))
        rules16 = m_core.cleanRulesBmp();
    if (bytes)
        cleanInView(m_view, std::move(*bytes), m_core.tasks(), m_core.cleanRules(), status);
    else if (rules16)
        cleanInView(m_view, tersa::decodeUtf8Bmp(viewBytes), m_core.tasks(), *rules16, status);
    else
        cleanInView(m_view, tersa::decodeUtf8(viewBytes), m_core.tasks(), m_core.cleanRulesU32(), status);
    m_view.viewport()->update();
}

void CleanRun::SetStatusText(const QString& text, bool paintNow)
{
    if (m_pStatusDlg)
        m_pStatusDlg->setStatus(text, paintNow);
}

void CleanRun::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_nTimerID && m_nTimerID != -1) {
        OnTimer();
        return;
    }
    QObject::timerEvent(event);
}

// The status window closes at the first tick after the run has ended.
void CleanRun::OnTimer()
{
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
