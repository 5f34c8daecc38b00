#include "doc/CleanRun.h"

#include "common/Messages.h"
#include "dialogs/CProcessingDlg.h"
#include "dialogs/CleanPreviewDialog.h"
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
#include <optional>
#include <string_view>

namespace {

constexpr int kStatusTimerPeriodMs = 500;

constexpr std::size_t kStep = std::size_t{4} * 1024 * 1024;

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

template <class Ch>
std::string cleanedText(std::basic_string<Ch> text, const tersa::Tasks& tasks, const tersa::CleanRules<Ch>& rules,
                        std::function<void(const char*)> status, std::optional<std::string>& partial)
{
    // The stages hand their text back as they finish; only the last one
    // counts, since each whole-text replacement of a large document costs as
    // much as a stage. After a failure, partial is the text of the stages done.
    std::optional<std::basic_string<Ch>> handedBack;
    tersa::PipelineHooks<Ch> hooks;
    hooks.status = std::move(status);
    hooks.putBack = [&handedBack](const std::basic_string<Ch>& result) { handedBack = result; };
    try {
        tersa::CleanText(text, tasks, rules, hooks);
    } catch (...) {
        if (handedBack)
            partial = utf8Releasing(*handedBack);
        throw;
    }
    handedBack.reset();
    return utf8Releasing(text);
}

QByteArrayView viewOf(const std::string& utf8)
{
    return {utf8.data(), static_cast<qsizetype>(utf8.size())};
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
    const int choice = chooseTasks();
    if (choice == QDialog::Rejected)
        return;
    CleanDocument(choice == CTaskSelectDlg::Preview || m_core.settings().m_bPreviewChanges);
}

// QDialog::Accepted to clean, CTaskSelectDlg::Preview to see the changes first, QDialog::Rejected to stop.
int CleanRun::chooseTasks()
{
    if (!m_core.settings().m_bDisplayTaskDialog && m_core.settings().anyTask())
        return QDialog::Accepted;
    CTaskSelectDlg dialog(m_core, m_view.window());
    if (m_programOptions)
        dialog.setOptionsHandler(m_programOptions);
    const int choice = dialog.exec();
    if (choice != QDialog::Rejected)
        m_core.setSettings(dialog.settings());
    return choice;
}

void CleanRun::CleanDocument(bool preview)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_bProcessing = 1;
    openStatusWindow();

    const QByteArray before = m_view.utf8Text();
    std::optional<std::string> partial;
    std::shared_ptr<const tersa::diff::TextDiff> diff;
    int failure = 0;
    try {
        std::string result = runPipeline(before, partial);
        if (preview)
            diff = std::make_shared<const tersa::diff::TextDiff>(before.toStdString(), std::move(result));
        else
            keep(before, result);
    } catch (const std::bad_alloc&) {
        failure = Messages::IdsMemoryError;
    } catch (...) {
        failure = Messages::IdsUnknownError;
    }
    // Cleaning at once, the stages already done stay done; a preview that failed changes nothing.
    if (failure != 0 && partial && !preview)
        keepPartial(before, *partial);
    if (failure != 0)
        report(failure);

    if (!preview)
        emit cleaned();
    SetStatusText(QString::fromLatin1(tersa::kStatusComplete));
    m_bProcessing = 0;
    QApplication::restoreOverrideCursor();
    emit finished();
    if (diff)
        showPreview(std::move(diff));
}

void CleanRun::keep(const QByteArray& before, const std::string& cleaned)
{
    m_view.replaceTextUndoable(viewOf(cleaned)); // one step for Undo
    m_view.setLastClean(before);
    m_view.viewport()->update();
}

void CleanRun::keepPartial(const QByteArray& before, const std::string& partial)
{
    try {
        keep(before, partial);
    } catch (...) {
        // The failure is reported already; the text stays as it was.
    }
}

void CleanRun::report(int failure)
{
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    Messages::show(m_view.window(), failure, QMessageBox::Critical);
    QApplication::restoreOverrideCursor();
}

void CleanRun::showPreview(std::shared_ptr<const tersa::diff::TextDiff> diff)
{
    // Keep applies exactly the text the window showed; Cancel leaves the
    // document, its modified flag and its undo history as they were.
    try {
        CleanPreviewDialog dialog(diff, m_view.window());
        if (dialog.exec() != QDialog::Accepted || diff->identical())
            return;
        m_view.replaceTextUndoable(dialog.keptText());
        m_view.setLastClean(QByteArray::fromStdString(diff->before()), diff);
    } catch (const std::bad_alloc&) {
        report(Messages::IdsMemoryError);
        return;
    } catch (...) {
        report(Messages::IdsUnknownError);
        return;
    }
    emit cleaned();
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

std::string CleanRun::runPipeline(const QByteArray& utf8, std::optional<std::string>& partial)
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
    // code points.
    const std::string_view viewBytes(utf8.data(), static_cast<std::size_t>(utf8.size()));
    std::optional<std::string> bytes;
    if (m_view.documentEncoding() == TextEncoding::Windows1252)
        bytes = TextCodec::fromUtf8(utf8, TextEncoding::Windows1252);
    if (bytes)
        return cleanedText(std::move(*bytes), m_core.tasks(), m_core.cleanRules(), status, partial);
    std::optional<tersa::CleanRules<char16_t>> rules16;
    if (tersa::decodesWithinBmp(viewBytes))
        rules16 = m_core.cleanRulesBmp();
    if (rules16)
        return cleanedText(tersa::decodeUtf8Bmp(viewBytes), m_core.tasks(), *rules16, status, partial);
    return cleanedText(tersa::decodeUtf8(viewBytes), m_core.tasks(), m_core.cleanRulesU32(), status, partial);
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
