#include "app/AppCommandLine.h"
#include "app/CTersaApp.h"
#include "frame/CMainFrame.h"

#include <cstdio>

int main(int argc, char** argv)
{
    if (const auto info = AppCommandLine::infoText(argc, argv)) {
        std::fputs(info->c_str(), stdout);
        return 0;
    }
    CTersaApp app(argc, argv);
    if (!app.InitInstance(app.arguments()))
        return app.ExitInstance(1);
    // The main window ends the program, even with the help window still open.
    QObject::connect(app.mainFrame(), &CMainFrame::closed, &app, &QCoreApplication::quit);
    return app.ExitInstance(app.exec());
}
