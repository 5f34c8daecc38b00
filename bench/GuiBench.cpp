// tersa-gui-bench TERSA_CLEAN RUNS FILE...: the editor itself on each file, under
// a display (Xvfb): open to first paint, how long the window stalls while the
// text wraps, Ctrl+G to the repainted text, save, and the memory each step
// takes; tersa-clean on the same file as the baseline of the clean.

#include "app/CTersaApp.h"
#include "common/Messages.h"
#include "doc/CTersaDoc.h"
#include "doc/CTersaView.h"
#include "frame/CMainFrame.h"

#include "Profile.h"
#include "TersaCore.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Counts the paints of the text area.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* area) { area->installEventFilter(this); }
    int paints = 0;
    std::function<void()> onPaint;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            if (onPaint)
                onPaint();
        }
        return QObject::eventFilter(watched, event);
    }
};

double waitForPaint(PaintWatch& watch, const QElapsedTimer& since)
{
    const int before = watch.paints;
    while (watch.paints == before && since.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (watch.paints == before)
        std::fprintf(stderr, "no paint within a minute\n");
    return since.nsecsElapsed() / 1e9;
}

// Resident memory in bytes: now, or the peak since the last reset.
qint64 memory(const char* key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').constFirst().toLongLong() * 1024;
    }
    return 0;
}

void resetPeakMemory()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// The longest time the event loop did not answer a 5 ms timer, over seconds after now.
double longestStall(double seconds)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &tick, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start(5);
    while (clock.nsecsElapsed() < static_cast<qint64>(seconds * 1e9))
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return longest / 1e9;
}

double tersaCleanSeconds(const QString& tersaClean, const QString& file)
{
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(
        tersaClean,
        {QStringLiteral("--defaults"), QStringLiteral("--tasks"), QStringLiteral("forward,reconstruct,replace"), file});
    process.waitForFinished(-1);
    return clock.nsecsElapsed() / 1e9;
}

struct Figures
{
    double open = 1e9, stall = 0, clean = 1e9, save = 1e9, tool = 1e9;
    qint64 openMemory = 0, cleanMemory = 0, heldMemory = 0;
};

void measure(CMainFrame& frame, const QString& file, const QString& saveTo, Figures& best)
{
    PaintWatch watch(frame.view()->viewport());
    frame.document()->OnNewDocument();
    QTest::qWait(200);
    const qint64 baseline = memory("VmRSS:");
    resetPeakMemory();
    QElapsedTimer clock;
    clock.start();
    frame.OpenDocumentFile(file);
    best.open = std::min(best.open, waitForPaint(watch, clock));
    best.openMemory = std::max(best.openMemory, memory("VmHWM:") - baseline);
    best.stall = std::max(best.stall, longestStall(2.0));

    resetPeakMemory();
    // The first paint after the cleaned text is in the view (it may come before Ctrl+G returns).
    int paintsAtEnd = -1;
    const QMetaObject::Connection cleaned =
        QObject::connect(frame.view(), &CTersaView::cleaned, frame.view(), [&] { paintsAtEnd = watch.paints; });
    clock.restart();
    double cleanSeconds = 0;
    watch.onPaint = [&] {
        if (paintsAtEnd >= 0 && watch.paints == paintsAtEnd + 1)
            cleanSeconds = clock.nsecsElapsed() / 1e9;
    };
    QTest::keyClick(frame.view(), Qt::Key_G, Qt::ControlModifier);
    while (cleanSeconds == 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    if (cleanSeconds == 0)
        std::fprintf(stderr, "Ctrl+G: no cleaned text painted within a minute\n");
    watch.onPaint = {};
    QObject::disconnect(cleaned);
    best.clean = std::min(best.clean, cleanSeconds);
    best.cleanMemory = std::max(best.cleanMemory, memory("VmHWM:") - baseline);
    // What stays once the clean is over: the cleaned text and the undo history,
    // which holds the text before the clean and the text put in its place.
    best.heldMemory = std::max(best.heldMemory, memory("VmRSS:") - baseline);

    clock.restart();
    frame.document()->OnSaveDocument(saveTo);
    best.save = std::min(best.save, clock.nsecsElapsed() / 1e9);
}

} // namespace

int main(int argc, char** argv)
{
    CTersaApp app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: tersa-gui-bench TERSA_CLEAN RUNS FILE...\n");
        return 2;
    }
    QTemporaryDir work;
    Messages::setHook([](int id, QMessageBox::Icon, QMessageBox::StandardButtons, const QString& text) {
        if (id == Messages::IdsLargeFile)
            return QMessageBox::Yes;
        std::fprintf(stderr, "message %d: %s\n", id, qPrintable(text));
        return QMessageBox::Ok;
    });
    if (!app.InitInstance({QStringLiteral("tersa")},
                          std::make_unique<Profile>(work.filePath(QStringLiteral("Tersa.ini")))))
        return 1;
    app.core()->settings().m_bDisplayTaskDialog = false; // Ctrl+G cleans at once, with all three tasks
    CMainFrame& frame = *app.mainFrame();
    frame.setGeometry(50, 50, 1000, 700);
    // Ctrl+G reaches its command only in the active window.
    frame.activateWindow();
    if (!QTest::qWaitForWindowExposed(&frame) || !QTest::qWaitForWindowActive(&frame)) {
        std::fprintf(stderr, "the window did not become active\n");
        return 1;
    }
    frame.view()->setFocus();

    const int runs = std::max(1, args.at(2).toInt());
    std::printf("| file | MiB | open to first paint | longest stall after | Ctrl+G to repaint | tersa-clean | clean / "
                "tersa-clean "
                "| save | peak memory open / file | peak memory clean / file | held after clean / file "
                "|\n|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const QString& file : args.mid(3)) {
        Figures best;
        for (int run = 0; run < runs; ++run) {
            measure(frame, file, work.filePath(QStringLiteral("saved.txt")), best);
            best.tool = std::min(best.tool, tersaCleanSeconds(args.at(1), file));
        }
        const double size = static_cast<double>(QFileInfo(file).size());
        std::printf("| %s | %.0f | %.3f s | %.3f s | %.3f s | %.3f s | %.2f | %.3f s | %.2f | %.2f | %.2f |\n",
                    qPrintable(QFileInfo(file).fileName()), size / 1048576, best.open, best.stall, best.clean,
                    best.tool, best.clean / best.tool, best.save, best.openMemory / size, best.cleanMemory / size,
                    best.heldMemory / size);
        std::fflush(stdout);
    }
    Messages::setHook({});
    frame.document()->SetModifiedFlag(false);
    return app.ExitInstance(0);
}
