#pragma once

#include "Profile.h"
#include "frame/RecentFileList.h"

#include <QApplication>
#include <QPointer>

#include <memory>

struct ProfileRescue;

class CMainFrame;
class HelpWindow;
class TersaCore;

/**
 * The application: owns the profile, the rule lists and settings (TersaCore),
 * the recent-file list and the main window; starts and ends the program.
 */
class CTersaApp : public QApplication
{
    Q_OBJECT

public:
    CTersaApp(int& argc, char** argv);
    ~CTersaApp() override;

    /**
     * Start: loads settings and lists from profile (the user's profile when
     * none is given), creates the main window and opens the file named in
     * arguments (program name first); a file that cannot be opened is
     * reported and leaves an empty document. False when the program must end.
     */
    bool InitInstance(const QStringList& arguments, std::unique_ptr<Profile> profile = nullptr);
    /** Exit: writes settings, lists and the recent-file list; returns code. */
    int ExitInstance(int code = 0);

    TersaCore* core() const { return m_core.get(); }
    Profile* profile() const { return m_profile.get(); }
    CMainFrame* mainFrame() const { return m_frame.get(); }
    HelpWindow* helpWindow() const;

    void OnAppAbout();
    void OnProgramOptions();
    void showHelp(int context);

private:
    static QString fileArgument(const QStringList& arguments);
    void reportUnreadableProfile(const ProfileRescue& rescue);

    std::unique_ptr<Profile> m_profile;
    std::unique_ptr<TersaCore> m_core;
    RecentFileList m_recentFiles;
    std::unique_ptr<CMainFrame> m_frame;
    QPointer<HelpWindow> m_help;
};
