#include "app/CTersaApp.h"

#include "app/CAboutDlg.h"
#include "frame/CMainFrame.h"
#include "dialogs/COptionsDlg.h"
#include "doc/CTersaDoc.h"
#include "doc/CTersaView.h"
#include "common/Help.h"
#include "app/HelpWindow.h"
#include "common/Messages.h"

#include "ProfileRescue.h"
#include "TersaCore.h"

#include <QDir>

#include <QIcon>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

// A document's texts are large buffers made and dropped whole (the file's
// bytes, the engine's text, each piece for the widget). By default the C
// library keeps a freed buffer of up to 32 MB in its heap for reuse, so a
// large document's memory stays taken after its copies are gone; given their
// own mapping, they go back to the system as soon as they are freed.
void returnLargeBuffersToTheSystem()
{
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
#endif
}

} // namespace

CTersaApp::CTersaApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
    returnLargeBuffersToTheSystem();
    setApplicationName(Messages::text(Messages::IdsAppTitle));
    setApplicationVersion(QStringLiteral("1.5.0"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/tersa.svg")));
    // Lets the desktop match windows to the installed desktop entry and its icon.
    setDesktopFileName(QStringLiteral("io.github.tersa.Tersa"));
    // main() ends the program when the main window closes, whatever else is open.
    setQuitOnLastWindowClosed(false);
    Help::setHandler([this](QWidget*, int context) { showHelp(context); });
}

CTersaApp::~CTersaApp()
{
    Help::setHandler({});
    delete m_help;
}

QString CTersaApp::fileArgument(const QStringList& arguments)
{
    // The editor has no switches of its own (QApplication took its own out), so the
    // first argument names the file, "-dash.txt" too; a leading "--" is skipped.
    qsizetype first = 1;
    if (first < arguments.size() && arguments.at(first) == QLatin1String("--"))
        ++first;
    return first < arguments.size() ? arguments.at(first) : QString();
}

bool CTersaApp::InitInstance(const QStringList& arguments, std::unique_ptr<Profile> profile)
{
    // A profile that cannot be read is set aside before anything reads or writes it.
    ProfileRescue rescue = ProfileRescue::check(profile ? std::move(profile) : std::make_unique<Profile>());
    m_profile = std::move(rescue.profile);
    m_recentFiles.load(m_profile->settings());
    m_core = std::make_unique<TersaCore>(*m_profile);
    m_core->LoadSettings();

    m_frame = std::make_unique<CMainFrame>(*m_core, m_profile->settings(), m_recentFiles);
    connect(m_frame.get(), &CMainFrame::aboutRequested, this, &CTersaApp::OnAppAbout);
    connect(m_frame.get(), &CMainFrame::programOptionsRequested, this, &CTersaApp::OnProgramOptions);
    m_frame->view()->setProgramOptionsHandler([this] { OnProgramOptions(); });

    // The window comes first, so that a question or a failure about the file has
    // it behind; a file that cannot be opened leaves an empty document, and the
    // program stays open.
    m_frame->document()->OnNewDocument();
    m_frame->showInitially();
    reportUnreadableProfile(rescue);
    const QString file = fileArgument(arguments);
    if (!file.isEmpty())
        m_frame->document()->OpenCommandLineFile(file);
    return true;
}

void CTersaApp::reportUnreadableProfile(const ProfileRescue& rescue)
{
    if (rescue.problem.isEmpty())
        return;
    const QString file = QDir::toNativeSeparators(rescue.fileName);
    if (rescue.movedTo.isEmpty())
        Messages::show(m_frame.get(), Messages::IdsProfileKept, QMessageBox::Warning, QMessageBox::Ok,
                       {file, rescue.problem});
    else
        Messages::show(m_frame.get(), Messages::IdsProfileSetAside, QMessageBox::Warning, QMessageBox::Ok,
                       {file, rescue.problem, QDir::toNativeSeparators(rescue.movedTo)});
}

int CTersaApp::ExitInstance(int code)
{
    if (m_frame) {
        m_frame->hide();
        m_frame.reset();
    }
    if (m_help)
        m_help->close();
    if (m_core)
        m_core->SaveSettings();
    if (m_profile) {
        m_recentFiles.save(m_profile->settings());
        if (!m_profile->sync())
            Messages::show(nullptr, Messages::IdsProfileNotSaved, QMessageBox::Warning, QMessageBox::Ok,
                           {QDir::toNativeSeparators(m_profile->fileName())});
    }
    m_core.reset();
    m_profile.reset();
    return code;
}

void CTersaApp::OnAppAbout()
{
    CAboutDlg about(m_frame.get());
    about.exec();
}

void CTersaApp::OnProgramOptions()
{
    // The menu, the toolbar and the task selection dialog's "&Options..." all
    // come here. Settings reach the profile at exit; list edits are already made.
    COptionsDlg::run(*m_core, m_frame.get());
}

void CTersaApp::showHelp(int context)
{
    // Help asked for from a modal dialog must be usable while that dialog
    // blocks the other windows: the help window then belongs to the dialog.
    QWidget* owner = QApplication::activeModalWidget();
    if (m_help && m_help->parentWidget() != owner)
        delete m_help;
    if (!m_help)
        m_help = new HelpWindow(owner);
    m_help->showContext(context);
}

HelpWindow* CTersaApp::helpWindow() const
{
    return m_help;
}
