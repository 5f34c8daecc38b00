// tersa-preview-bench [RUNS]: the clean preview on generated mail of 32 KiB and
// 1 MiB, under a display (Xvfb): from the click on "Preview…" in the task
// dialog to the first paint of the preview window, against the click on OK to
// the first paint of the cleaned text (the clean without preview) in the same run.
// Wall time and the process's CPU time over the same span: on a loaded machine
// the CPU time is the steadier measure of the work done.

#include "app/CTersaApp.h"
#include "common/Messages.h"
#include "dialogs/CleanPreviewDialog.h"
#include "doc/CTersaDoc.h"
#include "doc/CTersaView.h"
#include "doc/TextEncoding.h"
#include "frame/CMainFrame.h"

#include "CorpusGenerator.h"
#include "Profile.h"
#include "TersaCore.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>

namespace {

double cpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Notes the time of the first paint of any widget inside a window of the given kind.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(std::function<bool(QWidget*)> wanted)
        : m_wanted(std::move(wanted))
    {
        qApp->installEventFilter(this);
    }
    ~FirstPaint() override { qApp->removeEventFilter(this); }
    /** Starts watching; with afterSignal, only paints after ready is set count. */
    void arm(const QElapsedTimer& clock, bool afterSignal)
    {
        m_clock = &clock;
        seconds = 0;
        cpu = 0;
        m_cpuStart = cpuSeconds();
        ready = !afterSignal;
    }
    double seconds = 0;
    double cpu = 0;
    bool ready = true;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_clock && ready && seconds == 0 && event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && m_wanted(widget)) {
                seconds = m_clock->nsecsElapsed() / 1e9;
                cpu = cpuSeconds() - m_cpuStart;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(QWidget*)> m_wanted;
    const QElapsedTimer* m_clock = nullptr;
    double m_cpuStart = 0;
};

// Calls act on the next modal dialog, polling every millisecond.
void onModal(const std::function<void(QDialog*)>& act)
{
    QWidget* before = QApplication::activeModalWidget();
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [before, act, poll] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog && dialog != before && dialog->isVisible())
            act(dialog);
        else
            QTimer::singleShot(1, *poll);
    };
    QTimer::singleShot(0, *poll);
}

void waitFor(const double& seconds)
{
    QElapsedTimer limit;
    limit.start();
    while (seconds == 0 && limit.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
}

struct Span
{
    double wall = 1e9, cpu = 1e9;
    void keepBest(const FirstPaint& paint)
    {
        wall = std::min(wall, paint.seconds);
        cpu = std::min(cpu, paint.cpu);
    }
};

// From the click on button (in the task dialog) to the first paint that paint watches for.
double clickToPaint(CMainFrame& frame, const char* button, FirstPaint& paint, bool closePreview)
{
    QElapsedTimer clock;
    onModal([&](QDialog* tasks) {
        if (closePreview)
            onModal([&](QDialog* preview) {
                waitFor(paint.seconds);
                preview->reject();
            });
        auto* target = tasks->findChild<QPushButton*>(QString::fromLatin1(button));
        clock.start();
        paint.arm(clock, !closePreview);
        target->click();
    });
    frame.view()->OnCleanEmail();
    waitFor(paint.seconds);
    return paint.seconds;
}

} // namespace

int main(int argc, char** argv)
{
    CTersaApp app(argc, argv);
    const int runs = std::max(1, app.arguments().value(1, QStringLiteral("5")).toInt());
    QTemporaryDir work;
    Messages::setHook([](int id, QMessageBox::Icon, QMessageBox::StandardButtons, const QString& text) {
        std::fprintf(stderr, "message %d: %s\n", id, qPrintable(text));
        return QMessageBox::Ok;
    });
    if (!app.InitInstance({QStringLiteral("tersa")},
                          std::make_unique<Profile>(work.filePath(QStringLiteral("Tersa.ini")))))
        return 1;
    app.core()->settings().m_bDisplayTaskDialog = true;
    CMainFrame& frame = *app.mainFrame();
    frame.setGeometry(50, 50, 1000, 700);
    if (!QTest::qWaitForWindowExposed(&frame)) {
        std::fprintf(stderr, "the window was not shown\n");
        return 1;
    }

    FirstPaint previewPaint([](QWidget* w) { return qobject_cast<CleanPreviewDialog*>(w->window()) != nullptr; });
    // The clean without preview: the first paint of the text area once the cleaned text is in.
    FirstPaint viewPaint([&frame](QWidget* w) { return w == frame.view()->viewport(); });
    QObject::connect(frame.view(), &CTersaView::cleaned, frame.view(), [&viewPaint] { viewPaint.ready = true; });
    std::printf("| mail | click Preview to preview painted, wall / CPU | click OK to cleaned text painted, wall / "
                "CPU | preview / clean (CPU) | goal |\n|---|---|---|---|---|\n");
    const std::pair<std::size_t, const char*> sizes[] = {{32 * 1024, "32 KiB"}, {1024 * 1024, "1 MiB"}};
    for (const auto& [size, name] : sizes) {
        const QByteArray text =
            TextCodec::toUtf8(tersa::bench::CorpusGenerator(1).generate(size), TextEncoding::Windows1252);
        Span preview;
        Span clean;
        for (int run = 0; run < runs; ++run) {
            frame.view()->ReplaceWholeText(text);
            QTest::qWait(100);
            clickToPaint(frame, "previewButton", previewPaint, true);
            preview.keepBest(previewPaint);
            QTest::qWait(100);
            clickToPaint(frame, "okButton", viewPaint, false);
            clean.keepBest(viewPaint);
        }
        std::printf("| %s | %.3f / %.3f s | %.3f / %.3f s | %.1f | %s |\n", name, preview.wall, preview.cpu, clean.wall,
                    clean.cpu, preview.cpu / clean.cpu, size < 100000 ? "0.1 s" : "1 s");
        std::fflush(stdout);
    }
    Messages::setHook({});
    frame.document()->SetModifiedFlag(false);
    return app.ExitInstance(0);
}
